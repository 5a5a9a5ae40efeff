#pragma once

namespace fd {

class MapObjectView;

// Switches the glow of map object views on the map.
class IHighlightController {
public:
    IHighlightController() = default;
    IHighlightController(const IHighlightController&) = delete;
    IHighlightController& operator=(const IHighlightController&) = delete;
    virtual ~IHighlightController() = default;

    // The glow of debris that yields a product a locked sector needs.
    virtual void ChangeHighlightForProduct(MapObjectView& view, bool on) = 0;
    // The glow of debris an active quest condition wants.
    virtual void ChangeHighlightForQuest(MapObjectView& view, bool on) = 0;
    // Takes the glow off the view highlighted last (it stays the last one); nothing when none was.
    virtual void RemoveLastHighlight() = 0;

    // For the building panels; a controller that does not implement them does nothing.
    // Switches the camera's grey-out on and highlights this view alone; the other buildings'
    // animations stop.
    virtual void SetGrayscale(MapObjectView& /*view*/) {}
    // Lets the buildings' animations run again, starting from this view.
    virtual void EnableBuildingsAnimation(MapObjectView& /*view*/) {}
    // Highlights the view (it becomes the last one) and switches the camera's highlight effect on.
    virtual void Highlight(MapObjectView& /*view*/) {}
};

}  // namespace fd

#pragma once

namespace fd {

class MapObjectView;

// A named component of a map object view: a plain object (not a scene component) that the view
// creates once from its kind's list of names and drives through each use of the view. Main
// thread only.
class IMapObjectViewComponent {
public:
    IMapObjectViewComponent() = default;
    IMapObjectViewComponent(const IMapObjectViewComponent&) = delete;
    IMapObjectViewComponent& operator=(const IMapObjectViewComponent&) = delete;
    virtual ~IMapObjectViewComponent() = default;

    // The view served in the current use; null between uses.
    virtual MapObjectView* Target() const = 0;
    // Binds the component to the view for one use (one model).
    virtual void InitializeComponent(MapObjectView& target) = 0;
    // Ends that use.
    virtual void DisposeComponent() = 0;
    // After the view got its first position.
    virtual void OnPositionSet() {}
    // After the view's colliders were built and switched on.
    virtual void OnCollidersSet() {}
};

}  // namespace fd

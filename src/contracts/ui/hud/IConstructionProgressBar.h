#pragma once

namespace fd {

class IBuildingAttentionsController;
class MapObjectView;

// The construction bar over a map object that is being built, upgraded or running its timer, as
// the view components see it. The world-space canvas owns the bars and hands them out. Main thread
// only.
class IConstructionProgressBar {
public:
    IConstructionProgressBar& operator=(const IConstructionProgressBar&) = delete;
    virtual ~IConstructionProgressBar() = default;

    // The view the bar follows; null once it follows nothing (or the view is gone).
    virtual MapObjectView* Target() const = 0;
    // Follows `view` and takes its object's name.
    virtual void StartTiming(MapObjectView& view) = 0;
    // Makes the bar visible.
    virtual void Show() = 0;
    // Shows or hides the speed-up (skip) button; the building attentions are off while it shows.
    virtual void TurnSpeedUpButton(bool enable) = 0;
    // Outside build and road-building mode: hides every window and shows the skip button.
    virtual void TrySetActiveSkipButton() = 0;
    virtual bool IsSpeedUpButtonActive() const = 0;
    // The attentions the bar switches; null when the game has none.
    virtual IBuildingAttentionsController* AttentionsController() const = 0;
    // Back to its pool (the bar is hidden and follows nothing).
    virtual void FreeObject() = 0;

protected:
    IConstructionProgressBar() = default;
    // A bar's template is cloned.
    IConstructionProgressBar(const IConstructionProgressBar&) = default;
};

}  // namespace fd

#pragma once

namespace fd {

class UIPanelView;

// What a panel that finished showing does to a touch in progress.
enum class ShownPanelTouch {
    // The touch ends at once, with every release signal (most panels).
    Release,
    // The touch goes on, and the next clearing of the touch keeps its action (the build confirm
    // panel, which a long tap on a building opens under the dragging finger).
    KeepWithParticularReset,
    // The touch goes on untouched (the tutorial's look-at panel).
    Keep,
};

// Tells the input layer checker which kind a shown panel is; the UI, which knows its panel
// classes, implements it. Without one every panel ends the touch. Main thread only.
class IShownPanelTouchRule {
public:
    IShownPanelTouchRule() = default;
    IShownPanelTouchRule(const IShownPanelTouchRule&) = delete;
    IShownPanelTouchRule& operator=(const IShownPanelTouchRule&) = delete;
    virtual ~IShownPanelTouchRule() = default;

    virtual ShownPanelTouch RuleFor(UIPanelView* panel) const = 0;
};

}  // namespace fd

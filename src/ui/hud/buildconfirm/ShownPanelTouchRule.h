#pragma once

#include "camera/input/IShownPanelTouchRule.h"

namespace fd {

// The panels that do not end a touch when they show: the build confirm panel (the touch's next
// clearing keeps its action). Every other panel ends it.
class ShownPanelTouchRule final : public IShownPanelTouchRule {
public:
    ShownPanelTouch RuleFor(UIPanelView* panel) const override;
};

}  // namespace fd

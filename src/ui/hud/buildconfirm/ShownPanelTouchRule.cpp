#include "ui/hud/buildconfirm/ShownPanelTouchRule.h"

#include "ui/framework/UIPanelView.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"

namespace fd {

ShownPanelTouch ShownPanelTouchRule::RuleFor(UIPanelView* panel) const {
    // The panel shows when a long tap lifts a building, under the finger that goes on to drag it:
    // it keeps the touch, whether or not it is active in the scene yet.
    if (dynamic_cast<const BuildConfirmPanelView*>(panel) != nullptr) {
        return ShownPanelTouch::KeepWithParticularReset;
    }
    return ShownPanelTouch::Release;
}

}  // namespace fd

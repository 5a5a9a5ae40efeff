/*
 * Decides from the popup manager and the UI manager whether a building panel may open, keeping no
 * answer between calls.
 */
#include "ui/panels/PanelOpeningGate.h"

#include <typeinfo>

#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/UIView.h"

namespace fd {

void PanelOpeningGate::Inject(ioc::Injector& in) {
    in(jUIManager)(jPopupManager);
}

bool PanelOpeningGate::CanOpenPanel() const {
    if (!jPopupManager->HasNoActivePopup()) {
        return false;
    }
    // A visible non-default view blocks opening, unless a building panel or the locked-sector
    // panel is visible too. An active build-confirm view blocks in either case.
    const bool viewsAllow = !jUIManager->IsNotDefaultViewVisible() ||
                            jUIManager->IsSubClassViewVisible<IBuildingPanelView>() ||
                            jUIManager->IsViewVisible(typeid(ILockedSectorPanelView));
    return viewsAllow && jUIManager->GetActiveView(typeid(IBuildConfirmPanelView)) == nullptr;
}

}  // namespace fd

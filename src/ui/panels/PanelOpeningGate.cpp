#include "ui/panels/PanelOpeningGate.h"

#include <typeinfo>

#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UIView.h"
#include "ui/hud/IBuildConfirmPanelView.h"
#include "ui/panels/IBuildingPanelViews.h"
#include "ui/popups/IPopupManager.h"

namespace fd {

void PanelOpeningGate::Inject(ioc::Injector& in) {
    in.IfBound(jUIManager).IfBound(jPopupManager);
}

bool PanelOpeningGate::CanOpenPanel() const {
    if (jUIManager == nullptr || jPopupManager == nullptr || !jPopupManager->HasNoActivePopup()) {
        return false;
    }
    const bool viewsAllow = !jUIManager->IsNotDefaultViewVisible() ||
                            jUIManager->IsSubClassViewVisible<IBuildingPanelView>() ||
                            jUIManager->IsViewVisible(typeid(ILockedSectorPanelView));
    return viewsAllow && jUIManager->GetActiveView(typeid(IBuildConfirmPanelView)) == nullptr;
}

}  // namespace fd

/*
 * Writes the marketplace flag into the HUD panel model before marking it changed and notifying, so
 * listeners read the new value.
 */
#include "ui/hud/panels/MarketplaceHudPart.h"

#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/panels/HudPanelModel.h"

namespace fd {

void MarketplaceHudPart::Inject(ioc::Injector& in) {
    in(jPanelModel);
}

void MarketplaceHudPart::SetMarketplacePartActive(bool active) {
    jPanelModel->Marketplace.IsActive = active;
    jPanelModel->SetChanged();
    jPanelModel->NotifyListeners();
}

}  // namespace fd

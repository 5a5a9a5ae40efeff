#pragma once

#include "contracts/ui/panels/IMarketplacePanelViews.h"

namespace fd {

namespace ioc {
class Injector;
}

class HudPanelModel;

// The HUD's marketplace part on the HUD panel model: switching it writes the part's flag and
// notifies the model's listeners (the HUD mediator applies it). Main thread only.
class MarketplaceHudPart final : public IMarketplaceHudPart {
public:
    void Inject(ioc::Injector& in);
    void SetMarketplacePartActive(bool active) override;

    HudPanelModel* jPanelModel = nullptr;
};

}  // namespace fd

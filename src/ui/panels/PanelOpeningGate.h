#pragma once

#include "contracts/ui/panels/IPanelOpeningGate.h"

namespace fd {

namespace ioc {
class Injector;
}

class IPopupManager;
class IUIManager;

// The gate over the UI manager and the popup manager.
class PanelOpeningGate final : public IPanelOpeningGate {
public:
    void Inject(ioc::Injector& in);

    bool CanOpenPanel() const override;

    IUIManager* jUIManager = nullptr;
    IPopupManager* jPopupManager = nullptr;
};

}  // namespace fd

#pragma once

#include <vector>

#include "core/types/IObserver.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/hud/panels/HudView.h"
#include "vocabulary/BuildingsCategories.h"

namespace fd {

class HudPanelModel;
class IBuildingShopService;
class SignalOffersUpdated;
class SignalEnableNewItemOnHudShopButton;
class SwitchHudPanelButtonVisibleStateSignal;

// The HUD's mediator: applies the tutorials' HUD model to the view when it is shown and whenever
// the model notifies, and keeps the shop button's new-item marker, which is on while the first
// category of AllowedCategories() that the shop reports with new items exists.
class HudViewMediator final : public UIMediator<HudView>, public IObserver {
public:
    HudViewMediator();

    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnChanged() override;

    HudPanelModel* jPanelModel = nullptr;
    SignalEnableNewItemOnHudShopButton* jSignalEnableNewItemOnHudShopButton = nullptr;
    SwitchHudPanelButtonVisibleStateSignal* jSwitchHudPanelButtonVisibleStateSignal = nullptr;
    IBuildingShopService* jBuildingShopService = nullptr;
    // Optional: without it the offers button stays hidden; it shows once the offers are loaded.
    SignalOffersUpdated* jSignalOffersUpdated = nullptr;

    // Animals, Crops, Decorations, Residential, Service, Factories.
    const std::vector<BuildingsCategories>& AllowedCategories() const { return m_allowedCategories; }
    // Whether an allowed category of the shop has new items.
    bool HasNewItems() const;

protected:
    void OnShown() override;

private:
    void ApplySubPanelStates();
    void CheckNewItems();
    void EnableNewItemMarker(bool enable);

    std::vector<BuildingsCategories> m_allowedCategories;
    signals::ScopedConnection m_newItems;
    signals::ScopedConnection m_offersUpdated;
    bool m_offersLoaded = false;
    bool m_listening = false;
};

}  // namespace fd

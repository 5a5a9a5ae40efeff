/*
 * Carries state from the HUD panel model, the offers signal and the building shop to the HUD view.
 * Model notifications and loaded offers lead to ApplySubPanelStates, which sends one visibility
 * signal per button group, while the new-item signal leads through CheckNewItems to the shop
 * button's marker. Injection has to come before OnRegister, which uses the injected pointers at
 * once. Model and offers changes that arrive while the view is hidden are not applied then;
 * OnShown reads the whole state again.
 */
#include "ui/hud/panels/HudViewMediator.h"

#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "store/StoreSignals.h"
#include "ui/hud/panels/HudPanelModel.h"
#include "ui/hud/panels/HudSignals.h"

namespace fd {

HudViewMediator::HudViewMediator()
    : m_allowedCategories{BuildingsCategories::Animals,     BuildingsCategories::Crops,
                          BuildingsCategories::Decorations, BuildingsCategories::Residential,
                          BuildingsCategories::Service,     BuildingsCategories::Factories} {}

void HudViewMediator::Inject(ioc::Injector& in) {
    UIMediator<HudView>::Inject(in);
    in(jPanelModel)(jSignalEnableNewItemOnHudShopButton)(jSwitchHudPanelButtonVisibleStateSignal);
    in(jBuildingShopService);
    in.IfBound(jSignalOffersUpdated);
}

void HudViewMediator::OnRegister() {
    UIMediator<HudView>::OnRegister();
    jPanelModel->AddListener(this);
    // Remembers that the model holds this listener, so OnRemove takes it off once and does nothing
    // to the model if registration never happened.
    m_listening = true;
    m_newItems = jSignalEnableNewItemOnHudShopButton->AddListener([this]() { CheckNewItems(); });
    if (jSignalOffersUpdated != nullptr) {
        // The bank's button shows once the store has something to sell.
        m_offersUpdated = jSignalOffersUpdated->AddListener([this]() {
            // Kept even when the view is hidden, so that the next OnShown sends the offers group
            // as visible.
            m_offersLoaded = true;
            if (ViewVisible()) {
                ApplySubPanelStates();
            }
        });
    }
}

void HudViewMediator::OnRemove() {
    if (m_listening) {
        jPanelModel->RemoveListener(this);
        m_listening = false;
    }
    // Empty connections replace the live ones, which ends the subscriptions whose lambdas capture
    // this mediator.
    m_newItems = signals::ScopedConnection();
    m_offersUpdated = signals::ScopedConnection();
    UIMediator<HudView>::OnRemove();
}

void HudViewMediator::OnShown() {
    ApplySubPanelStates();
}

void HudViewMediator::OnChanged() {
    if (ViewVisible()) {
        ApplySubPanelStates();
    }
}

void HudViewMediator::ApplySubPanelStates() {
    HudView* view = View();
    if (view == nullptr) {
        return;
    }
    const HudPanelModel& model = *jPanelModel;
    if (engine::GameObject* roadPanel = view->HudRoadPanel()) {
        roadPanel->SetActive(model.RoadPanelModel.IsActive);
    }
    SwitchHudPanelButtonVisibleStateSignal& send = *jSwitchHudPanelButtonVisibleStateSignal;
    // Buildings, EnergyShop and WorkersShop are sent as hidden on every pass, whatever the model
    // holds.
    send.Dispatch(HudType::Buildings, false);
    send.Dispatch(HudType::Terrain, model.TerrainModel.IsActive);
    send.Dispatch(HudType::Settings, model.SettingsModel.IsActive);
    send.Dispatch(HudType::HideMapObjects, model.HideBuildings.IsActive);
    send.Dispatch(HudType::EnergyShop, false);
    send.Dispatch(HudType::WorkersShop, false);
    send.Dispatch(HudType::StoryQuest, model.StoryQuest.IsActive);
    send.Dispatch(HudType::Marketplace, model.Marketplace.IsActive);
    send.Dispatch(HudType::Orders, model.Orders.IsActive);
    send.Dispatch(HudType::Offers, m_offersLoaded);
}

bool HudViewMediator::HasNewItems() const {
    const auto& byCategory = jBuildingShopService->GetShopDataByCategory();
    for (const BuildingsCategories category : m_allowedCategories) {
        const auto found = byCategory.find(category);
        // A category that the shop data lacks counts as having nothing new.
        if (found != byCategory.end() && found->second.HasNewItems) {
            return true;
        }
    }
    return false;
}

void HudViewMediator::CheckNewItems() {
    EnableNewItemMarker(HasNewItems());
}

void HudViewMediator::EnableNewItemMarker(bool enable) {
    if (!ViewVisible()) {
        return;
    }
    if (engine::GameObject* marker = View()->NewItemMarker()) {
        marker->SetActive(enable);
    }
}

}  // namespace fd

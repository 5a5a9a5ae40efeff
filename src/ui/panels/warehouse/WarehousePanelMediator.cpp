/*
 * Connects the warehouse view to stock changes, purchases and its buttons for as long as the panel
 * is shown. OnShown() fills m_listeners and OnHidden() empties it, and the handlers check the view
 * again when they run, as it may have gone or been hidden since they were connected.
 */
#include "ui/panels/warehouse/WarehousePanelMediator.h"

#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "ui/panels/warehouse/WarehouseUpgrade.h"

namespace fd {

void WarehousePanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    // The tutorial is optional and may stay null, while the two signals are used unchecked in
    // OnShown() and so have to be bound.
    in(jSignalOnProductsStateChanged)(jSignalOnBuyMissingProductsAction).IfBound(jTutorial);
}

void WarehousePanelMediator::OnShown() {
    UIMediator::OnShown();
    m_listeners.DisconnectAll();
    WarehouseView* view = View();
    if (view == nullptr) {
        return;
    }
    // A blocking tutorial is checked before anything is connected, so a panel closed here leaves
    // no listeners behind.
    if (jTutorial != nullptr && jTutorial->TutorialHardBlockWarehouseClick()) {
        view->Hide();
        return;
    }
    m_listeners +=
        jSignalOnProductsStateChanged->AddListener([this](const std::vector<std::pair<int, int>>&) {
            if (WarehouseView* shown = ViewVisible() ? View() : nullptr;
                shown != nullptr && shown->Visible()) {
                shown->UpdatePanel(false);
            }
        });
    m_listeners += jSignalOnBuyMissingProductsAction->AddListener(
        [this](const MissingProductsInfo& info) { OnBuyMissingProductSignal(info); });
    if (ui::Button* close = view->CloseButton()) {
        m_listeners += close->OnClick().AddListener([this] {
            if (WarehouseView* shown = ViewVisible() ? View() : nullptr) {
                shown->Hide();
            }
        });
    }
    if (WarehouseUpgrade* upgrade = view->Upgrade()) {
        // The upgrade part keeps this callback, so it captures a reference to the view that is
        // tested on each call, not the mediator or a raw pointer.
        const engine::ObjectRef<WarehouseView> panel(view);
        upgrade->Init([panel] {
            if (WarehouseView* shown = panel.Get()) {
                shown->UpdatePanel(true);
            }
        });
        upgrade->UpdatePanel();
    }
}

void WarehousePanelMediator::OnBuyMissingProductSignal(const MissingProductsInfo& productsInfo) {
    WarehouseView* view = ViewVisible() ? View() : nullptr;
    if (view == nullptr) {
        return;
    }
    // The whole panel is redrawn first, then the upgrade card of each bought product. Only the ids
    // matter here, the counts are not used, and an empty list just redraws the panel.
    view->UpdatePanel(true);
    if (WarehouseUpgrade* upgrade = view->Upgrade()) {
        for (const auto& [id, count] : productsInfo.ProductsList) {
            upgrade->UpdateProduct(id);
        }
    }
}

void WarehousePanelMediator::OnHidden() {
    m_listeners.DisconnectAll();
    UIMediator::OnHidden();
}

}  // namespace fd

/*
 * Makes the trading buildings tappable and announces when one is used. Initialisation adds the
 * colliders after the base's work, and a tap ends in ReportOpenedPanel, which dispatches two
 * injected signals.
 */
#include "views/mapobjects/kinds/TradingBuildingViews.h"

#include <any>
#include <memory>
#include <typeinfo>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ATradingBuildingView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jRoadConstructSetActiveSignal)(jPlayerOpenedPanelSignal);
}

void ATradingBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    // The base still runs for a null model, but the colliders are left untouched.
    if (model == nullptr) {
        return;
    }
    // As a sector map's position step makes and switches them on.
    SetColliderMesh();
    CacheCurrentColliders();
    SetColliderActive(true);
}

void ATradingBuildingView::ReportOpenedPanel() {
    // Inject must have filled both signal pointers before the first tap.
    jRoadConstructSetActiveSignal->Dispatch(false);
    jPlayerOpenedPanelSignal->Dispatch();
}

void TradingShopBuildingView::OnBuildingTap() {
    ShowWindow(typeid(ISoukPanelView), std::any());
    ReportOpenedPanel();
}

}  // namespace fd

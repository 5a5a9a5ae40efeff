#include "views/mapobjects/kinds/TradingBuildingViews.h"

#include <any>
#include <memory>
#include <typeinfo>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
namespace {

// The view's colliders, made and switched on as a sector map's position step does.
void TakeTradingViewColliders(MapObjectView& view) {
    view.SetColliderMesh();
    view.CacheCurrentColliders();
    view.SetColliderActive(true);
}

}  // namespace

void TradingMarketBuildingView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jRoadConstructSetActiveSignal)(jPlayerOpenedPanelSignal);
}

void TradingMarketBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    if (model != nullptr) {
        TakeTradingViewColliders(*this);
    }
}

void TradingMarketBuildingView::OnBuildingTap() {
    jRoadConstructSetActiveSignal->Dispatch(false);
    jPlayerOpenedPanelSignal->Dispatch();
}

void TradingShopBuildingView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jRoadConstructSetActiveSignal)(jPlayerOpenedPanelSignal);
}

void TradingShopBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    if (model != nullptr) {
        TakeTradingViewColliders(*this);
    }
}

void TradingShopBuildingView::OnBuildingTap() {
    ShowWindow(typeid(ISoukPanelView), std::any());
    jRoadConstructSetActiveSignal->Dispatch(false);
    jPlayerOpenedPanelSignal->Dispatch();
}

}  // namespace fd

#pragma once

#include <memory>

#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"

namespace fd {

class PlayerOpenedPanelSignal;
class RoadConstructSetActiveSignal;

// The base of the views of the trading buildings of the global map. The global map places its
// views without the position step of a sector map, which gives a view its colliders: these views
// take theirs at their initialisation (their sprite's, when they have one, and the footprint's), so
// a finger's tap reaches them. Abstract. Main thread only.
class ATradingBuildingView : public AGlobalCityBuildingView {
public:
    std::unique_ptr<engine::Component> Clone() const override = 0;

    void Inject(ioc::Injector& in) override;
    // The global building's initialisation, then the colliders.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;

    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    PlayerOpenedPanelSignal* jPlayerOpenedPanelSignal = nullptr;

protected:
    // Road construction off, then an opened panel reported.
    void ReportOpenedPanel();
};

// The trading market: a tap turns road construction off and reports an opened panel.
class TradingMarketBuildingView final
    : public engine::CloneableComponent<TradingMarketBuildingView, ATradingBuildingView> {
protected:
    void OnBuildingTap() override { ReportOpenedPanel(); }
};

// The trading shop: a tap opens the souk panel (no argument), then turns road construction off and
// reports an opened panel.
class TradingShopBuildingView final
    : public engine::CloneableComponent<TradingShopBuildingView, ATradingBuildingView> {
protected:
    void OnBuildingTap() override;
};

}  // namespace fd

#pragma once

#include <memory>

#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"

namespace fd {

class PlayerOpenedPanelSignal;
class RoadConstructSetActiveSignal;

// The views of the trading buildings of the global map. The global map places its views without
// the position step of a sector map, which gives a view its colliders: these views take theirs at
// their initialisation (their sprite's, when they have one, and the footprint's), so a finger's tap
// reaches them. Main thread only.

// The trading market: a tap turns road construction off and reports an opened panel.
class TradingMarketBuildingView final
    : public engine::CloneableComponent<TradingMarketBuildingView, AGlobalCityBuildingView> {
public:
    void Inject(ioc::Injector& in) override;
    // The global building's initialisation, then the colliders.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;

    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    PlayerOpenedPanelSignal* jPlayerOpenedPanelSignal = nullptr;

protected:
    void OnBuildingTap() override;
};

// The trading shop: a tap opens the souk panel (no argument), then turns road construction off and
// reports an opened panel.
class TradingShopBuildingView final
    : public engine::CloneableComponent<TradingShopBuildingView, AGlobalCityBuildingView> {
public:
    void Inject(ioc::Injector& in) override;
    // The global building's initialisation, then the colliders.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;

    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    PlayerOpenedPanelSignal* jPlayerOpenedPanelSignal = nullptr;

protected:
    void OnBuildingTap() override;
};

}  // namespace fd

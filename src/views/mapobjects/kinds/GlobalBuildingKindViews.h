#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/signals/Signal.h"
#include "views/mapobjects/kinds/AGlobalCityBuildingView.h"

namespace fd {

class AddRewardItemSignal;
class ICityGiftsService;
class ICityTaxesService;
class ISoftCurrencyWallet;
class IGeneratorHouseMapObject;
class OnUnlockedAllHutsSignal;
class SignalOnFoodSupplyAttentionTap;
class SignalOnTaxesAttentionTap;
class MapObjectAddedSignal;
class ShowRepairSeaportPanelSignal;
class SignalRefreshWishNumber;

// The views of the buildings that stand where the model says (the global building view's base):
// the generator house, the seaport, the warehouse and the fallback of the kinds without a view of
// their own. Main thread only.

// The generator house. Its initialisation announces the model to the map when no view shows its
// map id yet (a view the map made is known under it, so the map is not asked for a second one); a
// tap collects the ripe wishes or offers the character's booster; it cannot be moved.
class GeneratorBuildingObjectView final
    : public engine::CloneableComponent<GeneratorBuildingObjectView, AGlobalCityBuildingView> {
public:
    GeneratorBuildingObjectView() = default;
    GeneratorBuildingObjectView(const GeneratorBuildingObjectView& other) : CloneableComponent(other) {}
    GeneratorBuildingObjectView& operator=(const GeneratorBuildingObjectView&) = delete;
    ~GeneratorBuildingObjectView() override = default;

    void Inject(ioc::Injector& in) override;

    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // Hides the satisfaction indicator, then the base's disposal.
    void DisposeView() override;
    bool IsMovable() const override { return false; }
    // The global building's repair handling.
    void OnMapObjectBuildingRepaired() override;

    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;
    SignalRefreshWishNumber* JSignalRefreshWishNumber = nullptr;

    // How often the model's wish count was refreshed for this view's map id.
    int WishRefreshes() const { return m_wishRefreshes; }

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void AddListeners() override;
    void RemoveListeners() override;
    void OnBuildingTap() override;
    // The repair panel while the house is repaired for free or needs products; else the
    // upgrade-for-products panel.
    void OnUpgradeAttentionTap() override;

private:
    void OnRefreshWishNumber(int mapId);

    signals::ScopedConnection m_refreshWish;
    int m_wishRefreshes = 0;
};

// The city hall: a tap opens its taxes panel; a tap on its taxes attention collects the taxes and,
// when the attention shows its button, flies the coins from there (a collect from the panel flies
// none); once every hut is unlocked it is repaired for free.
class CityHallMapObjectView final
    : public engine::CloneableComponent<CityHallMapObjectView, AGlobalCityBuildingView> {
public:
    CityHallMapObjectView() = default;
    CityHallMapObjectView(const CityHallMapObjectView& other) : CloneableComponent(other) {}
    CityHallMapObjectView& operator=(const CityHallMapObjectView&) = delete;
    ~CityHallMapObjectView() override = default;

    void Inject(ioc::Injector& in) override;
    // Global (fixed) on the global map only; then the global building's initialisation and the
    // taxes asked for again.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;

    // A tap on the taxes attention: collects when taxes accrued.
    void OnAttentionClick();
    // The taxes service collected `coins`.
    void OnTaxesCountCollected(int coins);
    // Every hut is unlocked: the city hall is repaired for free.
    void SetRepairAttention();

    ICityTaxesService* jCityTaxesService = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;
    SignalOnTaxesAttentionTap* jSignalOnTaxesAttentionTap = nullptr;
    OnUnlockedAllHutsSignal* jOnUnlockedAllHutsSignal = nullptr;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnBuildingTap() override;
    void OnUpgradeAttentionTap() override;

private:
    signals::ConnectionGroup m_taxesListeners;
    bool m_isCollectedFromAttention = false;
    engine::Vector3 m_attentionViewPosition;
};

// The food supply building: a tap opens its panel; a tap on its gifts attention claims every gift
// waiting at it that holds at least one coin, and each confirmed claim pays its coins into the
// wallet once. It cannot be moved.
class FoodSupplyMapObjectView final
    : public engine::CloneableComponent<FoodSupplyMapObjectView, AGlobalCityBuildingView> {
public:
    FoodSupplyMapObjectView() = default;
    FoodSupplyMapObjectView(const FoodSupplyMapObjectView& other) : CloneableComponent(other) {}
    FoodSupplyMapObjectView& operator=(const FoodSupplyMapObjectView&) = delete;
    ~FoodSupplyMapObjectView() override = default;

    void Inject(ioc::Injector& in) override;
    bool IsMovable() const override { return false; }

    // A tap on the gifts attention.
    void OnAttentionClick();

    ICityGiftsService* jCityGiftsService = nullptr;
    SignalOnFoodSupplyAttentionTap* jSignalOnFoodSupplyAttentionTap = nullptr;
    ISoftCurrencyWallet* jSoftCurrencyWallet = nullptr;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnBuildingTap() override;

private:
    signals::ConnectionGroup m_giftListeners;
};

// The seaport: it ignores taps, always stands in the town, and its collider follows its sprite.
class SeaportMapObjectView final
    : public engine::CloneableComponent<SeaportMapObjectView, AGlobalCityBuildingView> {
public:
    void Inject(ioc::Injector& in) override;

    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    std::optional<Id<IBusinessSector>> SectorId() const override;
    void SetColliderMesh() override;
    // Only the upgrade effect.
    void OnMapObjectBuildingRepaired() override;
    // Asks for the seaport's repair panel for this view.
    void ShowRepairBubble();

    ShowRepairSeaportPanelSignal* jShowRepairSeaportPanelSignal = nullptr;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnObjectTapInternal() override {}
    void OnBuildingTap() override {}
};

// The warehouse: a tap opens the warehouse panel; a tap on its upgrade attention first brings the
// camera to it.
class WarehouseBuildingView final
    : public engine::CloneableComponent<WarehouseBuildingView, AGlobalCityBuildingView> {
public:
    // Global (fixed) on the global map only; the town's warehouse moves as other buildings do.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;

protected:
    void OnBuildingTap() override;
    void OnUpgradeAttentionTap() override;
};

// The intercity road of the global map: a global building view (it stands at its marker, cannot be
// moved, and keeps its site while locked). As the global map places its views without a sector
// map's position step, its initialisation makes and switches on its colliders, so that a press
// reaches it; a tap does nothing. Sector roads keep their road views.
class IntercityRoadView final
    : public engine::CloneableComponent<IntercityRoadView, AGlobalCityBuildingView> {
public:
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
};

// The view of a map object whose kind has no view of its own: a tap shows a hint naming its type
// id and kind. Outside the global map it takes the model's dimensions as its footprint.
class UnknownBuildingView final
    : public engine::CloneableComponent<UnknownBuildingView, AGlobalCityBuildingView> {
public:
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;

protected:
    void OnBuildingTap() override;
};

}  // namespace fd

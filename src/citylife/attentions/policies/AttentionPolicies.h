#pragma once

// Every attention policy, one per kind of map object. A model whose class has no entry in the
// game's table (MakeAttentionPolicyTable) is judged by DefaultBuildingAttentionPolicy; a model
// class that lands later adds its entry with `table.Add<Model, Policy>()`.

#include "city/map/MapLockedSector.h"
#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/ISeaportBuilding.h"
#include "city/mapobjects/TradingBuildings.h"
#include "citylife/attentions/policies/BuildingAttentionPolicyOf.h"
#include "citylife/attentions/policies/RuinsAttentionPolicy.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

class ICityGiftsService;
class IFoodSupplyService;
class IGameManager;
class ISeaportService;

// Basic, Unlock.
class DefaultBuildingAttentionPolicy final : public BuildingAttentionPolicyOf<IMapBuilding> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Basic, Unlock.
class TradingMarketAttentionPolicy final : public BuildingAttentionPolicyOf<TradingMarketBuilding> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Basic, Unlock, and no ReadyForUpgrade while the factory produces.
class FactoryAttentionPolicy final : public BuildingAttentionPolicyOf<IFactoryObject> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Basic, Unlock, and no ReadyForUpgrade while the mine produces.
class MineAttentionPolicy final : public BuildingAttentionPolicyOf<IMineObject> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Basic, Order, Dialog, Merge, Timer, DwellingDeposit.
class DwellingBuildingAttentionPolicy final : public BuildingAttentionPolicyOf<IDwellingHouseMapObject> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Basic, Unlock, Dialog, Merge, Timer.
class DecorationAttentionPolicy final : public BuildingAttentionPolicyOf<IDecorationMapObject> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Dialog, Provider.
class DebrisAttentionPolicy final : public BuildingAttentionPolicyOf<IDebrisBuilding> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Dialog, Deposit, Timer.
class LockedAreaAttentionPolicy final : public BuildingAttentionPolicyOf<MapLockedSector> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Order.
class FloraAttentionPolicy final : public BuildingAttentionPolicyOf<IFloraBuilding> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Order, Unlock.
class GeneralAttentionPolicy final : public BuildingAttentionPolicyOf<IGeneratorHouseMapObject> {
protected:
    void RunSteps(AttentionData& data) override;
};

// The seaport's captain shows ReadyOrderShip while the ship has an order ready (and then none of
// the order kinds); every other character shows its order's kinds. Then Dialog.
class CharacterAttentionPolicy final : public BuildingAttentionPolicyOf<ICharacterMapObject> {
public:
    void Inject(ioc::Injector& in);
    ISeaportService* jSeaportService = nullptr;  // may be null: no seaport, no ready order

protected:
    void RunSteps(AttentionData& data) override;
};

// Basic, Order, Dialog, then Requirements while a required object is dragged onto the platform or
// the platform is selected as the target (never over a neighbourhood platform).
class PlatformBuildingAttentionPolicy final : public BuildingAttentionPolicyOf<IPlatformMapObject> {
public:
    void Inject(ioc::Injector& in);
    IGameManager* jGameManager = nullptr;  // not owned

protected:
    void RunSteps(AttentionData& data) override;
};

// The repair site: nothing once repaired (or fulfilled and neither ready nor building); else the
// running repair timer alone, or else the Take, Clear or Requirements of the repair, or else the
// unlock by condition.
class CastleAttentionPolicy final : public BuildingAttentionPolicyOf<ICastleBuilding> {
protected:
    void RunSteps(AttentionData& data) override;
};

// The same repair site rule as the castle's.
class SeaportAttentionPolicy final : public BuildingAttentionPolicyOf<ISeaportBuilding> {
protected:
    void RunSteps(AttentionData& data) override;
};

// Coin while citizen gifts wait at the building; OrderDesk while a recipe can be cooked.
class FoodSupplyAttentionPolicy final : public BuildingAttentionPolicyOf<FoodSupplyBuilding> {
public:
    void Inject(ioc::Injector& in);
    ICityGiftsService* jCityGiftsService = nullptr;    // may be null: no gifts
    IFoodSupplyService* jFoodSupplyService = nullptr;  // may be null: no recipes

protected:
    void RunSteps(AttentionData& data) override;
};

}  // namespace fd

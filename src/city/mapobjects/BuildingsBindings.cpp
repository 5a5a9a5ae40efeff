#include "city/mapobjects/BuildingsBindings.h"

#include <memory>

#include "city/mapobjects/CityBuildings.h"
#include "city/mapobjects/DecorationBuildFocus.h"
#include "city/mapobjects/DecorationMapObject.h"
#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/mapobjects/HighwayRoad.h"
#include "city/mapobjects/MMapObject.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/MapObjectServices.h"
#include "city/mapobjects/MapObjectsData.h"
#include "city/mapobjects/MineSignals.h"
#include "city/mapobjects/NonPlayableBuilding.h"
#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/RoadPieces.h"
#include "city/mapobjects/ServiceBuildingMapObject.h"
#include "city/mapobjects/TradingBuildings.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "data/config/GameConfigRecords.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Rewards.h"

namespace fd {

void BuildingsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A value, so that it exists before any model is made on a worker (see MapObjectServices).
    binder.Bind<MapObjectServices>().ToValue(std::make_shared<MapObjectServices>(binder));
    binder.Bind<IMapObjectsData>().To<MapObjectsData>().ToSingleton();

    binder.Bind<IMapObject>().To<MMapObject>();
    binder.Bind<IGroundBlock>().To<GroundBlock>();
    ConverterIMapObject::RegisterKind<IGroundBlock>(binder, MapObjectintTypes::GroundBlock);
    // Made by its view only: no kind of the map object converter names it.
    binder.Bind<INonPlayableBuilding>().To<NonPlayableBuilding>();
    binder.Bind<IFoodSupplyBuilding>().To<FoodSupplyBuilding>();
    ConverterIMapObject::RegisterKind<IFoodSupplyBuilding>(binder, MapObjectintTypes::FoodSupply);

    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnBuildingRoadConnectionChanged>();
    commands.BindSignal<SignalBuyMapObject>();
    commands.BindSignal<SignalOnBuildingUnlocked>();
    // Heard by the building triggers; nothing clears mine rocks yet.
    commands.BindSignal<ClearMineRockReturnObjSignal>();
    commands.BindSignal<OnProductProduceAndCollectSignal>();
    commands.BindSignal<SignalOnStartProduceGoodOnFactory>();
    // Dispatched by each dwelling view as it is shown.
    commands.BindSignal<SignalInitializeDwellingView>();
    // Dispatched by a generator house as its goods become ready or are collected.
    commands.BindSignal<SignalGeneratorReadyToCollect>();

    // The small kinds: a new model per request (a clone asks for its own kind's key).
    binder.Bind<IQuestsBuilding>().To<MQuestsBuilding>();
    binder.Bind<IWarehouseMapObject>().To<WarehouseMapObject>();
    binder.Bind<ICityHall>().To<MCityHall>();
    binder.Bind<IRoad>().To<MRoad>();
    binder.Bind<MWall>().To<MWall>();
    binder.Bind<MTile>().To<MTile>();
    binder.Bind<IIntercityRoad>().To<MIntercityRoad>();
    binder.Bind<IHighwayRoad>().To<HighwayRoad>();
    binder.Bind<ITradingShopBuilding>().To<MTradingShopBuilding>();
    binder.Bind<ITradingMarketBuilding>().To<TradingMarketBuilding>();
    binder.Bind<IDecorationMapObject>().To<DecorationMapObject>();
    // One pending focus after a build for every decoration of the game.
    binder.Bind<DecorationBuildFocus>().To<DecorationBuildFocus>().ToSingleton();
    // The kinds read from JSON as these models (kind CityHall is the castle's, RepairablesBinds).
    ConverterIMapObject::RegisterKind<IWarehouseMapObject>(binder, MapObjectintTypes::Warehouse);
    ConverterIMapObject::RegisterKind<IRoad>(binder, MapObjectintTypes::Road);
    // The highway is the kind that makes an intercity road.
    ConverterIMapObject::RegisterKind<IHighwayRoad>(binder, MapObjectintTypes::IntercityRoad);
    ConverterIMapObject::RegisterKind<ITradingShopBuilding>(binder, MapObjectintTypes::TradingShop);
    ConverterIMapObject::RegisterKind<ITradingMarketBuilding>(binder, MapObjectintTypes::TradingMarket);
    ConverterIMapObject::RegisterKind<IQuestsBuilding>(binder, MapObjectintTypes::Quests);
    ConverterIMapObject::RegisterKind<MWall>(binder, MapObjectintTypes::Walls);
    ConverterIMapObject::RegisterKind<MTile>(binder, MapObjectintTypes::Tiles);
    ConverterIMapObject::RegisterKind<IDecorationMapObject>(binder, MapObjectintTypes::Decoration);

    // Every building of a kind without its own class: a new model per request (the catalogue's
    // entries, the pools' clones and the buildings read from the city are each their own).
    binder.Bind<IMapBuilding>().To<MapBuilding>();
    // The records a production slot and a reward are made of, a new one per request.
    binder.Bind<IProducingItemData>().To<ProducingItemData>();
    binder.Bind<IAwardItem>().To<IAwardItem>();
    binder.Bind<ProductRequirementItem>().To<ProductRequirementItem>();
    // The service kinds, so that their buildings read "max_population" and count towards the
    // population limits.
    binder.Bind<IServiceBuildingMapObject>().To<ServiceBuildingMapObject>();
    for (MapObjectintTypes kind : {MapObjectintTypes::School, MapObjectintTypes::EntertainmentBuilding,
                                   MapObjectintTypes::Police, MapObjectintTypes::Hospital}) {
        ConverterIMapObject::RegisterKind<IServiceBuildingMapObject>(binder, kind);
    }
}

void OrderSignalsBinds(ioc::Context& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOrderCompleted>();
    // The order desk's old truck signals: bound, run no command, and nothing dispatches them.
    commands.BindSignal<SignalOnCityOrdersLoadedSignal>();
    commands.BindSignal<SignalOnOrderTruckSlotLoaded>();
    commands.BindSignal<SignalOnOrderTruckTripFinished>();
    commands.BindSignal<SignalOnNeedToGetNewOrder>();
    commands.BindSignal<SignalOnCityOrderAwardTaken>();
    commands.BindSignal<SignalOnHideOrderDeskPanelView>();
}

}  // namespace fd

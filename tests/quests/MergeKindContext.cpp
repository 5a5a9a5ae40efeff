/*
 * Builds a small injected world in which a test can read a quest condition from a JSON record and
 * then feed it game signals. The constructor binds the quest classes, signals and stubs into one
 * binder; Read makes conditions from that binder and the dispatching helpers take their signals
 * from it, so both sides meet on the same signal objects. The free functions wrap a dispatch into
 * an Event, which a test can keep in a table and run later against its own context.
 */
#include "quests/MergeKindContext.h"

#include <cstddef>
#include <nlohmann/json.hpp>

#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "quests/QuestsBindings.h"
#include "support/PlayerFakes.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd::test::merge_kind_context {

// Each call makes a new object, so equal arguments still give distinct buildings. The defaults are
// kind Factory and map id 100.
std::shared_ptr<MapBuilding> Building(int typeId, int level, MapObjectintTypes kind, int mapId) {
    auto building = std::make_shared<MapBuilding>();
    building->ObjectTypeID(Id_IMapObjectType(typeId));
    building->Level(level);
    building->MapObjectType(kind);
    building->MapID(Id_IMapObject(mapId));
    return building;
}

MergeKindContext::MergeKindContext() {
    QuestsBinds(context);
    Binder().Bind<IPlayerProfile>().ToValue(std::make_shared<FakePlayerProfile>());
    // Singletons matter here: a condition's listener and a test's Signal<S>() call must reach one
    // object, or a dispatch would go unheard.
    Binder().Bind<SignalMergeCompleted>().ToSingleton();
    Binder().Bind<SignalOnMergePerform>().ToSingleton();
    Binder().Bind<SignalOnDwellingUpgrade>().ToSingleton();
    Binder().Bind<SignalOnMapObjectBlockedStateChange>().ToSingleton();
    Binder().Bind<SignalWarehouseCapacityUpgrade>().ToSingleton();
    Binder().Bind<SignalOnMapObjectBuildFinished>().ToSingleton();
    Binder().Bind<SignalOnBuildingRepaired>().ToSingleton();
    Binder().Bind<SignalCompletedRepairRuin>().ToSingleton();
    // The input layer's, which the camera's registration binds in the game (not in this program).
    Binder().Bind<SignalDragRuinRequirement>().ToSingleton();
    Binder().Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
    Binder().Bind<IGameManager>().ToValue(static_cast<IGameManager&>(game));
    Binder().Bind<localization::TranslationTable>().ToValue(table);
    table.SetCurrentLanguage("en");
}

std::shared_ptr<ICondition> MergeKindContext::Read(int type, const std::vector<int>& values, int status) {
    nlohmann::json params = nlohmann::json::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Numbers go in as strings under names counted from 1: values {12, 3} become value_1 =
        // "12" and value_2 = "3". An empty list leaves params an empty array.
        params.push_back(
            {{"attribute_name", "value_" + std::to_string(i + 1)}, {"value", std::to_string(values[i])}});
    }
    const nlohmann::json record = {
        {"condition_id", 1}, {"condition_type", type}, {"status", status}, {"params", params}};
    ModelFactory factory(Binder());
    ConversionContext conversion(&factory, true);
    std::vector<std::shared_ptr<ICondition>> conditions;
    ConditionConverter::ReadList(nlohmann::json::array({record}), conditions, conversion);
    // at() throws when the converter produced no condition, so a failed read ends the test here.
    return conditions.at(0);
}

void MergeKindContext::Merged(int typeId, int level, MapObjectintTypes kind) {
    Signal<SignalMergeCompleted>().Dispatch(Building(typeId, level, kind));
}

void MergeKindContext::MergePerformed(int mapId, int level, MapObjectintTypes kind) {
    // Both buildings share type id 1, level and kind; only the map id tells them apart, with the
    // kept one on the default 100.
    const auto consumed = Building(1, level, kind, mapId);
    const auto kept = Building(1, level, kind);
    MapObjectView keptView;
    MapObjectView consumedView;
    keptView.MapObjectModel(kept);
    consumedView.MapObjectModel(consumed);
    // The kept view goes first and the consumed one second. Both are locals, so the pointers are
    // valid only during the dispatch and a listener must not hold on to them.
    Signal<SignalOnMergePerform>().Dispatch(&keptView, &consumedView);
}

Event Merged(int typeId, int level, MapObjectintTypes kind) {
    // Arguments are captured by value, since the Event may run long after this call has returned.
    return [=](MergeKindContext& c) { c.Merged(typeId, level, kind); };
}

Event DwellingUpgraded(int level, MapObjectintTypes kind) {
    return
        [=](MergeKindContext& c) { c.Signal<SignalOnDwellingUpgrade>().Dispatch(Building(1, level, kind)); };
}

Event HouseReplaced(int level) {
    return [=](MergeKindContext& c) {
        // One house object goes through all three signals, so a listener to several of them sees
        // the same building each time.
        const auto house = Building(1, level, MapObjectintTypes::DwellingHouse);
        c.Signal<SignalOnDwellingUpgrade>().Dispatch(house);
        c.Signal<SignalOnMapObjectBuildFinished>().Dispatch(house);
        c.Signal<SignalMergeCompleted>().Dispatch(house);
    };
}

Event MergePerformed(int consumedMapId, int level, MapObjectintTypes kind) {
    return [=](MergeKindContext& c) { c.MergePerformed(consumedMapId, level, kind); };
}

Event BlockedChanged(int typeId, int level, bool blocked) {
    return [=](MergeKindContext& c) {
        c.Signal<SignalOnMapObjectBlockedStateChange>().Dispatch(Building(typeId, level), blocked);
    };
}

Event WarehouseUpgraded() {
    return [](MergeKindContext& c) { c.Signal<SignalWarehouseCapacityUpgrade>().Dispatch(); };
}

Event BuildFinished(MapObjectintTypes kind, int level) {
    return [=](MergeKindContext& c) {
        c.Signal<SignalOnMapObjectBuildFinished>().Dispatch(Building(3, level, kind));
    };
}

Event RuinRepaired(int ruinId) {
    return [=](MergeKindContext& c) { c.Signal<SignalCompletedRepairRuin>().Dispatch(ruinId); };
}

Event RequirementDropped(int ruinId, int level) {
    return [=](MergeKindContext& c) { c.Signal<SignalDragRuinRequirement>().Dispatch(ruinId, level); };
}

}  // namespace fd::test::merge_kind_context

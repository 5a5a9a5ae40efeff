#pragma once

// The game server's answers about map objects: the ones the map object models take (sync, move,
// skip) and the others the map endpoints read (roads, sectors, debris, map ids, conditions, builds,
// used partitions). They sit here, below the server facade, because the models take them. Plain
// data with default constructors; the receiver owns it. Members holding map objects are made by the
// map object converter from each object's "building_logic_type".

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MineRecords.h"
#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

struct BuildingItemData;
class IMapObject;
class IMapBuilding;

// The buildings a road change affects: "exit_main_road", "not_exit_main_road".
struct Buildings {
    std::vector<Id_IMapObject> ExitToMainRoadBuildings;
    std::vector<Id_IMapObject> NotExitToMainRoadBuildings;
};

// The answer of a road construction: "roads", "buildings", "free_buildings" (building id -> count;
// the JSON object's member names are the decimal ids).
struct CreateRoadResponse {
    std::vector<Id_IMapObject> Roads;
    fd::Buildings Buildings;
    std::map<int, int> FreeBuildings;
};

// The answer of a road deletion: "exit_main_road", "not_exit_main_road", "free_buildings".
struct DeleteRoadResponse {
    std::vector<Id_IMapObject> ExitToMainRoadBuildings;
    std::vector<Id_IMapObject> NotExitToMainRoadBuildings;
    std::map<int, int> FreeBuildings;
};

// The answer of a building sync, merge or rotation: "happiness", "model".
struct SyncBuildingResponse {
    int Happiness = 0;
    std::shared_ptr<IMapObject> Building;  // the building as the server keeps it
};

// The answer of a move: "happiness", "model". The happiness is absent when the answer carries none
// (an answer without it, or a move of the edit mode, whose happiness is the layout's and not the
// city's): the city keeps its own then.
struct MoveMapObjectResponce {
    std::optional<int> Happiness;
    std::shared_ptr<IMapObject> MapObject;
};

// The answer of a skip: "skip_price" (the hard currency a production skip costs) and "skip"
// (the hard currency a construction skip costs).
struct SkipAnswer {
    int SkipPrice = 0;
    int SkipBuildPrice = 0;
};

// One building placed in an unlocked area: "model".
struct UnlockSectorResponse {
    std::shared_ptr<IMapBuilding> Building;
};

// One area of a batch unlock: "locked_area_id", "result".
struct UnlockSectorsResponse {
    int LockedAreaId = 0;
    std::vector<std::shared_ptr<IMapBuilding>> Buildings;
};

// The debris of the city: "map_buildings". Debris has no model kind of its own yet; each entry is
// the map object its "building_logic_type" names.
struct LoadDebrisResponse {
    std::vector<std::shared_ptr<IMapObject>> MapObjects;
};

// A claimed orb's debris: "model".
struct ClaimOrbDebrisResponse {
    std::shared_ptr<IMapObject> Building;
};

// One building of a split, a mine claim, an orb claim or a delivery: "model".
struct MapBuildingResponse {
    std::shared_ptr<IMapBuilding> Building;
};

// The answer of a product drop: "id" (the new object's map id), "buildingShopData".
struct MapIdResponse {
    int MapId = 0;
    std::shared_ptr<IMapObject> Building;
};

// The answer of a bubble item use: "id".
struct SimpleMapIdResponse {
    int MapId = 0;
};

// One named parameter of an unlock condition: "attribute_name", "value".
struct Params {
    std::string attibuteName;
    std::string value;
};

// One unlock condition of a building type and level: "building_id", "level", "condition_id",
// "condition_type", "params", "status".
struct ConditionStatus {
    std::string buildingID;
    int level = 0;
    int conditionID = 0;
    ConditionTypes conditionType{};
    std::vector<Params> parameters;
    int status = 0;
};

// The conditions of one building type, under the members' own names.
struct ConditionStatusResponse {
    int buildingID = 0;
    std::vector<ConditionStatus> conditionStatus;
};

// One map object that an answer returns: "model".
struct MapObjectData {
    std::shared_ptr<IMapObject> BuildingData;
};

// The answer of a collection from buildings or a generator: "buildings" (none when the answer has
// none or null), "cool_down", "wish_time", "wishes" (none when absent), "frequency".
struct CollectBuildingsResponse {
    std::optional<std::vector<MapObjectData>> MapObjectDatas;
    std::int64_t SeedCooldown = 0;
    std::vector<std::int64_t> WishTime;
    std::optional<std::vector<WishData>> Wishes;
    float SeedFrequency = 0.0f;
};

// The answer of a construction: "id" (the new building's map id), "buildingShopData".
struct SuccessfulBuildResponse {
    int BuildingMapId = 0;
    std::shared_ptr<BuildingItemData> BuildingShopData;
};

// A used partition of a rock: "id", "index", "data".
struct UsedPartition {
    int Id = 0;
    int Index = 0;
    std::shared_ptr<MinePartitionData> Data;
};

}  // namespace fd

/*
 * Fills the answer structs and the mine records from parsed JSON. Each struct reader first
 * requires a JSON object, then looks up members by name and writes them into a value that the
 * caller made, so anything it does not find keeps its earlier value. Answers that hold map objects
 * have a Read function that hands the ConversionContext down to the converter; plain records have
 * a from_json without one. Nested records go through their own readers, as a partition's rewards
 * do. Errors leave as exceptions, and the value may then be partly filled, so a caller should drop
 * it.
 */
#include "city/mapobjects/MapAnswerModelsJson.h"

#include <string>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "data/serialization/ValueReadersJson.h"
#include "data/shop/BuildingItemDataJson.h"
#include "vocabulary/RewardsJson.h"
#include "vocabulary/TextForm.h"

namespace fd {

namespace {

// A building member: read as the map object its kind names, which must be a building. (Read as a
// map object first, so that the member does not depend on IMapBuilding being registered with the
// type relations.)
std::shared_ptr<IMapBuilding> AsBuilding(const std::shared_ptr<IMapObject>& object) {
    // Null passes through and is no kind error: only an object that exists and is not a building
    // fails the read.
    if (!object) {
        return nullptr;
    }
    // The cast pointer shares ownership with the one passed in, so the building outlives the
    // temporary pointer or list it was read into.
    auto building = std::dynamic_pointer_cast<IMapBuilding>(object);
    if (!building) {
        throw JsonSerializationError("a map object of kind " +
                                     std::to_string(static_cast<int>(object->MapObjectType())) +
                                     " is no building");
    }
    return building;
}

// Reads into a local pointer of the base type and narrows it afterwards. When the key is absent or
// null the local stays null, and the caller's member is left untouched instead of being reset.
void ReadBuildingMember(const nlohmann::json& object, std::string_view key,
                        std::shared_ptr<IMapBuilding>& member, ConversionContext& context) {
    std::shared_ptr<IMapObject> read;
    ReadMember(object, key, read, context);
    if (read) {
        member = AsBuilding(read);
    }
}

// Reads the whole list as map objects, then narrows entry by entry. An absent or null key keeps
// the caller's list, while an empty array empties it. Null entries are kept, so the result has as
// many entries as the list read, and code that walks it must expect nulls.
void ReadBuildingsMember(const nlohmann::json& object, std::string_view key,
                         std::vector<std::shared_ptr<IMapBuilding>>& member, ConversionContext& context) {
    std::vector<std::shared_ptr<IMapObject>> read;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    ReadValue(*it, read, context);
    // The old entries go only after the new list has been read, so a list that cannot be read at
    // all leaves them in place.
    member.clear();
    for (const std::shared_ptr<IMapObject>& entry : read) {
        member.push_back(AsBuilding(entry));
    }
}

}  // namespace

// Turns member names into int keys: {"12": 3, "40": 1} gives 12 -> 3 and 40 -> 1, and an empty
// object gives an empty map. One name that is no decimal 32-bit number fails the whole read
// instead of being skipped.
std::map<int, int> ReadDecimalKeyedCounts(const nlohmann::json& json) {
    RequireJsonObject(json, "a count by id");
    std::map<int, int> counts;
    for (const auto& [key, count] : json.items()) {
        const std::optional<std::int32_t> id = ParseDecimalInt32(key);
        if (!id) {
            throw JsonSerializationError("\"" + key + "\" is no decimal id");
        }
        counts[*id] = ReadInteger<int>(count);
    }
    return counts;
}

void from_json(const nlohmann::json& json, Buildings& value) {
    RequireJsonObject(json, "the buildings of a road change");
    ReadMember(json, "exit_main_road", value.ExitToMainRoadBuildings);
    ReadMember(json, "not_exit_main_road", value.NotExitToMainRoadBuildings);
}

void from_json(const nlohmann::json& json, CreateRoadResponse& value) {
    RequireJsonObject(json, "a road construction answer");
    ReadMember(json, "roads", value.Roads);
    ReadMember(json, "buildings", value.Buildings);
    // The JSON library reads a std::map with int keys from an array of pairs, not from an object
    // with text names, so this member cannot go through the ordinary member read and is looked up
    // by hand. The map is replaced as a whole, not merged.
    if (const auto it = json.find("free_buildings"); it != json.end() && !it->is_null()) {
        value.FreeBuildings = ReadDecimalKeyedCounts(*it);
    }
}

// The two building lists stand at the top level here, whereas a construction answer nests the same
// names under "buildings".
void from_json(const nlohmann::json& json, DeleteRoadResponse& value) {
    RequireJsonObject(json, "a road deletion answer");
    ReadMember(json, "exit_main_road", value.ExitToMainRoadBuildings);
    ReadMember(json, "not_exit_main_road", value.NotExitToMainRoadBuildings);
    if (const auto it = json.find("free_buildings"); it != json.end() && !it->is_null()) {
        value.FreeBuildings = ReadDecimalKeyedCounts(*it);
    }
}

void Read(const nlohmann::json& json, SyncBuildingResponse& value, ConversionContext& context) {
    RequireJsonObject(json, "a building sync answer");
    ReadMember(json, "happiness", value.Happiness);
    ReadMember(json, "model", value.Building, context);
}

void Read(const nlohmann::json& json, MoveMapObjectResponce& value, ConversionContext& context) {
    RequireJsonObject(json, "a move answer");
    // The optional is set only when a number is there, because 0 is a real happiness:
    // {"happiness": 0} stores 0, while {} or a null leaves it empty.
    // MapBuilding::MoveMapObjectVerificated relies on that difference.
    if (const auto it = json.find("happiness"); it != json.end() && !it->is_null()) {
        int happiness = 0;
        ReadValue(*it, happiness);
        value.Happiness = happiness;
    }
    ReadMember(json, "model", value.MapObject, context);
}

// The member names cross over: "skip" fills SkipBuildPrice, not SkipPrice. A price that is absent
// stays 0, which MapBuilding::OnSkipAnswered takes as nothing to charge.
void from_json(const nlohmann::json& json, SkipAnswer& value) {
    RequireJsonObject(json, "a skip answer");
    ReadMember(json, "skip_price", value.SkipPrice);
    ReadMember(json, "skip", value.SkipBuildPrice);
}

// The model must be a building here; a map object of another kind fails the read.
void Read(const nlohmann::json& json, UnlockSectorResponse& value, ConversionContext& context) {
    RequireJsonObject(json, "a sector unlock answer");
    ReadBuildingMember(json, "model", value.Building, context);
}

void Read(const nlohmann::json& json, UnlockSectorsResponse& value, ConversionContext& context) {
    RequireJsonObject(json, "an area unlock answer");
    ReadMember(json, "locked_area_id", value.LockedAreaId);
    ReadBuildingsMember(json, "result", value.Buildings, context);
}

void Read(const nlohmann::json& json, LoadDebrisResponse& value, ConversionContext& context) {
    RequireJsonObject(json, "a debris answer");
    // The entries stay plain map objects, so no check for buildings is made and a kind that is no
    // building is accepted.
    ReadMember(json, "map_buildings", value.MapObjects, context);
}

void Read(const nlohmann::json& json, ClaimOrbDebrisResponse& value, ConversionContext& context) {
    RequireJsonObject(json, "an orb debris answer");
    ReadMember(json, "model", value.Building, context);
}

void Read(const nlohmann::json& json, MapBuildingResponse& value, ConversionContext& context) {
    RequireJsonObject(json, "a map building answer");
    ReadBuildingMember(json, "model", value.Building, context);
}

void Read(const nlohmann::json& json, MapIdResponse& value, ConversionContext& context) {
    RequireJsonObject(json, "a map id answer");
    ReadMember(json, "id", value.MapId);
    // This "buildingShopData" is a map object and needs the context. The construction answer uses
    // the same member name for a BuildingItemData record, so the two readers cannot be swapped.
    ReadMember(json, "buildingShopData", value.Building, context);
}

void from_json(const nlohmann::json& json, SimpleMapIdResponse& value) {
    RequireJsonObject(json, "a map id answer");
    ReadMember(json, "id", value.MapId);
}

void from_json(const nlohmann::json& json, Params& value) {
    RequireJsonObject(json, "a condition parameter");
    ReadMember(json, "attribute_name", value.attibuteName);
    ReadMember(json, "value", value.value);
}

void from_json(const nlohmann::json& json, ConditionStatus& value) {
    RequireJsonObject(json, "a condition state");
    // The server writes the type id as a number or as text; both are kept as its text.
    if (const auto it = json.find("building_id"); it != json.end() && !it->is_null()) {
        // The number 105 and the text "105" both end as "105". Text is taken as it stands, without
        // a check that it holds a number.
        value.buildingID = it->is_string() ? it->get<std::string>() : std::to_string(ReadInteger<int>(*it));
    }
    ReadMember(json, "level", value.level);
    ReadMember(json, "condition_id", value.conditionID);
    ReadMember(json, "condition_type", value.conditionType);
    ReadMember(json, "params", value.parameters);
    ReadMember(json, "status", value.status);
}

void from_json(const nlohmann::json& json, ConditionStatusResponse& value) {
    RequireJsonObject(json, "the conditions of a building");
    ReadMember(json, "buildingID", value.buildingID);
    ReadMember(json, "conditionStatus", value.conditionStatus);
}

// Adds to the map without clearing it: ids already there and not named in the JSON stay, and an id
// that is named has its list replaced.
void from_json(const nlohmann::json& json, ConditionStatusMap& value) {
    RequireJsonObject(json, "the unlock conditions");
    for (const auto& [key, conditions] : json.items()) {
        const std::optional<std::int32_t> id = ParseDecimalInt32(key);
        if (!id) {
            throw JsonSerializationError("\"" + key + "\" is no decimal building id");
        }
        std::vector<ConditionStatus> list;
        // A null value still makes an entry: {"12": null} puts 12 into the map with an empty list,
        // which differs from an id that is not in the map.
        if (!conditions.is_null()) {
            ReadValue(conditions, list);
        }
        value.Conditions[*id] = std::move(list);
    }
}

void Read(const nlohmann::json& json, MapObjectData& value, ConversionContext& context) {
    RequireJsonObject(json, "a map object answer");
    ReadMember(json, "model", value.BuildingData, context);
}

void from_json(const nlohmann::json& json, WishData& value) {
    RequireJsonObject(json, "a wish");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "done_at", value.DoneAt);
    // The wished building has no reader of its own. Its two fields are written in place, so a
    // building with only an "id" keeps the level it had.
    if (const auto it = json.find("building"); it != json.end() && !it->is_null()) {
        RequireJsonObject(*it, "a wished building");
        ReadMember(*it, "id", value.Building.Id);
        ReadMember(*it, "level", value.Building.Level);
    }
}

void from_json(const nlohmann::json& json, CharacterActiveBooster& value) {
    RequireJsonObject(json, "a character's booster");
    ReadMember(json, "booster_id", value.BoosterId);
    ReadMember(json, "done_at", value.CoolDown);
}

void from_json(const nlohmann::json& json, MapCharacterData& value) {
    RequireJsonObject(json, "a character's data");
    ReadMember(json, "object_id", value.ObjectID);
    // The enumerators are read through an int that starts at the current value, so an absent or
    // null member stores back what was there. The same holds for the type below.
    int status = static_cast<int>(value.Status);
    ReadMember(json, "status", status);
    value.Status = static_cast<MapCharacterData::CharacterState>(status);
    int type = static_cast<int>(value.CharacterType);
    ReadMember(json, "type", type);
    value.CharacterType = static_cast<MapCharacterData::Type>(type);
    ReadMember(json, "object_type", value.ObjectType);
    ReadMember(json, "cool_down", value.CoolDown);
    ReadMember(json, "entity_id", value.EntityId);
    if (const auto it = json.find("wishes"); it != json.end() && !it->is_null()) {
        ReadValue(*it, value.Wishes);
    }
    ReadMember(json, "claim_amount", value.ClaimAmount);
    ReadMember(json, "frequency", value.Frequency);
    if (const auto it = json.find("booster"); it != json.end() && !it->is_null()) {
        // The booster is read whole into a local first; one that fails to read leaves
        // ActiveBooster as it was.
        CharacterActiveBooster booster;
        ReadValue(*it, booster);
        value.ActiveBooster = booster;
    }
    ReadMember(json, "bss_id", value.Sector);
    ReadMember(json, "energy_cost", value.EnergyCost);
}

void Read(const nlohmann::json& json, CollectBuildingsResponse& value, ConversionContext& context) {
    RequireJsonObject(json, "a collection answer");
    // An empty array gives a list that is present but empty, while an absent or null member leaves
    // the optional unset. Callers can tell the two apart, and "wishes" below follows the same
    // rule.
    if (const auto it = json.find("buildings"); it != json.end() && !it->is_null()) {
        std::vector<MapObjectData> buildings;
        ReadValue(*it, buildings, context);
        value.MapObjectDatas = std::move(buildings);
    }
    ReadMember(json, "cool_down", value.SeedCooldown);
    if (const auto it = json.find("wish_time"); it != json.end() && !it->is_null()) {
        // The kind is checked by hand because looping over a JSON number or text would treat it as
        // a single element, and over an object would visit its values.
        if (!it->is_array()) {
            throw JsonSerializationError("\"wish_time\" is not a JSON array");
        }
        value.WishTime.clear();
        for (const nlohmann::json& time : *it) {
            value.WishTime.push_back(ReadInteger<std::int64_t>(time));
        }
    }
    if (const auto it = json.find("wishes"); it != json.end() && !it->is_null()) {
        std::vector<WishData> wishes;
        ReadValue(*it, wishes);
        value.Wishes = std::move(wishes);
    }
    ReadMember(json, "frequency", value.SeedFrequency);
}

void from_json(const nlohmann::json& json, SuccessfulBuildResponse& value) {
    RequireJsonObject(json, "a construction answer");
    ReadMember(json, "id", value.BuildingMapId);
    ReadMember(json, "buildingShopData", value.BuildingShopData);
}

void from_json(const nlohmann::json& json, UsedPartition& value) {
    RequireJsonObject(json, "a used partition");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "index", value.Index);
    ReadMember(json, "data", value.Data);
}

void from_json(const nlohmann::json& json, MineRewardData& value) {
    RequireJsonObject(json, "a mine reward");
    // One pass over the members, as a partitions answer holds thousands of rewards: a lookup per
    // member would cost as much again as parsing them. Null and unknown members are left out.
    for (const auto& [key, member] : json.items()) {
        // ReadValue is called directly here, so the rule that ReadMember applies in the other
        // readers, null keeps the default, has to be applied by hand.
        if (member.is_null()) {
            continue;
        }
        // The view points into the key and is valid only within this turn of the loop. A new field
        // needs its own branch below, as a name without one is passed over silently.
        const std::string_view name = key;
        if (name == "id") {
            ReadValue(member, value.Id);
        } else if (name == "building_id") {
            ReadValue(member, value.BuildingId);
        } else if (name == "building_level") {
            ReadValue(member, value.Level);
        } else if (name == "level_from") {
            ReadValue(member, value.LevelRewardUnlockedFrom);
        } else if (name == "level_to") {
            ReadValue(member, value.LevelRewardUnlockedTo);
        } else if (name == "group_id") {
            ReadValue(member, value.GroupId);
        } else if (name == "weight") {
            ReadValue(member, value.Weight);
        } else if (name == "on_discovery") {
            ReadValue(member, value.OnDiscovery);
        } else if (name == "claimed") {
            ReadValue(member, value.SubPartitionState);
        } else if (name == "min_range") {
            ReadValue(member, value.MinRange);
        } else if (name == "max_range") {
            ReadValue(member, value.MaxRange);
        }
    }
}

void from_json(const nlohmann::json& json, MinePartitionData& value) {
    RequireJsonObject(json, "a mine partition");
    ReadMember(json, "id", value.ID);
    ReadMember(json, "index", value.Index);
    ReadMember(json, "building_id", value.BuildingId);
    ReadMember(json, "claim_amount", value.ClaimAmount);
    ReadMember(json, "price", value.PricesData);
    // Each reward goes through the MineRewardData reader above.
    ReadMember(json, "reward", value.Rewards);
    ReadMember(json, "scenario", value.Scenario);
}

}  // namespace fd

// The building instance tables. Their reader stays in this file of its own: the shop's records
// have a BuildingInstanceData of their own, so the two record headers do not meet in one file.
#include <utility>

#include "city/map/BuildingInstanceUnlockRecords.h"
#include "data/serialization/PriceJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "server/IServerRequest.h"
#include "server/ServerCommunicator.h"
#include "server/internal/ServerCommunicatorJson.h"

namespace fd {

namespace {

BuildingLevelData ReadLevel(const nlohmann::json& json) {
    RequireJsonObject(json, "an instance level");
    BuildingLevelData level;
    ReadMember(json, "instance_index", level.InstanceIndex);
    ReadMember(json, "player_level", level.PlayerLevel);
    ReadMember(json, "building_level", level.BuildingLevel);
    // A missing price and a null one both leave level.Price as it was constructed; any other value
    // goes to ReadValue.
    if (const auto it = json.find("price"); it != json.end() && !it->is_null()) {
        fd::Price price;
        ReadValue(*it, price);
        level.Price = std::move(price);
    }
    ReadMember(json, "construction_time", level.ConstructionTime);
    ReadMember(json, "experience", level.ExperienceReward);
    ReadMember(json, "population", level.Population);
    return level;
}

// Hands back its argument, so that the check can stand in the head of a range-for; the JSON has to
// outlive the loop. `what` opens the message, as in "an instance is not a JSON array".
const nlohmann::json& RequireArray(const nlohmann::json& json, const char* what) {
    if (!json.is_array()) {
        throw JsonSerializationError(std::string(what) + " is not a JSON array");
    }
    return json;
}

// "/v1/game/building-instances-unlock": a list of building types, each with its instances, each a
// list of levels.
struct InstanceUnlockList {
    // Wrapped in a struct so that nlohmann::json finds the from_json below for the list as a
    // whole.
    std::vector<BuildingInstanceUnlockInfo> infos;
};

// Nothing is caught here: one entry or level that throws ends the read of the whole list, and no
// entry is skipped.
void from_json(const nlohmann::json& json, InstanceUnlockList& value) {
    for (const nlohmann::json& entry : RequireArray(json, "the instance unlocks")) {
        RequireJsonObject(entry, "an instance unlock");
        BuildingInstanceUnlockInfo info;
        ReadMember(entry, "building_id", info.BuildingId);
        // A building whose conditions are missing or null is still added, with an empty
        // InstancesList; a value that is neither null nor an array throws.
        if (const auto it = entry.find("unlock_instances_conditions"); it != entry.end() && !it->is_null()) {
            for (const nlohmann::json& instance : RequireArray(*it, "\"unlock_instances_conditions\"")) {
                std::vector<BuildingLevelData> levels;
                for (const nlohmann::json& level : RequireArray(instance, "an instance")) {
                    levels.push_back(ReadLevel(level));
                }
                // Order and empty arrays are kept, so an index in InstancesList is the instance's
                // place in the answer: [[a, b], [], [c]] gives three instances with 2, 0 and 1
                // levels.
                info.InstancesList.push_back(std::move(levels));
            }
        }
        value.infos.push_back(std::move(info));
    }
}

}  // namespace

void ServerCommunicator::LoadBuildingInstancesUnlockData(
    std::function<void(std::vector<BuildingInstanceUnlockInfo>)> callback) {
    std::function<void(InstanceUnlockList)> deliver;
    // deliver is set only for a real callback, so ReadAsync can be given an empty function.
    if (callback) {
        deliver = [callback = std::move(callback)](InstanceUnlockList list) {
            callback(std::move(list.infos));
        };
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/building-instances-unlock",
                                ReadAsync(std::move(deliver), "/v1/game/building-instances-unlock"),
                                CommonErrorCallback());
}

}  // namespace fd

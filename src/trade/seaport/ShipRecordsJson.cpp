/*
 * Turns the server's ship lists into records, entry by entry. ReadShips and ReadShipLastOrders
 * both go through ReadEachOrLog, which calls the matching from_json for each element and decides
 * what a failure costs: one entry, or the whole list if it is not an array. nlohmann::json finds
 * from_json overloads by argument-dependent lookup, so they must stay in the namespace of the
 * types they fill.
 */
#include "trade/seaport/ShipRecordsJson.h"

#include <string>
#include <string_view>

#include "core/logging/Logging.h"
#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {
namespace {

// Keeps the order of the entries but not their positions: if the second of three fails, the result
// holds the first and third, at indexes 0 and 1. An empty array gives an empty list. The what text
// goes into the exception and path into the log.
template <typename T>
std::vector<T> ReadEachOrLog(const nlohmann::json& json, const char* what, const char* path, auto&& make) {
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("the ") + what + " are not a list");
    }
    std::vector<T> read;
    for (const nlohmann::json& entry : json) {
        try {
            // If make throws, push_back is not reached, so no half-read entry gets into the
            // result.
            read.push_back(make(entry));
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Network, std::string("[Server] An entry of ") + path +
                                                      " cannot be read and is left out: " + error.what());
        }
    }
    return read;
}

}  // namespace

void from_json(const nlohmann::json& json, ShipRequirements& value) {
    RequireJsonObject(json, "a ship requirement");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "building_id", value.BuildingId);
    ReadMember(json, "building_level", value.BuildingLevel);
    ReadMember(json, "amount", value.Amount);
    ReadMember(json, "on_discovery", value.OnDiscovery);
}

// Fills only what the server sends; the orders panel's fields keep their defaults. Two keys differ
// from their fields: "on_discovery" fills OnDiscoveryReward and "reward" fills Rewards.
void from_json(const nlohmann::json& json, ShipOrder& value) {
    RequireJsonObject(json, "a ship order");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "level_from", value.LevelFrom);
    ReadMember(json, "level_to", value.LevelTo);
    ReadMember(json, "index", value.Index);
    ReadMember(json, "on_discovery", value.OnDiscoveryReward);
    ReadSharedListMember(json, "requirements", value.Requirements);
    ReadSharedListMember(json, "reward", value.Rewards);
}

// The service's state, such as ActiveOrder and ShipTriggered, is not read here and starts at its
// defaults.
void from_json(const nlohmann::json& json, ShipData& value) {
    RequireJsonObject(json, "a ship");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "level_from", value.LevelFrom);
    ReadMember(json, "level_to", value.LevelTo);
    ReadMember(json, "art_id", value.ArtId);
    ReadMember(json, "position", value.Position);
    ReadSharedListMember(json, "orders", value.Orders);
    ReadMember(json, "character_id", value.CharacterId);
    // A missing or null member leaves the optional empty, while [] gives a present but empty list.
    // The mediator shows the ship in both cases.
    if (const auto groups = json.find("condition_groups"); groups != json.end() && !groups->is_null()) {
        std::vector<ConditionGroup> read;
        ReadListMember(json, "condition_groups", read);
        // Assigned only after the whole list is read, so an exception on the way leaves
        // ConditionGroups untouched.
        value.ConditionGroups = std::move(read);
    }
}

void from_json(const nlohmann::json& json, ShipLastOrderData& value) {
    RequireJsonObject(json, "a ship's last order");
    ReadMember(json, "ship_id", value.ShipId);
    ReadMember(json, "index", value.Index);
}

std::vector<std::shared_ptr<ShipData>> ReadShips(const nlohmann::json& json) {
    return ReadEachOrLog<std::shared_ptr<ShipData>>(json, "ships", "/v1/game/ship",
                                                    [](const nlohmann::json& entry) {
                                                        // Each entry gets its own ship; if reading it
                                                        // throws, the partly filled ship is released and
                                                        // left out.
                                                        auto ship = std::make_shared<ShipData>();
                                                        from_json(entry, *ship);
                                                        return ship;
                                                    });
}

// Entries are not merged, so two for the same ship id both stay in the result, in the server's
// order.
std::vector<ShipLastOrderData> ReadShipLastOrders(const nlohmann::json& json) {
    return ReadEachOrLog<ShipLastOrderData>(json, "last ship orders", "/v1/user/ship",
                                            [](const nlohmann::json& entry) {
                                                ShipLastOrderData last;
                                                from_json(entry, last);
                                                return last;
                                            });
}

}  // namespace fd

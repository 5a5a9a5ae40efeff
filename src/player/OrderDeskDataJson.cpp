/*
 * Turns JSON into order desk slots and order history entries. The two list readers build each
 * entry in its own record through the from_json overloads. An exception that leaves an entry's
 * reader costs that entry alone, while an answer that is not an array fails as a whole.
 */
#include "player/OrderDeskDataJson.h"

#include <memory>
#include <string>

#include "core/logging/Logging.h"
#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void from_json(const nlohmann::json& json, OrderScenario& value) {
    RequireJsonObject(json, "an order scenario");
    ReadMember(json, "scenario_id", value.ScenarioID);
    ReadMember(json, "index", value.Index);
}

void from_json(const nlohmann::json& json, OrderReward& value) {
    RequireJsonObject(json, "an order reward");
    ReadMember(json, "id", value.Id);
    ReadSharedListMember(json, "reward", value.Rewards);
}

void from_json(const nlohmann::json& json, OrderRequirement& value) {
    RequireJsonObject(json, "an order requirement");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "scenario_id", value.ScenarioId);
    ReadSharedListMember(json, "requirement", value.Requirement);
    ReadSharedListMember(json, "rewards", value.PossibleRewards);
}

void from_json(const nlohmann::json& json, OrderDeskSlotData& value) {
    RequireJsonObject(json, "an order desk slot");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "level_from", value.LevelFrom);
    ReadMember(json, "level_to", value.LevelTo);
    ReadMember(json, "order_type", value.OrderType);
    ReadMember(json, "cooldown_type", value.CooldownType);
    // The flag tells a present list from an absent or null one, so an empty "on_conditions" list
    // still sets it.
    if (const auto on = json.find("on_conditions"); on != json.end() && !on->is_null()) {
        value.HasConditionsOn = true;
        ReadListMember(json, "on_conditions", value.ConditionsOn);
    }
    ReadListMember(json, "off_conditions", value.ConditionsOff);
    ReadMember(json, "position", value.Position);
    ReadMember(json, "art_id", value.ArtId);
    ReadMember(json, "character_id", value.CharacterId);
    ReadMember(json, "can_skip", value.CanSkip);
    ReadListMember(json, "scenarios", value.Scenarios);
    ReadMember(json, "bss_id", value.Sector);
    // The pools come as an object whose keys are scenario ids and whose values are lists of
    // requirements.
    if (const auto pools = json.find("requirements"); pools != json.end() && !pools->is_null()) {
        if (!pools->is_object()) {
            throw JsonSerializationError(std::string("\"requirements\" is not a JSON object but ") +
                                         pools->type_name());
        }
        // Filled aside and moved in after the loop, so a bad key or list leaves the slot's pools
        // as they were.
        OrderDeskSlotData::RequirementPools read;
        for (const auto& [key, list] : pools->items()) {
            std::size_t used = 0;
            int scenario = 0;
            try {
                // std::stoi stops at the first character that does not fit and reports how many it
                // used. "12" uses 2 of 2 and passes, while "12a" also yields 12 but uses 2 of 3
                // and is rejected below. An empty key, plain text or a number beyond int throws,
                // and the handler's zero leads to the same rejection.
                scenario = std::stoi(key, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != key.size()) {
                throw JsonSerializationError("the requirement pool key \"" + key + "\" is no scenario id");
            }
            // The list reader looks its list up by member name, so the bare list is wrapped in an
            // object with the single member "list".
            nlohmann::json holder = {{"list", list}};
            std::vector<std::shared_ptr<OrderRequirement>> pool;
            ReadSharedListMember(holder, "list", pool);
            // Keys that parse to the same number, such as "7" and "07", share one pool, and the
            // one read later replaces the other.
            read[scenario] = std::move(pool);
        }
        value.Requirements = std::move(read);
    }
}

void from_json(const nlohmann::json& json, OrderStatusData& value) {
    RequireJsonObject(json, "an order history entry");
    ReadMember(json, "order_id", value.Id);
    ReadMember(json, "order_index", value.Index);
    ReadMember(json, "order_requirement_id", value.RequirementId);
    ReadMember(json, "order_reward_id", value.RewardId);
    ReadMember(json, "status", value.Status);
    ReadMember(json, "total_count", value.TotalCount);
}

std::vector<OrderDeskSlotData> ReadOrderDeskSlots(const nlohmann::json& json, const char* path) {
    if (!json.is_array()) {
        throw JsonSerializationError("the order desk slots are not a list");
    }
    std::vector<OrderDeskSlotData> slots;
    for (const nlohmann::json& entry : json) {
        try {
            // A new record for each entry, so a member missing here gets its default and not the
            // previous slot's value. It joins the list only after a complete read.
            OrderDeskSlotData slot;
            from_json(entry, slot);
            slots.push_back(std::move(slot));
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Network, std::string("[Server] An order desk slot of ") + path +
                                                      " cannot be read and is left out: " + error.what());
        }
    }
    return slots;
}

std::vector<OrderStatusData> ReadOrderHistory(const nlohmann::json& json) {
    if (!json.is_array()) {
        throw JsonSerializationError("the order history is not a list");
    }
    std::vector<OrderStatusData> history;
    for (const nlohmann::json& entry : json) {
        // The try sits inside the loop: of three entries with a bad second one, the first and
        // third are returned in their order.
        try {
            OrderStatusData status;
            from_json(entry, status);
            history.push_back(status);
        } catch (const std::exception& error) {
            FD_LOG_ERROR(
                LoggingChannel::Network,
                std::string("[Server] An entry of /v1/user/orders cannot be read and is left out: ") +
                    error.what());
        }
    }
    return history;
}

}  // namespace fd

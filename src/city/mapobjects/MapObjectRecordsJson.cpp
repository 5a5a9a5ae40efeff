/*
 * Fills the map object records from their JSON, with one reader per record type. Each reader first
 * insists on a JSON object, naming the record in words, and then copies member by member into the
 * record it was given. Nested lists go through FindArray and then through the reader of the
 * element type, so an element that cannot be read ends the read of the whole record.
 */
#include "city/mapobjects/MapObjectRecordsJson.h"

#include <memory>
#include <string>

#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {
namespace {

// The array under `key`, or null when it is absent or null; anything else than an array fails.
const nlohmann::json* FindArray(const nlohmann::json& json, const char* key) {
    // The pointer handed back leads into `json` itself, so it serves only while that document
    // lives unchanged.
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) {
        return nullptr;
    }
    if (!found->is_array()) {
        throw JsonSerializationError(std::string("\"") + key + "\" is no array but a JSON " +
                                     found->type_name());
    }
    return &*found;
}

}  // namespace

void from_json(const nlohmann::json& json, ExperienceData& value) {
    RequireJsonObject(json, "an experience entry");
    ReadMember(json, "source_id", value.SourceId);
    ReadMember(json, "source_name", value.SourceName);
    ReadMember(json, "value", value.Value);
}

void from_json(const nlohmann::json& json, MergeRewardData::Reward& value) {
    RequireJsonObject(json, "a merge reward");
    ReadMember(json, "type", value.Type);
    ReadMember(json, "id", value.Id);
    ReadMember(json, "amount", value.Amount);
    ReadMember(json, "level", value.Level);
}

void from_json(const nlohmann::json& json, MergeRewardData& value) {
    RequireJsonObject(json, "a merge reward entry");
    ReadMember(json, "id", value.Id);
    if (const nlohmann::json* rewards = FindArray(json, "reward")) {
        // The old rewards go only once a list is there: a missing "reward" leaves them, while []
        // empties them. An item that fails throws with the items before it already added.
        value.Rewards.clear();
        for (const nlohmann::json& item : *rewards) {
            MergeRewardData::Reward reward;
            from_json(item, reward);
            value.Rewards.push_back(reward);
        }
    }
}

void from_json(const nlohmann::json& json, ArtLevelData& value) {
    RequireJsonObject(json, "an art level");
    ReadMember(json, "id", value.ArtId);
    ReadMember(json, "level", value.ArtLevel);
}

void from_json(const nlohmann::json& json, SplitConfig& value) {
    RequireJsonObject(json, "a split configuration");
    ReadMember(json, "object_type", value.SplitObjectType);
    ReadMember(json, "object_id", value.SplitObjectId);
    if (const nlohmann::json* prices = FindArray(json, "price")) {
        value.SplitPrices.clear();
        for (const nlohmann::json& item : *prices) {
            // The list holds its prices by shared pointer, so each item gets a record of its own,
            // added only after it was read in full.
            auto price = std::make_shared<WorthData>();
            from_json(item, *price);
            value.SplitPrices.push_back(std::move(price));
        }
    }
}

void from_json(const nlohmann::json& json, UsedReward& value) {
    RequireJsonObject(json, "a used reward");
    ReadMember(json, "reward_id", value.RewardId);
    ReadMember(json, "building_level", value.Level);
    ReadMember(json, "building_id", value.Id);
    ReadMember(json, "bss_id", value.SectorId);
    ReadMember(json, "claimed", value.Claimed);
    ReadMember(json, "x", value.X);
    ReadMember(json, "y", value.Y);
}

}  // namespace fd

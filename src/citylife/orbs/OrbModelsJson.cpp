/*
 * Reads the orb answers from JSON into the orb models. The three answer readers pass their array
 * to ReadEntries, which calls the reader of the entry type, and that in turn reads nested parts
 * such as points. An error inside an entry costs only that entry, which is named in LeftOut, while
 * an answer that is not an array fails as a whole.
 */
#include "citylife/orbs/OrbModelsJson.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "citylife/orbs/OrbModels.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

namespace {

engine::Vector3 ReadPoint(const nlohmann::json& json) {
    RequireJsonObject(json, "an orb point");
    engine::Vector3 point;
    ReadMember(json, "x", point.x);
    ReadMember(json, "y", point.y);
    ReadMember(json, "z", point.z);
    return point;
}

void ReadPoints(const nlohmann::json& json, const char* key, std::vector<engine::Vector3>& points) {
    const nlohmann::json* found = FindSetMember(json, key);
    // An unset member leaves the points as they were, while one of the wrong type throws, which
    // drops the whole orb when it is read as part of an answer.
    if (found == nullptr) {
        return;
    }
    if (!found->is_array()) {
        throw JsonSerializationError(std::string("\"") + key + "\" is not a JSON array");
    }
    for (const nlohmann::json& entry : *found) {
        points.push_back(ReadPoint(entry));
    }
}

std::string NameOf(const char* what, const nlohmann::json& list, std::size_t index, const char* key) {
    std::string name = std::string(what) + " " + std::to_string(index);
    // The key is checked first because indexing a const JSON object with a missing key is not
    // allowed. The index counts from 0, so the third entry with id 14 becomes "orb list 2 (id
    // 14)".
    if (list[index].is_object() && list[index].contains(key)) {
        name += " (id " + list[index][key].dump() + ")";
    }
    return name;
}

// Reads every entry of `json` (an array) with `read`; one that throws is left out, named.
template <typename T, typename Check>
void ReadEntries(const nlohmann::json& json, const char* what, const char* idKey,
                 std::vector<std::shared_ptr<T>>& into, std::vector<std::string>& leftOut, Check check) {
    // This check stands outside the try block, so its error reaches the caller instead of becoming
    // a LeftOut line.
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("the ") + what + "s are not a JSON array but " +
                                     json.type_name());
    }
    for (std::size_t index = 0; index < json.size(); ++index) {
        try {
            // Each entry gets a fresh object that is stored only after reading and checking
            // succeed, so a half-read one is never kept. For OrbsBatch the shared_ptr is also what
            // makes shared_from_this work in CollectOrbsForLevel.
            auto value = std::make_shared<T>();
            from_json(json[index], *value);
            check(json[index], *value);
            into.push_back(std::move(value));
        } catch (const std::exception& error) {
            leftOut.push_back(NameOf(what, json, index, idKey) + " is left out: " + error.what());
        }
    }
}

}  // namespace

void from_json(const nlohmann::json& json, ItemData& value) {
    RequireJsonObject(json, "an orb item");
    ReadMember(json, "building_id", value.BuildingId);
    ReadMember(json, "level", value.Level);
    ReadMember(json, "level_from", value.LevelRewardUnlockedFrom);
    ReadMember(json, "level_to", value.LevelRewardUnlockedTo);
    ReadMember(json, "on_discovery", value.OnDiscovery);
}

void from_json(const nlohmann::json& json, ItemPack& value) {
    RequireJsonObject(json, "an orb pack");
    ReadMember(json, "id", value.PackID);
    ReadListMember(json, "items", value.Items);
}

void from_json(const nlohmann::json& json, Points& value) {
    RequireJsonObject(json, "orb points");
    ReadPoints(json, "SpawnPointsStringID", value.SpawnPointsStringID);
    ReadPoints(json, "DestinyPointsStringID", value.DestinyPointsStringID);
}

// ParentOrbsList and ReferenceId are not part of the JSON and keep their defaults here.
void from_json(const nlohmann::json& json, OrbReward& value) {
    RequireJsonObject(json, "an orb reward");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "is_collected", value.IsCollectedInt);
    ReadListMember(json, "reward", value.Reward);
    ReadMember(json, "by_discovery", value.ByDiscovery);
}

void from_json(const nlohmann::json& json, OrbSubList& value) {
    RequireJsonObject(json, "an orb sub-list");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "level_min", value.LevelMin);
    ReadMember(json, "level_max", value.LevelMax);
    ReadListMember(json, "rewards", value.Rewards);
}

// Service is not read and stays null on a new list; until it is set,
// TryResetListsOfCollectedRewards works with -1 as the last issued id.
void from_json(const nlohmann::json& json, OrbsList& value) {
    RequireJsonObject(json, "an orb list");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "art_id", value.ArtId);
    ReadMember(json, "speed", value.Speed);
    ReadMember(json, "bss_id", value.BssId);
    ReadListMember(json, "sub_lists", value.SubLists);
}

void from_json(const nlohmann::json& json, OrbsBatch& value) {
    RequireJsonObject(json, "an orb batch");
    ReadMember(json, "id", value.Id);
    ReadListMember(json, "lists", value.Lists);
}

// ListId, LocalID and PossibleOrbRewards are not read, so a new orb keeps -1, 0 and null for them.
void from_json(const nlohmann::json& json, OrbData& value) {
    RequireJsonObject(json, "an orb");
    ReadMember(json, "orb_id", value.OrbID);
    ReadMember(json, "art_id", value.ArtID);
    if (const nlohmann::json* points = FindSetMember(json, "points")) {
        // The points are read into a local first, so a failure halfway leaves value.Points
        // unchanged.
        fd::Points read;
        from_json(*points, read);
        value.Points = std::move(read);
    }
    ReadMember(json, "speed", value.Speed);
    ReadListMember(json, "packs", value.Packs);
    ReadMember(json, "batch_id", value.BatchId);
}

void from_json(const nlohmann::json& json, OrbBatchesAnswer& value) {
    // ReadEntries only appends, so without this a reused answer would mix old entries with new
    // ones. If the JSON is then refused, the answer stays empty.
    value = {};
    ReadEntries(json, "orb batch", "id", value.Batches, value.LeftOut,
                [](const nlohmann::json& /*entry*/, const OrbsBatch& /*batch*/) {});
}

void from_json(const nlohmann::json& json, OrbListsAnswer& value) {
    value = {};
    ReadEntries(json, "orb list", "id", value.Lists, value.LeftOut,
                [](const nlohmann::json& /*entry*/, const OrbsList& list) {
                    // Throwing here makes ReadEntries treat an otherwise readable list like an
                    // unreadable one: it is left out with a line of its own, and the lists after
                    // it are still read.
                    if (list.SubLists.empty()) {
                        throw JsonSerializationError("it has no sub-lists");
                    }
                });
}

void from_json(const nlohmann::json& json, OrbDataAnswer& value) {
    // The order of Orbs follows the array, but an entry left out closes the gap, so a position in
    // Orbs need not equal the index named in LeftOut.
    value = {};
    ReadEntries(json, "orb", "orb_id", value.Orbs, value.LeftOut,
                [](const nlohmann::json& /*entry*/, const OrbData& /*orb*/) {});
}

}  // namespace fd

/*
 * Produces the building rewards of group entries and reads reward pools from JSON. A group entry
 * stores only a building, a level and a count range; its list is built on request, with the count
 * either drawn from a random source or taken as the maximum. Pool entries are read together with
 * their nested rewards and groups.
 */
#include "player/SelectRewardData.h"

#include <algorithm>
#include <utility>

#include "data/serialization/ValueReadersJson.h"
#include "platform/random/Random.h"
#include "player/IRewardRandomSource.h"
#include "player/SelectRewardDataJson.h"
#include "vocabulary/RewardsJson.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

// Makes `count` separate reward objects of amount 1 instead of one object with the whole amount,
// so each can be changed without touching the others. A count of 3 gives three entries.
PoolRewardList BuildingRewards(int count, int buildingId, int level) {
    auto list = std::make_shared<std::vector<std::shared_ptr<WorthData>>>();
    // A negative count cast to size_t would become a huge size and make reserve throw, hence the
    // clamp; the loop then adds nothing and the list is empty, never null.
    list->reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        list->push_back(std::make_shared<WorthData>(WorthType::Building, buildingId, 1, level));
    }
    return list;
}

}  // namespace

int EngineRewardRandomSource::Range(int minInclusive, int maxExclusive) {
    return random::Random::Range(minInclusive, maxExclusive);
}

PoolRewardList SelectGroupData::DrawRewardCollectable(IRewardRandomSource& random) {
    // Range's upper bound is exclusive; MaxRange + 1 cannot overflow for the ranges kept (the
    // service drops entries whose MinRange lies above MaxRange).
    const int count = MaxRange < MinRange ? 0 : random.Range(MinRange, MaxRange + 1);
    // With MinRange 2 and MaxRange 4 the call is Range(2, 5), so the list holds 2, 3 or 4
    // buildings.
    return BuildingRewards(count, BuildingId, Level);
}

PoolRewardList SelectGroupData::MaxRewardCollectable() const {
    return BuildingRewards(MaxRange, BuildingId, Level);
}

void from_json(const nlohmann::json& json, SelectGroupData& value) {
    RequireJsonObject(json, "a reward group entry");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "building_id", value.BuildingId);
    ReadMember(json, "building_level", value.Level);
    ReadMember(json, "level_from", value.LevelRewardUnlockedFrom);
    ReadMember(json, "level_to", value.LevelRewardUnlockedTo);
    ReadMember(json, "group_id", value.GroupId);
    ReadMember(json, "weight", value.Weight);
    ReadMember(json, "on_discovery", value.OnDiscovery);
    ReadMember(json, "min_range", value.MinRange);
    ReadMember(json, "max_range", value.MaxRange);
}

void from_json(const nlohmann::json& json, SelectRewardData& value) {
    RequireJsonObject(json, "a reward pool entry");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "weight", value.Weight);
    ReadMember(json, "building_id", value.BuildingId);
    ReadMember(json, "player_level_from", value.PlayerLevelFrom);
    ReadMember(json, "player_level_to", value.PlayerLevelTo);
    ReadMember(json, "level", value.BuildingLevel);
    ReadMember(json, "reward_type", value.RewardType);
    // A missing or null "reward" leaves the current list alone, while an empty array empties it.
    if (const auto rewards = json.find("reward"); rewards != json.end() && !rewards->is_null()) {
        if (!rewards->is_array()) {
            throw JsonSerializationError(std::string("\"reward\" is not a JSON array but ") +
                                         rewards->type_name());
        }
        // A list held by nobody else is refilled; a shared one is replaced, never changed.
        if (value.RewardCollectable == nullptr || value.RewardCollectable.use_count() != 1) {
            value.RewardCollectable = std::make_shared<std::vector<std::shared_ptr<WorthData>>>();
        }
        std::vector<std::shared_ptr<WorthData>>& list = *value.RewardCollectable;
        list.clear();
        list.reserve(rewards->size());
        for (const nlohmann::json& item : *rewards) {
            auto worth = std::make_shared<WorthData>();
            from_json(item, *worth);
            list.push_back(std::move(worth));
        }
    }
    if (const auto groups = json.find("building_reward"); groups != json.end() && !groups->is_null()) {
        if (!groups->is_array()) {
            throw JsonSerializationError(std::string("\"building_reward\" is not a JSON array but ") +
                                         groups->type_name());
        }
        // The groups are collected in a local list and moved in at the end, so an entry that fails
        // to convert leaves the previous RewardGroups untouched.
        std::vector<std::shared_ptr<SelectGroupData>> read;
        read.reserve(groups->size());
        for (const nlohmann::json& item : *groups) {
            auto group = std::make_shared<SelectGroupData>();
            from_json(item, *group);
            read.push_back(std::move(group));
        }
        value.RewardGroups = std::move(read);
    }
}

}  // namespace fd

/*
 * Fills the live event records from the server's JSON through from_json overloads that nlohmann
 * finds by argument type. Reading runs from the event down to its days, their rewards and the
 * building stages. Plain members go through ReadMember, while optional ones go through
 * detail::ReadPresent, which keeps "absent" apart from "present but empty". Nothing here judges
 * whether an event is usable; IsValidEventData does that on the finished record.
 */
#pragma once

// JSON forms of the live event records. Only .cpp files include this header. A missing or null
// member keeps its default; a list or record that is missing or null stays absent.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "data/serialization/ValueReadersJson.h"
#include "store/BaseEventData.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

namespace detail {

template <typename T>
void ReadPresent(const nlohmann::json& object, std::string_view key, std::optional<T>& member) {
    // An absent or null member leaves the optional as it was, while an empty array still sets it.
    // The difference counts for the building stages: IsValidEventData refuses an absent list but
    // accepts an empty one.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    member.emplace();
    ReadValue(*it, *member);
}

}  // namespace detail

// Day and IsPremium have no key here and keep their defaults until the event panel sets them.
inline void from_json(const nlohmann::json& json, RewardInfo& value) {
    ReadMember(json, "is_collected", value.IsClaimed);
    ReadMember(json, "reward_id", value.RewardId);
    ReadMember(json, "ui_type", value.UiType);
    ReadMember(json, "amount", value.Amount);
    ReadMember(json, "loot_box_type", value.LootBoxType);
    detail::ReadPresent(json, "reward", value.Rewards);
}

inline void from_json(const nlohmann::json& json, DailyRewardInfo& value) {
    detail::ReadPresent(json, "common", value.CommonRewards);
    detail::ReadPresent(json, "premium", value.PremiumRewards);
}

inline void from_json(const nlohmann::json& json, BuildingStageInfo& value) {
    ReadMember(json, "is_completed", value.IsCompleted);
    ReadMember(json, "is_claimed", value.IsClaimed);
}

inline void from_json(const nlohmann::json& json, BaseEventData& value) {
    ReadMember(json, "name", value.EventName);
    ReadMember(json, "current_day", value.CurrentEventDay);
    ReadMember(json, "unlock_level", value.UnlockLevel);
    ReadMember(json, "building_stage_id", value.BuildingStageId);
    ReadMember(json, "main_building_id", value.MainBuildingId);
    ReadMember(json, "start_date", value.StartDate);
    ReadMember(json, "finish_date", value.FinishDate);
    ReadMember(json, "date_after_end", value.AfterEndDate);
    ReadMember(json, "show_end_only_once", value.ShowPurchasePopupOnce);
    if (const auto days = json.find("daily_reward"); days != json.end() && !days->is_null()) {
        auto& list = value.DailyRewards.emplace();
        for (const nlohmann::json& day : *days) {
            // A null day keeps its place as an empty entry, because entry i stands for day i + 1.
            // With a null second day, the third still lands at index 2; skipping the null would
            // move it to day 2.
            if (day.is_null()) {
                list.emplace_back();
            } else {
                list.emplace_back(day.get<DailyRewardInfo>());
            }
        }
    }
    detail::ReadPresent(json, "building_stage", value.BuildingStages);
}

}  // namespace fd

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vocabulary/WorthData.h"

namespace fd {

// One daily reward of the live event.
struct RewardInfo {
    bool IsClaimed = false;
    // The server's id of the reward, sent when claiming it.
    int RewardId = 0;
    // Index of the reward's picture among the event reward sprites.
    int UiType = 0;
    // The number shown on the reward.
    int Amount = 0;
    int LootBoxType = 0;
    // Absent when the answer had no list.
    std::optional<std::vector<WorthData>> Rewards;
    // Set by the event panel: the day (from 1) and whether it is the premium reward.
    int Day = 0;
    bool IsPremium = false;
};

// The free and the season-pass reward of one event day.
struct DailyRewardInfo {
    std::optional<RewardInfo> CommonRewards;
    std::optional<RewardInfo> PremiumRewards;
};

// The building stage of one event day.
struct BuildingStageInfo {
    bool IsCompleted = false;
    bool IsClaimed = false;
    // Set by the event panel: the day (from 1), also the stage's id on the server.
    int Day = 0;
};

// The live event as the game server describes it. Entry i of DailyRewards and BuildingStages
// belongs to day i + 1. Dates are Unix seconds (UTC).
struct BaseEventData {
    std::string EventName;
    int CurrentEventDay = 0;
    int UnlockLevel = 0;
    int BuildingStageId = 0;
    int MainBuildingId = 0;
    std::int64_t StartDate = 0;
    std::int64_t FinishDate = 0;
    std::int64_t AfterEndDate = 0;
    bool ShowPurchasePopupOnce = false;
    std::optional<std::vector<std::optional<DailyRewardInfo>>> DailyRewards;
    std::optional<std::vector<BuildingStageInfo>> BuildingStages;
};

// A reward the client can show and claim: non-zero picture, amount and id, and a non-empty list
// of items each with a kind and a non-zero amount.
inline bool IsValidRewardInfo(const std::optional<RewardInfo>& reward) {
    if (!reward || reward->UiType == 0 || reward->Amount == 0 || reward->RewardId == 0 || !reward->Rewards ||
        reward->Rewards->empty()) {
        return false;
    }
    for (const WorthData& item : *reward->Rewards) {
        if (item.Type == WorthType::None || item.Amount == 0) {
            return false;
        }
    }
    return true;
}

// An event the client can run: its dates, stage set, name and main building are set, both lists
// are present and every day has a valid free and premium reward (the stages are not looked into).
inline bool IsValidEventData(const BaseEventData* data) {
    if (data == nullptr || data->FinishDate == 0 || data->BuildingStageId == 0 || data->StartDate == 0 ||
        data->EventName.empty() || data->MainBuildingId == 0 || !data->DailyRewards ||
        !data->BuildingStages) {
        return false;
    }
    for (const std::optional<DailyRewardInfo>& day : *data->DailyRewards) {
        if (!day || !IsValidRewardInfo(day->CommonRewards) || !IsValidRewardInfo(day->PremiumRewards)) {
            return false;
        }
    }
    return true;
}

}  // namespace fd

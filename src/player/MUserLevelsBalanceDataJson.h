#pragma once

// JSON form of the level table. Only .cpp files include this header. The table and each level are
// JSON objects; a missing or null member keeps its default; a member of the wrong kind, or a number
// outside the range of its field, is a conversion error. Awards are read through the award converter, which
// leaves out the records that make no award.

#include <nlohmann/json.hpp>

#include "core/types/CoreTypesJson.h"
#include "data/serialization/AwardActionsConverter.h"
#include "data/serialization/ValueReadersJson.h"
#include "player/MUserLevelsBalanceData.h"

namespace fd {

inline void Read(const nlohmann::json& json, UserLevel& value, ConversionContext& context) {
    RequireObjectFor(json, "UserLevel");
    ReadMember(json, "id", value.ID);
    ReadMember(json, "experience", value.Experience);
    ReadMember(json, "gift_box_type", value.GiftBoxType);
    if (const auto awards = json.find("award_actions"); awards != json.end()) {
        AwardActionsConverter::ReadList(*awards, value.awards, context);
    }
}

inline void Read(const nlohmann::json& json, MUserLevelsBalanceData& value, ConversionContext& context) {
    RequireObjectFor(json, "MUserLevelsBalanceData");
    std::vector<UserLevel> levels = value.Levels();
    int levelToOpenHappiness = value.LevelToOpenHappiness();
    ReadMember(json, "levels", levels, context);
    ReadMember(json, "config", levelToOpenHappiness);
    std::string hash = value.DataHash();
    value = MUserLevelsBalanceData(std::move(levels), levelToOpenHappiness);
    value.DataHash(std::move(hash));
}

}  // namespace fd

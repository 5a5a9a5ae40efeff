#pragma once

// JSON form of the level table. Only .cpp files include this header. A missing or null member
// keeps its default; a member of the wrong kind is a conversion error.

#include <nlohmann/json.hpp>

#include "core/types/CoreTypesJson.h"
#include "player/MUserLevelsBalanceData.h"

namespace fd {

inline void from_json(const nlohmann::json& json, UserLevel& value) {
    if (const auto found = json.find("id"); found != json.end() && !found->is_null()) {
        found->get_to(value.ID);
    }
    if (const auto found = json.find("experience"); found != json.end() && !found->is_null()) {
        found->get_to(value.Experience);
    }
    if (const auto found = json.find("gift_box_type"); found != json.end() && !found->is_null()) {
        found->get_to(value.GiftBoxType);
    }
}

inline void from_json(const nlohmann::json& json, MUserLevelsBalanceData& value) {
    std::vector<UserLevel> levels = value.Levels();
    int levelToOpenHappiness = value.LevelToOpenHappiness();
    if (const auto found = json.find("levels"); found != json.end() && !found->is_null()) {
        found->get_to(levels);
    }
    if (const auto found = json.find("config"); found != json.end() && !found->is_null()) {
        found->get_to(levelToOpenHappiness);
    }
    std::string hash = std::move(value.DataHash);
    value = MUserLevelsBalanceData(std::move(levels), levelToOpenHappiness);
    value.DataHash = std::move(hash);
}

}  // namespace fd

#pragma once

// JSON form of the maintenance notice. Only .cpp files include this header. Missing or null
// members keep their defaults; reward entries that are no objects are skipped.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/serialization/JsonNumbers.h"
#include "vocabulary/MaintenanceData.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

inline void from_json(const nlohmann::json& json, MaintenanceData& value) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a maintenance notice must be an object", &json);
    }
    const auto readText = [&json](const char* key, std::string& target) {
        const auto found = json.find(key);
        if (found != json.end() && found->is_string()) {
            target = found->get<std::string>();
        }
    };
    if (const auto id = json.find("id"); id != json.end() && id->is_number_integer()) {
        value.Id = serialization::IntegerAs<int>(*id).value_or(0);
    }
    readText("action", value.Action);
    readText("title", value.Title);
    readText("text", value.Message);
    if (const auto rewards = json.find("data"); rewards != json.end() && rewards->is_array()) {
        for (const auto& item : *rewards) {
            if (item.is_object()) {
                auto worth = std::make_shared<WorthData>();
                from_json(item, *worth);
                value.Reward.push_back(std::move(worth));
            }
        }
    }
}

}  // namespace fd

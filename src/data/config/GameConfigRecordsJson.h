#pragma once

// Readers of the game configuration's records. Only .cpp files include this header. Every number
// is read with its range checked; a list member must be a JSON array (null or absent is empty).

#include <nlohmann/json.hpp>

#include "contracts/data/TimerConfig.h"
#include "data/config/GameConfigRecords.h"
#include "data/tutorial/TutorialDataJson.h"

namespace fd {

void from_json(const nlohmann::json& json, TimerConfig& value);
void from_json(const nlohmann::json& json, FoodSupplyProduct& value);
void from_json(const nlohmann::json& json, FoodSupplyConfig& value);
void from_json(const nlohmann::json& json, SoukTopSlot& value);
void from_json(const nlohmann::json& json, TradeLineUnlockSlotPrice& value);
void from_json(const nlohmann::json& json, BazaarChances& value);
void from_json(const nlohmann::json& json, SoukConfig& value);
void from_json(const nlohmann::json& json, ProductionBoostConfig& value);
void from_json(const nlohmann::json& json, BoostRange& value);

}  // namespace fd

#pragma once

// The JSON readers of the bazaar's offers (the answer of every souk request). A member that is
// null or absent keeps its default; a member of the wrong kind fails the read of its record. Only
// .cpp files include this header.

#include <memory>
#include <nlohmann/json.hpp>

#include "city/mapobjects/TradeRecords.h"

namespace fd {

void from_json(const nlohmann::json& json, SoukTopTradeline& value);
// A product key that is no integer is logged and that product left out.
void from_json(const nlohmann::json& json, SoukBottomOffer& value);
void from_json(const nlohmann::json& json, BazaarLootBoxReward& value);
void from_json(const nlohmann::json& json, BazaarLootBox& value);
void from_json(const nlohmann::json& json, SoukData& value);

// The offers of a souk answer; null for a "null" answer. Throws on an answer of the wrong shape.
std::shared_ptr<SoukData> ReadSoukData(const nlohmann::json& json);

}  // namespace fd

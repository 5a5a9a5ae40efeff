#pragma once

// The JSON form of the gift bubbles. Only .cpp files include this header.

#include <nlohmann/json_fwd.hpp>

namespace fd {

struct BubbleBuildingData;
struct BubbleData;
struct BubbleDatasAnswer;

// "building_id", "building_level", "bss_id".
void from_json(const nlohmann::json& json, BubbleBuildingData& value);
// "id", "bss_id", "art_id", "buildings", "live_time", "bubble_state" (0 or 1; another value
// fails), "buy_price"; all but "id" may be absent.
void from_json(const nlohmann::json& json, BubbleData& value);
// A JSON array (anything else fails); an entry that cannot be read is left out, named.
void from_json(const nlohmann::json& json, BubbleDatasAnswer& value);

}  // namespace fd

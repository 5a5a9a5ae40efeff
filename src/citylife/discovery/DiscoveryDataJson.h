#pragma once

// The JSON form of the discovery answer. Only .cpp files include this header.

#include <nlohmann/json_fwd.hpp>

namespace fd {

struct DiscoveryAnswer;
struct DiscoveryData;

// An object with "building_id", "level" and "status" (0 to 2; another value fails).
void from_json(const nlohmann::json& json, DiscoveryData& value);
// A JSON array (anything else fails); an entry that cannot be read is left out, named.
void from_json(const nlohmann::json& json, DiscoveryAnswer& value);

}  // namespace fd

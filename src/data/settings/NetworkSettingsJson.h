#pragma once

// JSON forms of the network settings. Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "vocabulary/NetworkSettings.h"
#include "vocabulary/ServerSettings.h"

namespace fd {

// "name", "url", "asset_bundles_url"; absent or null members stay empty.
void to_json(nlohmann::json& json, const ServerSettings& value);
void from_json(const nlohmann::json& json, ServerSettings& value);

// The stored fields, under their stored names.
void to_json(nlohmann::json& json, const PingSettings& value);
void from_json(const nlohmann::json& json, PingSettings& value);
void to_json(nlohmann::json& json, const NetworkSettings& value);
void from_json(const nlohmann::json& json, NetworkSettings& value);

}  // namespace fd

#pragma once

// The JSON readers of the language data. A member that is null or absent keeps its default; a
// member of the wrong kind fails the read. Only .cpp files include this header.

#include <nlohmann/json.hpp>

#include "data/localization/LanguageData.h"

namespace fd {

void from_json(const nlohmann::json& json, LanguageObject& value);
void from_json(const nlohmann::json& json, LanguageData& value);

}  // namespace fd

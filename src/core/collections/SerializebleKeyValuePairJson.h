#pragma once

// JSON form of SerializebleKeyValuePair: {"attribute_name": text, "value": text}.
// Reading is lenient with what the server writes as a value: a number or a boolean becomes its
// JSON text, an absent member or null the empty text; an object or array (or a name that is not
// text) raises fd::BadInputError.

#include <nlohmann/json_fwd.hpp>

#include "vocabulary/SerializebleKeyValuePair.h"

namespace fd {

void to_json(nlohmann::json& json, const SerializebleKeyValuePair& pair);
void from_json(const nlohmann::json& json, SerializebleKeyValuePair& pair);

}  // namespace fd

#pragma once

// The JSON form of the prompts' answer. Only .cpp files include this header.

#include <nlohmann/json_fwd.hpp>

namespace fd {

struct PromptsAnswer;

// Reads the answer of "/v1/user/prompt", a JSON array of prompts. An answer that is no array fails;
// an entry that is no object, lacks "id" or holds a value outside its enumeration is left out with
// a line naming it, as is a tip without targets (only the tip: its prompt stays).
void from_json(const nlohmann::json& json, PromptsAnswer& value);

}  // namespace fd

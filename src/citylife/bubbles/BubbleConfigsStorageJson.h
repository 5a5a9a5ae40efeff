#pragma once

// The JSON form of the bubble looks. Only .cpp files include this header.

#include <nlohmann/json_fwd.hpp>

namespace fd {

class BubbleConfigsStorage;

// "Configs": rows of "ArtId" and "BubbleRef" (both text); a row without either fails.
void from_json(const nlohmann::json& json, BubbleConfigsStorage& storage);

}  // namespace fd

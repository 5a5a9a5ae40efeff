#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace fd {

class IAwardAction;

// An achievement answer handed over as its JSON (the achievement records that the achievement
// models read); none for JSON null.
using QuestJson = std::shared_ptr<const nlohmann::json>;

// The award actions of a claim answer; none when the answer is empty, JSON null or no list.
using AwardActionList = std::optional<std::vector<std::shared_ptr<IAwardAction>>>;

}  // namespace fd

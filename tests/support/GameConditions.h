#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::testing {

// A server answer that carries a list of conditions ("conditions"), as quest and achievement
// records do.
struct ConditionList {
    std::vector<std::shared_ptr<ICondition>> conditions;
};

// Reads the list from the answer's "conditions".
void Read(const nlohmann::json& json, ConditionList& value, ConversionContext& context);

// The condition records read by the game's serializer, on its worker, through the game's context;
// empty (with a test failure) when the answer does not arrive.
std::vector<std::shared_ptr<ICondition>> ReadConditions(WholeGame& game, const nlohmann::json& records);

}  // namespace fd::testing

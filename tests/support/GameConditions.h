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

inline void Read(const nlohmann::json& json, ConditionList& value, ConversionContext& context) {
    ConditionConverter::ReadList(json.at("conditions"), value.conditions, context);
}

// The condition records read by the game's serializer, on its worker, through the game's context;
// empty (with a test failure) when the answer does not arrive.
inline std::vector<std::shared_ptr<ICondition>> ReadConditions(WholeGame& game,
                                                               const nlohmann::json& records) {
    std::optional<ConditionList> read;
    game.Get<IStringSerializer>()->DeserializeAsync<ConditionList>(
        nlohmann::json{{"conditions", records}}.dump(),
        [&](ConditionList value) { read.emplace(std::move(value)); });
    EXPECT_TRUE(game.RunUntil([&] { return read.has_value(); }));
    return read.has_value() ? read->conditions : std::vector<std::shared_ptr<ICondition>>{};
}

}  // namespace fd::testing

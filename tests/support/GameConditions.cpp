#include "support/GameConditions.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"

namespace fd::testing {

void Read(const nlohmann::json& json, ConditionList& value, ConversionContext& context) {
    ConditionConverter::ReadList(json.at("conditions"), value.conditions, context);
}

std::vector<std::shared_ptr<ICondition>> ReadConditions(WholeGame& game, const nlohmann::json& records) {
    std::optional<ConditionList> read;
    game.Get<IStringSerializer>()->DeserializeAsync<ConditionList>(
        nlohmann::json{{"conditions", records}}.dump(),
        [&](ConditionList value) { read.emplace(std::move(value)); });
    EXPECT_TRUE(game.RunUntil([&] { return read.has_value(); }));
    return read.has_value() ? read->conditions : std::vector<std::shared_ptr<ICondition>>{};
}

}  // namespace fd::testing

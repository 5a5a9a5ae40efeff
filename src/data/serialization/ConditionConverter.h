#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"
#include "data/serialization/JsonCreationConverter.h"

namespace fd {

// Reads members declared as ICondition by the kind in "condition_type": the conversion's model
// factory (the game context) makes the class bound to the kind's interface (ConditionKinds.h),
// which is then filled from the same object. A missing "condition_type" fails the conversion with
// "Condition type is absent in <record>", and so does one that is not an integer. A value that
// names no kind, or a kind this game has no class for, logs the unknown-condition warning and
// makes an UnknownCondition, so one such record never costs the rest of the answer.
class ConditionConverter final : public JsonCreationConverter<ICondition> {
public:
    static constexpr const char* kKindKey = "condition_type";

    // The kinds' interfaces, as types that members may be declared as.
    void RegisterRelations(TypeRelations& relations) const override;

    std::string Name() const override { return "ConditionConverter"; }

    // Reads a JSON list of condition records into `conditions`, leaving out JSON nulls. A JSON null
    // leaves `conditions` as it is; anything but a list fails, as does any record that fails.
    static void ReadList(const nlohmann::json& json, std::vector<std::shared_ptr<ICondition>>& conditions,
                         ConversionContext& context);

protected:
    std::shared_ptr<ICondition> Create(std::type_index declared, const nlohmann::json& json,
                                       ConversionContext& context) const override;
};

}  // namespace fd

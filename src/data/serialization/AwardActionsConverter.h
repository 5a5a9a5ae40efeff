#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/quests/awards/IAwardAction.h"
#include "data/serialization/JsonCreationConverter.h"

namespace fd {

// Reads members declared as IAwardAction (or as one of the kind interfaces) by the kind in
// "action_type": the conversion's model factory (the game context) makes the kind's bound class,
// which is then filled from the same object. A missing or non-integer "action_type" fails the
// conversion. Kind 8 makes nothing; any other value without a kind (17, 0, negative, above 18)
// makes nothing and logs "Not valid AwardActionType [<value>]" on the Debug channel.
class AwardActionsConverter final : public JsonCreationConverter<IAwardAction> {
public:
    static constexpr const char* kKindKey = "action_type";

    // The kinds' interfaces, as types that members may be declared as.
    void RegisterRelations(TypeRelations& relations) const override;

    std::string Name() const override { return "AwardActionsConverter"; }

    // Reads a JSON list of award records into `awards`, leaving out JSON nulls and every record
    // that makes no award (kind 8 or an unknown kind), each of the latter logged "WRONG CONFIG!",
    // so that one bad award does not cost the rest of the list. Anything else that fails a record
    // fails the list. A JSON null leaves `awards` as it is; anything but a list fails.
    static void ReadList(const nlohmann::json& json, std::vector<std::shared_ptr<IAwardAction>>& awards,
                         ConversionContext& context);

protected:
    std::shared_ptr<IAwardAction> Create(std::type_index declared, const nlohmann::json& json,
                                         ConversionContext& context) const override;
};

}  // namespace fd

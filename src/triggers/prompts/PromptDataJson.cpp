/*
 * Turns the server's JSON array of prompts into PromptsAnswer records, giving up the smallest
 * broken part instead of the whole answer. from_json has ReadPrompt build each entry, which in
 * turn has ReadPromptTip build the tips and their targets. The readers throw on bad input; the
 * catch in ReadPrompt drops one tip, the one in from_json drops one prompt. Both add their line to
 * the same LeftOut list.
 */
#include "triggers/prompts/PromptDataJson.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "triggers/prompts/PromptData.h"

namespace fd {
namespace {

// An enumeration member that must hold one of the values from 0 to `last`; absent or null keeps it.
template <typename E>
void ReadPromptEnum(const nlohmann::json& object, std::string_view key, E& member, E last) {
    // Starting from the member's present value is what keeps the default when ReadMember finds
    // nothing to read.
    std::underlying_type_t<E> number = static_cast<std::underlying_type_t<E>>(member);
    ReadMember(object, key, number);
    // The range is checked on the plain number, before the cast: with a `last` of value 3, 0 to 3
    // pass and 4 throws, leaving the member as it was.
    if (number < 0 || number > static_cast<std::underlying_type_t<E>>(last)) {
        throw JsonSerializationError("\"" + std::string(key) + "\" is " + std::to_string(number) +
                                     ", outside its values");
    }
    member = static_cast<E>(number);
}

PromptTarget ReadPromptTarget(const nlohmann::json& json) {
    RequireJsonObject(json, "a prompt target");
    PromptTarget target;
    if (!json.contains("type")) {
        throw JsonSerializationError("a prompt target has no \"type\"");
    }
    ReadPromptEnum(json, "type", target.TargetType, PromptTargetType::Highway);
    ReadMember(json, "target_id", target.Id);
    ReadMember(json, "level", target.Level);
    return target;
}

std::shared_ptr<PromptTip> ReadPromptTip(const nlohmann::json& json) {
    RequireJsonObject(json, "a prompt tip");
    auto tip = std::make_shared<PromptTip>();
    const auto targets = json.find("target");
    if (targets == json.end() || !targets->is_array() || targets->empty()) {
        throw JsonSerializationError("the tip has no targets");
    }
    // One unreadable target throws out of the loop, so the tip is dropped whole and not kept with
    // fewer targets.
    for (const nlohmann::json& entry : *targets) {
        tip->Targets.push_back(ReadPromptTarget(entry));
    }
    if (const auto data = json.find("tip_data"); data != json.end() && !data->is_null()) {
        RequireJsonObject(*data, "\"tip_data\"");
        ReadPromptEnum(*data, "pointer", tip->Data.PointerType, PromptPointerType::Other);
        ReadPromptEnum(*data, "highlight", tip->Data.HighlightType, PromptHighlightType::Other);
        ReadMember(*data, "text", tip->Data.Text);
        int flags = 0;
        ReadMember(*data, "type", flags);
        // Flags may be combined, so they are tested against a mask (7) and not against a last
        // value: 5 (1 + 4) passes, while 8 has a bit outside the mask and throws.
        constexpr int kAllFlags = 1 | 2 | 4;
        if (flags < 0 || (flags & ~kAllFlags) != 0) {
            throw JsonSerializationError("\"type\" is " + std::to_string(flags) + ", outside its flags");
        }
        tip->Data.Type = static_cast<PromptType>(flags);
    }
    ReadPromptEnum(json, "action", tip->ActionType, PromptActionType::ClaimReward);
    return tip;
}

std::shared_ptr<PromptData> ReadPrompt(const nlohmann::json& json, std::vector<std::string>& leftOut) {
    RequireJsonObject(json, "a prompt");
    // contains() goes first, as operator[] on a const object must not be given a missing key.
    if (!json.contains("id") || json["id"].is_null()) {
        throw JsonSerializationError("a prompt has no \"id\"");
    }
    auto prompt = std::make_shared<PromptData>();
    ReadMember(json, "id", prompt->PromptId);
    ReadMember(json, "recounting", prompt->Recounting);
    ReadListMember(json, "conditions_on", prompt->TriggerConditions);
    ReadListMember(json, "conditions_off", prompt->TriggerConditionsOff);
    ReadMember(json, "delay", prompt->Delay);
    ReadMember(json, "name", prompt->Name);
    ReadMember(json, "is_active", prompt->IsActive);
    ReadMember(json, "allow_condition_index", prompt->AllowIndexCondition);
    const auto tips = json.find("prompt_tip");
    if (tips == json.end() || tips->is_null()) {
        return prompt;
    }
    if (!tips->is_array()) {
        throw JsonSerializationError("\"prompt_tip\" is not a JSON array");
    }
    for (std::size_t index = 0; index < tips->size(); ++index) {
        // Each tip has its own try, so the loop goes on after a failure. The index counts in the
        // server's array; PromptTips has fewer entries once a tip is dropped.
        try {
            prompt->PromptTips.push_back(ReadPromptTip((*tips)[index]));
        } catch (const std::exception& error) {
            leftOut.push_back("tip " + std::to_string(index) + " of prompt " +
                              std::to_string(prompt->PromptId) + " is left out: " + error.what());
        }
    }
    return prompt;
}

}  // namespace

void from_json(const nlohmann::json& json, PromptsAnswer& value) {
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("the prompts are not a JSON array but ") + json.type_name());
    }
    // Clears what an earlier read left, since both lists are only appended to below.
    value = {};
    for (std::size_t index = 0; index < json.size(); ++index) {
        try {
            value.Prompts.push_back(ReadPrompt(json[index], value.LeftOut));
        } catch (const std::exception& error) {
            std::string name = "prompt " + std::to_string(index);
            // dump() writes the id in whatever JSON type it came, so an id of the wrong type still
            // shows in the line, a text with its quotes.
            if (json[index].is_object() && json[index].contains("id")) {
                name += " (id " + json[index]["id"].dump() + ")";
            }
            value.LeftOut.push_back(name + " is left out: " + error.what());
        }
    }
}

}  // namespace fd

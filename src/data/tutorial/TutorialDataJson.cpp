/*
 * Turns the tutorials' JSON into the plain structs of TutorialData.h and the progress records.
 * Each reader requires an object, then fills its struct member by member, and nested structs and
 * lists go through the readers of their own types. Where absence must stay distinct from an empty
 * value, the reader looks the key up itself and leaves the optional or pointer unset. Models of
 * other subsystems are only checked for being an object or a list and then kept as JSON. A wrong
 * shape ends the read with an exception.
 */
#include "data/tutorial/TutorialDataJson.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {
namespace {

// The shape a raw member must have; nothing inside the member is checked here.
enum class RawKind { Object, Array };

// A member whose model belongs to another subsystem, kept as the JSON that came; null or absent
// keeps it as it is.
void ReadRawMember(const nlohmann::json& object, std::string_view key, RawKind kind,
                   std::shared_ptr<const nlohmann::json>& member) {
    // Leaving early keeps the pointer as it was, null in a new struct, which is how HasBubble
    // recognises a message without a bubble.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return;
    }
    // Checked now so that the error names the key, instead of surfacing later in the subsystem
    // that reads the JSON.
    const bool fits = kind == RawKind::Object ? it->is_object() : it->is_array();
    if (!fits) {
        throw JsonSerializationError("\"" + std::string(key) + "\" is not a JSON " +
                                     (kind == RawKind::Object ? "object" : "array") + " but " +
                                     it->type_name());
    }
    // Makes a deep copy, so the member outlives the parsed document. Copies of the struct share
    // this one value, which is const and so cannot be changed through them.
    member = std::make_shared<const nlohmann::json>(*it);
}

// A cell ("x", "y", whole numbers).
void ReadCell(const nlohmann::json& json, engine::Vector2Int& cell) {
    RequireJsonObject(json, "a cell");
    ReadMember(json, "x", cell.x);
    ReadMember(json, "y", cell.y);
}

}  // namespace

void from_json(const nlohmann::json& json, TutorialPoint& value) {
    RequireJsonObject(json, "a tutorial point");
    ReadMember(json, "x", value.x);
    ReadMember(json, "y", value.y);
}

void from_json(const nlohmann::json& json, TutorialRect& value) {
    RequireJsonObject(json, "a tutorial area");
    ReadMember(json, "x", value.x);
    ReadMember(json, "y", value.y);
    ReadMember(json, "width", value.width);
    ReadMember(json, "height", value.height);
}

void from_json(const nlohmann::json& json, TutorialBuildingData& value) {
    RequireJsonObject(json, "a tutorial building");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "level", value.Level);
    ReadMember(json, "building_type", value.MapObjectType);
    // A list here, whereas an action step's "category_id" is a single value.
    ReadListMember(json, "category_id", value.Category);
    ReadMember(json, "subcategory_id", value.SubCategory);
}

void from_json(const nlohmann::json& json, TutorialProduceProductData& value) {
    RequireJsonObject(json, "a tutorial product");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "slot", value.Slot);
    ReadMember(json, "amount", value.Amount);
    ReadMember(json, "time_produce", value.ProductionTime);
    ReadMember(json, "building_type", value.MapObjectType);
}

void from_json(const nlohmann::json& json, TutorialActionData& value) {
    RequireJsonObject(json, "a tutorial action");
    ReadMember(json, "type", value.ActionType);
    ReadMember(json, "bss_id", value.BusinessSectorsType);
    ReadListMember(json, "limit", value.TutorialDragLimit);
    ReadListMember(json, "point", value.Positions);
    ReadListMember(json, "building", value.BuildingData);
    ReadListMember(json, "product", value.ProduceProductData);
    ReadMember(json, "quest_id", value.QuestId);
}

void from_json(const nlohmann::json& json, TutorialStepActionData& value) {
    RequireJsonObject(json, "a tutorial step's actions");
    ReadMember(json, "step_id", value.StepId);
    ReadListMember(json, "action", value.ActionData);
}

void from_json(const nlohmann::json& json, MessageData& value) {
    RequireJsonObject(json, "a tutorial message");
    ReadMember(json, "enable_hud", value.EnableHud);
    ReadMember(json, "hide_on_tap", value.HideOnTap);
    ReadMember(json, "enable_arrow", value.EnableArrow);
    ReadMember(json, "background_type", value.BackgroundType);
    ReadMember(json, "message", value.Message);
    ReadMember(json, "dialog_type", value.DialogType);
    ReadMember(json, "dialog_position", value.BubblePosition);
    ReadMember(json, "dialog_anchor", value.DialogAnchorType);
    ReadMember(json, "dialog_character", value.CharacterType);
    ReadMember(json, "target_dialog_character", value.SecondaryCharacterType);
    ReadMember(json, "character_expression", value.CharacterExpression);
    // Stays raw until DialogData is built from the message and takes the "id" out of it.
    ReadRawMember(json, "bubble", RawKind::Object, value.Bubble);
}

void from_json(const nlohmann::json& json, ActionData& value) {
    RequireJsonObject(json, "a tutorial step action's data");
    ReadMember(json, "target", value.TargetPosition);
    ReadMember(json, "position", value.Position);
    ReadMember(json, "object_id", value.MapObjId);
    ReadMember(json, "instance_index", value.InstanceIndex);
    ReadMember(json, "road_id", value.RoadId);
    ReadMember(json, "level", value.Level);
    ReadMember(json, "speed", value.Speed);
    ReadMember(json, "zoom", value.Zoom);
    ReadMember(json, "bss_id", value.BusinessSectorsType);
    ReadMember(json, "cloud_id", value.CloudId);
    ReadMember(json, "locked_area_id", value.LockedAreaId);
    ReadRawMember(json, "city_locked_sector", RawKind::Object, value.CityLockedSector);
    ReadMember(json, "locked", value.Locked);
    ReadMember(json, "object_type", value.MapObjectType);
    ReadMember(json, "category_id", value.Category);
    ReadListMember(json, "positions", value.RoadGridPositions);
    // Text naming a highlight, not to be confused with the "type" one level up in StepActionData,
    // which is the number of the step's kind.
    ReadMember(json, "type", value.HighlightType);
    ReadMember(json, "character_art_id", value.CharacterArtId);
    ReadMember(json, "character_id", value.CharacterId);
    ReadRawMember(json, "character_data", RawKind::Object, value.MapCharacterData);
    ReadRawMember(json, "quest_data", RawKind::Object, value.QuestData);
    ReadRawMember(json, "debris_buildings", RawKind::Array, value.GiftBuildings);
    ReadRawMember(json, "products", RawKind::Array, value.Products);
    ReadMember(json, "value", value.FloatValue);
    ReadMember(json, "int_value", value.IntValue);
    ReadMember(json, "order_id", value.OrderId);
    ReadMember(json, "bool_value", value.BoolValue);
    ReadMember(json, "delay", value.Delay);
    ReadMember(json, "subcategory_id", value.SubCategory);
    // The optional is set only when the key holds a value, so an absent list stays distinct from
    // an empty one. GetSwitchValue falls back to its default for both, and for panels past the
    // end: with [true, false], PopulationHappinessModel (1) is false, but LevelModel (2) gets the
    // default.
    if (const auto switches = json.find("bool_switcher"); switches != json.end() && !switches->is_null()) {
        std::vector<bool> read;
        ReadListMember(json, "bool_switcher", read);
        value.BoolSwitcher = std::move(read);
    }
    ReadMember(json, "pointer_type", value.PointerType);
    ReadMember(json, "animation_id", value.AnimationId);
    // An empty object still sets MessageData, with all its defaults; HasValidDialog then answers
    // false, since there is no text, no character and no bubble.
    if (const auto message = json.find("message_data"); message != json.end() && !message->is_null()) {
        fd::MessageData read;
        from_json(*message, read);
        value.MessageData = std::move(read);
    }
    ReadMember(json, "source_index", value.SourceInstanceIndex);
    ReadMember(json, "target_index", value.TargetInstanceIndex);
}

// IsComplete has no key here, so an action read into a new struct starts as not complete.
void from_json(const nlohmann::json& json, StepActionData& value) {
    RequireJsonObject(json, "a tutorial step action");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "type", value.Type);
    ReadMember(json, "data", value.ActionData);
}

// NeedToSkip and IsCompleted are not read; they keep the values they had before the call.
void from_json(const nlohmann::json& json, StepData& value) {
    RequireJsonObject(json, "a tutorial step");
    ReadMember(json, "step_id", value.StepId);
    ReadListMember(json, "condition_groups", value.ConditionGroup);
    ReadListMember(json, "disabled_steps", value.DeactivateSteps);
    ReadListMember(json, "actions", value.StepActions);
}

void from_json(const nlohmann::json& json, SwitchStateDataOptions& value) {
    RequireJsonObject(json, "a switch state's options");
    // ReadCell accepts only an object, so an absent or null target is filtered out first and
    // leaves Position unchanged.
    if (const auto target = json.find("target"); target != json.end() && !target->is_null()) {
        ReadCell(*target, value.Position);
    }
    ReadMember(json, "flip", value.Flip);
    ReadMember(json, "bss_id", value.Sector);
}

void from_json(const nlohmann::json& json, SwitchStateData& value) {
    RequireJsonObject(json, "a tutorial switch state");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "type", value.Type);
    ReadMember(json, "entity_id", value.EntityId);
    ReadMember(json, "state", value.State);
    // The options must exist before they can be filled. An empty object therefore gives options
    // with Flip false and Sector Unsupported, while null or no "data" leaves the optional as it
    // was.
    if (const auto data = json.find("data"); data != json.end() && !data->is_null()) {
        value.Data.emplace();
        from_json(*data, *value.Data);
    }
}

void from_json(const nlohmann::json& json, GeneralTutorialData& value) {
    RequireJsonObject(json, "the general tutorial");
    if (const auto steps = json.find("steps"); steps != json.end() && !steps->is_null()) {
        // Needed because the loop below would also run over an object, taking its member values
        // for steps.
        if (!steps->is_array()) {
            throw JsonSerializationError(std::string("\"steps\" is not a JSON array but ") +
                                         steps->type_name());
        }
        // A null entry stays a missing step: the tutorial names it when it walks the steps.
        std::vector<std::shared_ptr<StepData>> shared;
        // The steps are gathered in a local list, so an entry that throws leaves StepsData
        // untouched.
        shared.reserve(steps->size());
        for (const nlohmann::json& entry : *steps) {
            if (entry.is_null()) {
                // Keeps the positions of the list: [step, null, step] gives three entries with a
                // null pointer at index 1, so whoever walks StepsData must test each pointer.
                shared.push_back(nullptr);
                continue;
            }
            // Held by shared pointer, so a change to IsCompleted or NeedToSkip is seen by each
            // holder of the step.
            auto step = std::make_shared<StepData>();
            from_json(entry, *step);
            shared.push_back(std::move(step));
        }
        value.StepsData = std::move(shared);
    }
    ReadListMember(json, "data", value.SwitchStateData);
}

// Shares "hint_type" and "status" with the step record below, which adds its own id and the
// player's.
void from_json(const nlohmann::json& json, HintStepStatus& value) {
    RequireJsonObject(json, "a hint record");
    ReadMember(json, "hint_type", value.StepType);
    ReadMember(json, "status", value.IsCompleted);
}

void from_json(const nlohmann::json& json, StepStatus& value) {
    RequireJsonObject(json, "a tutorial step record");
    ReadMember(json, "id", value.Id);
    ReadMember(json, "player_id", value.PlayerId);
    ReadMember(json, "hint_type", value.StepType);
    ReadMember(json, "status", value.IsCompleted);
}

// Steps are held by value here, so unlike in GeneralTutorialData no entry can be a null pointer.
void from_json(const nlohmann::json& json, TutorialConfigDate& value) {
    RequireJsonObject(json, "the tutorial configuration");
    ReadListMember(json, "steps", value.Steps);
    ReadMember(json, "time_produce", value.ProductionTime);
    // FindHardStep and FindHintStep return the first match in these lists, so of two entries with
    // "step_id" 5 the later one is not found.
    ReadListMember(json, "step_action", value.HardStepActionData);
    ReadListMember(json, "hint_step_action", value.HintStepActionData);
}

}  // namespace fd

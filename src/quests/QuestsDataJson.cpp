/*
 * Fills the quest records from parsed JSON. Each Read overload first insists on a JSON object and
 * then takes its members by key, and every list of quests ends up in ReadQuestList. The conversion
 * context travels down with the calls because quests are made and filled through it, even when
 * they sit inside a level record.
 */
#include "quests/QuestsDataJson.h"

#include "data/conditions/ConditionDataJson.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "quests/IQuest.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

namespace {

// An absent key leaves the vector as it was. A key that is present goes through ReadQuestList,
// where an empty array does replace the old contents with nothing.
void ReadQuestListMember(const nlohmann::json& json, const char* key,
                         std::vector<std::shared_ptr<IQuest>>& quests, ConversionContext& context) {
    if (const auto member = json.find(key); member != json.end()) {
        ReadQuestList(*member, quests, context);
    }
}

}  // namespace

void ReadQuestList(const nlohmann::json& json, std::vector<std::shared_ptr<IQuest>>& quests,
                   ConversionContext& context) {
    if (json.is_null()) {
        return;
    }
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("a list of quests cannot be read from a JSON ") +
                                     json.type_name());
    }
    // Tested after null and the list type, so a null list passes without a game context while an
    // empty array does not.
    if (context.Factory() == nullptr) {
        throw JsonSerializationError("quests are read through the game context, and there is none");
    }
    // Gathered aside and moved over at the end, so an exception part way leaves the caller's list
    // untouched. From [a, null, b] two quests come out, although room for three was reserved.
    std::vector<std::shared_ptr<IQuest>> read;
    read.reserve(json.size());
    for (const nlohmann::json& record : json) {
        if (record.is_null()) {
            continue;
        }
        std::shared_ptr<IQuest> quest = context.GetInstance<IQuest>();
        // The reading interface is looked up on the concrete object. The raw pointer only borrows
        // from `quest`, so it is used before the quest is moved into the list.
        auto* readable = dynamic_cast<IJsonReadable*>(quest.get());
        if (readable == nullptr) {
            throw JsonSerializationError("the quest bound to IQuest cannot be read from JSON");
        }
        readable->ReadJson(record, context);
        read.push_back(std::move(quest));
    }
    quests = std::move(read);
}

void from_json(const nlohmann::json& json, ChainReward& value) {
    ReadMember(json, "required_points", value.RequiredPoints);
    ReadMember(json, "index", value.Index);
    ReadListMember(json, "reward", value.Reward);
}

void Read(const nlohmann::json& json, QuestsData& value, ConversionContext& context) {
    RequireJsonObject(json, "a quests record");
    ReadListMember(json, "unlock", value.UnlockConditions);
    ReadListMember(json, "chain_reward", value.ChainRewards);
    ReadMember(json, "reset", value.ResetTime);
    ReadQuestListMember(json, "quests", value.Quests, context);
}

void Read(const nlohmann::json& json, LevelQuests& value, ConversionContext& context) {
    RequireJsonObject(json, "a level quests record");
    ReadMember(json, "level", value.Level);
    ReadListMember(json, "reward", value.ChestRewards);
    ReadQuestListMember(json, "quests", value.Quests, context);
    ReadMember(json, "is_collected", value.IsChestCollected);
}

void Read(const nlohmann::json& json, LevelsData& value, ConversionContext& context) {
    RequireJsonObject(json, "a levels record");
    ReadListMember(json, "unlock", value.UnlockConditions);
    // Here "quests" names the list of levels; the quests themselves are under the same key inside
    // each level, which is why the context goes along.
    ReadListMember(json, "quests", value.Levels, context);
}

void Read(const nlohmann::json& json, StoryQuestsData& value, ConversionContext& context) {
    RequireJsonObject(json, "a story quests record");
    ReadQuestListMember(json, "quests", value.StoryQuests, context);
}

void Read(const nlohmann::json& json, UserQuestRecords& value, ConversionContext& context) {
    RequireJsonObject(json, "the player's quest records");
    ReadQuestListMember(json, "available", value.Available, context);
    ReadQuestListMember(json, "part_available", value.PartAvailable, context);
}

}  // namespace fd

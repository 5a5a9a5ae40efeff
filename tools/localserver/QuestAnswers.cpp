/*
 * Serves the quest catalogues and the player's quest, reward chain and achievement records, and
 * pays their currency awards into the profile. Handle maps a request to a method of Data, which
 * edits the JSON documents in memory and, for awards, the profile text. A quest moves from in
 * progress through achieved to completed by way of Start, Verify and Collect or CollectMany, each
 * refusing a record in the wrong state. Load must succeed before Handle is used, since it gives
 * the documents the shapes that the methods rely on. The files are only read, so progress lives in
 * m_data.
 */
#include "localserver/QuestAnswers.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "localserver/AnswerHelpers.h"
#include "localserver/CityAnswers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {

namespace {

using Json = nlohmann::json;

// The player quest states the server moves (the client's numbering; Avaliable is 2).
constexpr int kInProgress = 3;
// Set by Verify, and the only state from which an award can be collected.
constexpr int kAchieved = 4;
// Set when the award is paid. Start refuses states from in progress upwards, so a completed quest
// cannot be started again.
constexpr int kCompleted = 5;
// The chain step states.
constexpr int kStepAvailable = 2;
// Set by ClaimChainStep, which accepts only an available step, so a step pays once.
constexpr int kStepClaimed = 3;

// The same status goes into the answer and twice into its body, as "code" and "status".
QuestAnswers::Answer Refused(int status, const std::string& message) {
    return {status,
            Json{{"code", status}, {"status", status}, {"name", "Error"}, {"message", message}, {"type", ""}}
                .dump()};
}

// Gives none both for another path and for a tail that is no number. Handle therefore leaves
// "/v1/quest/player-quest/abc" unclaimed instead of refusing it, while "/v1/quest/player-quest/12"
// gives 12.
std::optional<long long> IdAfter(std::string_view path, std::string_view prefix) {
    if (!path.starts_with(prefix)) {
        return std::nullopt;
    }
    return Integer(path.substr(prefix.size()));
}

// The whole number of the first parameter "value_1" of a record's "params", or 0.
long long FirstValue(const Json& record) {
    // The value may be written as text or as a number, so "15" and 15 both give 15. Text that is
    // no number ends the search with 0, while a value of another kind is passed over.
    for (const Json& pair : record.value("params", Json::array())) {
        if (pair.value("attribute_name", "") == "value_1" && pair.contains("value")) {
            const Json& value = pair["value"];
            if (value.is_string()) {
                return Integer(value.get<std::string>()).value_or(0);
            }
            if (value.is_number_integer()) {
                return value.get<long long>();
            }
        }
    }
    return 0;
}

// Whether an achievement of the balance is one level goal (kind 1) that `level` reaches.
bool LevelGoalReached(const Json& achievement, long long level) {
    // An achievement with two or more conditions is not earned this way, even if one of them is a
    // level goal. With a single goal of 10, level 10 reaches it and level 9 does not.
    const Json conditions = achievement.value("unlock_conditions", Json::array());
    return conditions.is_array() && conditions.size() == 1 && conditions[0].is_object() &&
           conditions[0].value("condition_type", -1LL) == 1 && FirstValue(conditions[0]) <= level;
}

// An amount of 0 does not touch the profile, so an award without a readable value creates no
// member.
void Credit(Json& profile, const char* member, long long amount) {
    if (amount != 0) {
        profile[member] = profile.value(member, 0LL) + amount;
    }
}

// On a parse failure `json` holds a discarded value, so a caller must not use it after false.
bool ReadJsonFile(const std::filesystem::path& file, Json& json, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    json = Json::parse(buffer.str(), nullptr, false);
    if (json.is_discarded()) {
        error = file.string() + " is not JSON";
        return false;
    }
    return true;
}

}  // namespace

// The documents behind the answers. The daily, weekly and story catalogues and the achievements
// balance stay as Load read them; the player records and chains change with requests, and so does
// `level`, which carries the collected marks of its chests.
struct QuestAnswers::Data {
    Json daily;
    Json weekly;
    Json level;
    Json story;
    Json playerQuests;  // {"available": [...], "part_available": [...]}
    Json dailyChain;
    Json weeklyChain;
    Json playerAchievements;  // {"completed": [...]}
    Json achievements;        // the balance of "../achieve.json", a list

    // The balance record of `questId` in any catalogue, or null.
    const Json* BalanceQuest(long long questId) const {
        // The pointer leads into the catalogue itself and stays valid only while that list is not
        // changed.
        const auto inList = [questId](const Json& holder) -> const Json* {
            const auto quests = holder.find("quests");
            if (quests == holder.end() || !quests->is_array()) {
                return nullptr;
            }
            for (const Json& quest : *quests) {
                if (quest.value("quest_id", -1LL) == questId) {
                    return &quest;
                }
            }
            return nullptr;
        };
        // The order decides when an id occurs twice: daily, weekly and story come before the level
        // quests.
        for (const Json* catalogue : {&daily, &weekly, &story}) {
            if (const Json* quest = inList(*catalogue)) {
                return quest;
            }
        }
        // Level quests are nested one step deeper: each record in this list has a "quests" list of
        // its own. at() throws when the member is missing, which Load rules out by putting an
        // array there.
        for (const Json& levelQuests : level.at("quests")) {
            if (const Json* quest = inList(levelQuests)) {
                return quest;
            }
        }
        return nullptr;
    }

    // Looks only in "available", not in "part_available". The pointer allows changes in place but
    // is lost when the list grows, so it must be fetched again after an insertion.
    Json* PlayerQuest(long long questId) {
        for (Json& quest : playerQuests["available"]) {
            if (quest.value("quest_id", -1LL) == questId) {
                return &quest;
            }
        }
        return nullptr;
    }

    // Credits the currency awards of `awards` (award records) to `profile`; weekly points go to the
    // weekly chain. Products, buildings and the other kinds are granted by the client alone.
    void CreditAwards(const Json& awards, Json& profile) {
        // These type numbers differ from those of the worth records below: gold is 9 here and 23
        // there, so the two tables cannot be merged. An award of type 4 whose "value_1" is "50"
        // adds 50 to "experience".
        static const std::map<int, const char*> kMembers = {{2, "quelt_coins"}, {3, "premium_coins"},
                                                            {4, "experience"},  {7, "quelt_gems"},
                                                            {9, "gold"},        {11, "bricks"}};
        for (const Json& award : awards) {
            const int type = award.value("action_type", 0);
            if (const auto member = kMembers.find(type); member != kMembers.end()) {
                Credit(profile, member->second, FirstValue(award));
            } else if (type == 16) {
                weeklyChain["current_points"] = weeklyChain.value("current_points", 0LL) + FirstValue(award);
            }
        }
    }

    // Credits reward items (worth records) to `profile`.
    static void CreditWorth(const Json& items, Json& profile) {
        // Worth records carry their amount directly, not in "params": type 20 with amount 100 adds
        // 100 to "quelt_coins". Types outside the table are skipped.
        static const std::map<int, const char*> kMembers = {
            {20, "quelt_coins"}, {21, "premium_coins"}, {23, "gold"}, {24, "bricks"}};
        for (const Json& item : items) {
            if (const auto member = kMembers.find(item.value("type", 0)); member != kMembers.end()) {
                Credit(profile, member->second, item.value("amount", 0LL));
            }
        }
    }

    Answer Start(const Parameters& parameters);
    Answer Verify(long long questId, const Parameters& parameters);
    Answer Collect(long long questId, const Parameters& parameters, const Headers& headers,
                   std::string& profile);
    Answer CollectMany(const Parameters& parameters, std::string& profile);
    Answer TakeAchievement(long long achievementId, const Parameters& parameters, std::string& profile);
    Answer ClaimChainStep(long long index, const Parameters& parameters, std::string& profile);
};

// Puts a quest in progress, reusing the player's record if there is one and creating it otherwise.
// All checks come before the first change.
QuestAnswers::Answer QuestAnswers::Data::Start(const Parameters& parameters) {
    const std::optional<long long> questId = Integer(Param(parameters, "quest_id"));
    const std::optional<long long> offset = Integer(Param(parameters, "offset"));
    if (!questId || !offset) {
        return Refused(400, "\"quest_id\" and \"offset\" must be numbers");
    }
    if (BalanceQuest(*questId) == nullptr) {
        return Refused(400, "no quest " + std::to_string(*questId));
    }
    Json* record = PlayerQuest(*questId);
    // The states are compared by order: 3, 4 and 5 are refused, while a record that is merely
    // available (2) goes on.
    if (record != nullptr && record->value("status", 0) >= kInProgress) {
        return Refused(400, "quest " + std::to_string(*questId) + " is started already");
    }
    if (record == nullptr) {
        playerQuests["available"].push_back(
            {{"quest_id", *questId}, {"conditions_current_achieve", Json::array()}});
        // The address is taken after the insertion, because push_back may move the list's
        // elements.
        record = &playerQuests["available"].back();
    }
    (*record)["status"] = kInProgress;
    (*record)["created_at"] = *offset;
    Json& partly = playerQuests["part_available"];
    for (auto it = partly.begin(); it != partly.end();) {
        // erase returns the element after the removed one, so the loop steps forward by itself
        // only when it keeps an element. A quest in progress thus no longer shows as partly
        // available.
        it = it->value("quest_id", -1LL) == *questId ? partly.erase(it) : it + 1;
    }
    return {200, "{}"};
}

// Marks a quest in progress as achieved and stores the client's offset as the time. A repeated
// request succeeds but keeps the first time.
QuestAnswers::Answer QuestAnswers::Data::Verify(long long questId, const Parameters& parameters) {
    const std::optional<long long> offset = Integer(Param(parameters, "offset"));
    if (!offset) {
        return Refused(400, "\"offset\" must be a number");
    }
    Json* record = PlayerQuest(questId);
    // A missing record counts as state 0 and is refused below, so the record is known to exist
    // where it is written.
    const int status = record == nullptr ? 0 : record->value("status", 0);
    if (status == kAchieved) {
        return {200, "{}"};  // verified again: nothing changes
    }
    if (status != kInProgress) {
        return Refused(400, "quest " + std::to_string(questId) + " is not in progress");
    }
    (*record)["status"] = kAchieved;
    (*record)["achieved_at"] = *offset;
    return {200, "{}"};
}

QuestAnswers::Answer QuestAnswers::Data::Collect(long long questId, const Parameters& parameters,
                                                 const Headers& headers, std::string& profile) {
    // An optional without a value equals no number, so a missing or unreadable header is refused
    // as well. The "id" check below works the same way.
    if (Integer(FindHeader(headers, "city-id")) != CityAnswers::kCityId) {
        return Refused(400, "header \"city-id\" must name the player's city");
    }
    if (Integer(Param(parameters, "id")) != questId) {
        return Refused(400, "\"id\" must be the quest id of the path");
    }
    Json* record = PlayerQuest(questId);
    const Json* balance = BalanceQuest(questId);
    // The balance is required too, because the awards come from there and not from the player's
    // record.
    if (record == nullptr || balance == nullptr || record->value("status", 0) != kAchieved) {
        return Refused(400, "quest " + std::to_string(questId) + " is not achieved");
    }
    (*record)["status"] = kCompleted;
    // The state has already moved on, so a second request for the same quest is refused instead of
    // paid again.
    const Json awards = balance->value("award_actions", Json::array());
    Json stored = Json::parse(profile);
    CreditAwards(awards, stored);
    profile = stored.dump();
    // The full list is returned, including the kinds that CreditAwards skips, since the client
    // grants those itself.
    return {200, awards.dump()};
}

// Collects all the named quests or none. The first loop only checks; the second changes states and
// credits awards.
QuestAnswers::Answer QuestAnswers::Data::CollectMany(const Parameters& parameters, std::string& profile) {
    const Json ids = Json::parse(Param(parameters, "quests"), nullptr, false);
    if (!ids.is_array()) {
        return Refused(400, "\"quests\" must be a JSON list of quest ids");
    }
    for (const Json& id : ids) {
        Json* record = id.is_number_integer() ? PlayerQuest(id.get<long long>()) : nullptr;
        // An id that is no integer leaves `record` null, and the short circuit then keeps get()
        // from being called on it. If 11 is achieved and 12 is still in progress, the list [11,12]
        // is refused and 11 stays collectable.
        if (record == nullptr || record->value("status", 0) != kAchieved ||
            BalanceQuest(id.get<long long>()) == nullptr) {
            return Refused(400, "quest " + id.dump() + " is not achieved");
        }
    }
    // One parsed profile gathers the awards of all the quests and is written back once, after the
    // loop.
    Json stored = Json::parse(profile);
    Json answer = Json::object();
    for (const Json& id : ids) {
        // The first loop has shown that both the player's record and the balance record exist, so
        // neither pointer is tested again.
        const long long questId = id.get<long long>();
        (*PlayerQuest(questId))["status"] = kCompleted;
        const Json awards = BalanceQuest(questId)->value("award_actions", Json::array());
        CreditAwards(awards, stored);
        // The answer is an object with the quest id as text for its key, such as {"11": [...],
        // "12": [...]}.
        answer[std::to_string(questId)] = awards;
    }
    profile = stored.dump();
    return {200, answer.dump()};
}

// Pays an achievement once. A record's status 0 means earned but not taken, and anything above 0
// means taken.
QuestAnswers::Answer QuestAnswers::Data::TakeAchievement(long long achievementId,
                                                         const Parameters& parameters, std::string& profile) {
    if (Integer(Param(parameters, "id")) != achievementId) {
        return Refused(400, "\"id\" must be the achievement id of the path");
    }
    const Json* balance = nullptr;
    for (const Json& candidate : achievements) {
        if (candidate.is_object() && candidate.value("id", -1LL) == achievementId) {
            balance = &candidate;
            break;
        }
    }
    // Parsed this early because the player's level may decide whether the achievement is earned at
    // all.
    Json stored = Json::parse(profile);
    Json* record = nullptr;
    for (Json& entry : playerAchievements["completed"]) {
        if (entry.value("achieve_id", -1LL) == achievementId) {
            record = &entry;
            break;
        }
    }
    // The client reports no unlock: a level goal is earned here once the player's level reaches it.
    if (record == nullptr && balance != nullptr && LevelGoalReached(*balance, stored.value("level", 0LL))) {
        // The record is added untaken, so it passes the status check below and is paid within the
        // same request.
        playerAchievements["completed"].push_back({{"achieve_id", achievementId}, {"status", 0}});
        record = &playerAchievements["completed"].back();
    }
    if (record == nullptr) {
        return Refused(400, "achievement " + std::to_string(achievementId) + " is not earned");
    }
    if (record->value("status", 0) > 0) {
        return Refused(400, "the award of achievement " + std::to_string(achievementId) + " is taken");
    }
    (*record)["status"] = 1;
    // A completed record whose achievement is not in the balance is still marked as taken, with an
    // empty award list as the answer.
    const Json awards = balance != nullptr ? balance->value("award_actions", Json::array()) : Json::array();
    CreditAwards(awards, stored);
    profile = stored.dump();
    return {200, awards.dump()};
}

// `index` is a player level when the type is "level", and otherwise the step's "index" member, not
// its position in the list.
QuestAnswers::Answer QuestAnswers::Data::ClaimChainStep(long long index, const Parameters& parameters,
                                                        std::string& profile) {
    const std::string type = Param(parameters, "type");
    // The client's reward only has to be valid JSON. What is paid comes from the server's own
    // catalogues.
    if (!Json::accept(Param(parameters, "reward"))) {
        return Refused(400, "\"reward\" must be JSON");
    }
    Json stored = Json::parse(profile);
    if (type == "level") {
        for (Json& levelQuests : level["quests"]) {
            // A chest already collected does not match, so claiming it again ends in the same
            // refusal as an unknown level.
            if (levelQuests.value("level", -1LL) == index && !levelQuests.value("is_collected", false)) {
                levelQuests["is_collected"] = true;
                CreditWorth(levelQuests.value("reward", Json::array()), stored);
                profile = stored.dump();
                return {200, "[]"};
            }
        }
        return Refused(400, "no level chest " + std::to_string(index) + " to claim");
    }
    if (type != "daily" && type != "weekly") {
        return Refused(400, "\"type\" must be daily, weekly or level");
    }
    // The chain holds the player's progress and the balance holds the rewards; the two are matched
    // by "index".
    Json& chain = type == "daily" ? dailyChain : weeklyChain;
    const Json& balance = type == "daily" ? daily : weekly;
    for (Json& step : chain["chain"]) {
        if (step.value("index", -1LL) != index) {
            continue;
        }
        if (step.value("status", -1) != kStepAvailable) {
            return Refused(400, "chain step " + std::to_string(index) + " is not available");
        }
        step["status"] = kStepClaimed;
        // Runs to the end of the list, so each reward record with this index is paid.
        for (const Json& reward : balance.value("chain_reward", Json::array())) {
            if (reward.value("index", -1LL) == index) {
                CreditWorth(reward.value("reward", Json::array()), stored);
            }
        }
        profile = stored.dump();
        return {200, "[]"};
    }
    return Refused(400, "no chain step " + std::to_string(index));
}

QuestAnswers::QuestAnswers() : m_data(std::make_unique<Data>()) {}

// Defined here, after Data, because unique_ptr needs the complete type to delete it.
QuestAnswers::~QuestAnswers() = default;

// Reads each document straight into place and stops at the first failure, so the documents read
// before it are already replaced when this returns false.
bool QuestAnswers::Load(const std::string& dir, std::string& error) {
    // The folder must be given without a trailing slash, since its parent is used below:
    // "data/quests" leads to "data/achieve.json", but the parent of "data/quests/" is
    // "data/quests".
    const std::filesystem::path folder(dir);
    for (auto [name, target] :
         {std::pair{"daily.json", &m_data->daily}, std::pair{"weekly.json", &m_data->weekly},
          std::pair{"level.json", &m_data->level}, std::pair{"story.json", &m_data->story},
          std::pair{"player-quest.json", &m_data->playerQuests},
          std::pair{"chain-daily.json", &m_data->dailyChain},
          std::pair{"chain-weekly.json", &m_data->weeklyChain},
          std::pair{"player-achieve.json", &m_data->playerAchievements}}) {
        if (!ReadJsonFile(folder / name, *target, error)) {
            return false;
        }
        if (!target->is_object()) {
            error = (folder / name).string() + " is no JSON object";
            return false;
        }
    }
    // Missing or misshapen lists become empty arrays, here and below, so the methods can walk and
    // extend them without checking.
    for (const char* list : {"available", "part_available"}) {
        if (!m_data->playerQuests[list].is_array()) {
            m_data->playerQuests[list] = Json::array();
        }
    }
    for (Json* chain : {&m_data->dailyChain, &m_data->weeklyChain}) {
        if (!(*chain)["chain"].is_array()) {
            (*chain)["chain"] = Json::array();
        }
    }
    // The achievements balance lies beside the quests folder (it is served as balance data too).
    if (!ReadJsonFile(folder.parent_path() / "achieve.json", m_data->achievements, error)) {
        return false;
    }
    if (!m_data->achievements.is_array()) {
        error = (folder.parent_path() / "achieve.json").string() + " is no JSON list";
        return false;
    }
    if (!m_data->playerAchievements["completed"].is_array()) {
        m_data->playerAchievements["completed"] = Json::array();
    }
    // BalanceQuest reads this member with at() on a constant path that cannot create it, so it has
    // to exist from here on.
    if (!m_data->level["quests"].is_array()) {
        m_data->level["quests"] = Json::array();
    }
    return true;
}

// Returns none for a request that belongs to no route here, while a refusal is an answer of its
// own. HEAD is handled like GET, body included.
std::optional<QuestAnswers::Answer> QuestAnswers::Handle(std::string_view method, std::string_view path,
                                                         const Parameters& parameters, const Headers& headers,
                                                         std::string& profile) {
    Data& data = *m_data;
    const bool isGet = method == "GET" || method == "HEAD";
    if (isGet) {
        for (auto [route, answer] :
             {std::pair{"/v1/game/quest/daily", &data.daily},
              std::pair{"/v1/game/quest/weekly", &data.weekly},
              std::pair{"/v1/game/quest/level", &data.level}, std::pair{"/v1/game/quest/story", &data.story},
              std::pair{"/v1/quest/player-quest", &data.playerQuests},
              std::pair{"/v1/quest/player-chain-rewards/daily", &data.dailyChain},
              std::pair{"/v1/quest/player-chain-rewards/weekly", &data.weeklyChain},
              std::pair{"/v1/quest/player-achieve", &data.playerAchievements}}) {
            // Whole paths are compared first, so the full player quest list is served before the
            // route for a single id is tried.
            if (path == route) {
                return Answer{200, answer->dump()};
            }
        }
        if (const std::optional<long long> id = IdAfter(path, "/v1/quest/player-quest/")) {
            const Json* record = data.PlayerQuest(*id);
            return record == nullptr ? Refused(404, "no player quest " + std::to_string(*id))
                                     : Answer{200, record->dump()};
        }
        return std::nullopt;
    }
    if (path == "/v1/quest/player-quest" && method == "POST") {
        return data.Start(parameters);
    }
    if (path == "/v1/quest/player-award" && method == "POST") {
        return data.CollectMany(parameters, profile);
    }
    if (method != "PUT") {
        return std::nullopt;
    }
    if (const std::optional<long long> id = IdAfter(path, "/v1/quest/player-quest/")) {
        return data.Verify(*id, parameters);
    }
    if (const std::optional<long long> id = IdAfter(path, "/v1/quest/player-award/")) {
        // Quests and achievements share this path and differ only in "type"; any other value means
        // a quest.
        if (Param(parameters, "type") == "achieve") {
            return data.TakeAchievement(*id, parameters, profile);
        }
        return data.Collect(*id, parameters, headers, profile);
    }
    if (const std::optional<long long> index = IdAfter(path, "/v1/quest/player-chain-rewards/claim/")) {
        return data.ClaimChainStep(*index, parameters, profile);
    }
    return std::nullopt;
}

// A quest without a record gives an empty object, so the result is JSON either way.
std::string QuestAnswers::PlayerQuest(int questId) const {
    const Json* record = m_data->PlayerQuest(questId);
    return record == nullptr ? "{}" : record->dump();
}

// The handler holds this object and `profile` by reference, and both must outlive it.
void QuestAnswers::Register(Routes& routes, std::string& profile, std::function<void()> afterAnswer) {
    routes.Add([this, &profile, afterAnswer = std::move(afterAnswer)](
                   const RouteRequest& request) -> std::optional<RouteAnswer> {
        std::optional<Answer> answer =
            Handle(request.method, request.path, request.parameters, request.headers, profile);
        if (!answer) {
            return std::nullopt;
        }
        // Runs after each claimed request, reads and refusals included, and only once Handle has
        // written the profile. An unclaimed request does not reach it.
        if (afterAnswer) {
            afterAnswer();
        }
        return RouteAnswer{answer->status, std::move(answer->text)};
    });
}

}  // namespace fd::localserver

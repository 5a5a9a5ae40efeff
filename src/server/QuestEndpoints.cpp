/*
 * Sends the quest, achievement, daily bonus and chain reward requests and turns their answers into
 * records, raw JSON or award actions. Large balance records go through ReadAsync with a from_json
 * for their type, while claims are read inside the success handler, mostly through ReadAwardList.
 * A handler that returns Failed does so without calling the caller's callback. Claims differ in
 * strictness: an achievement claim leaves out single unreadable awards, the other award claims
 * fail as a whole.
 */
#include "server/QuestEndpoints.h"

#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModelsJson.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IServerRequest.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "quests/ChainRewardsState.h"
#include "quests/QuestsDataJson.h"
#include "server/ItemCollectionText.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

// Several success handlers below capture this and run when the answer arrives, so the instance has
// to outlive the requests it has queued.
void QuestEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IQuestEndpoints>().To<QuestEndpoints>().ToSingleton();
}

// Has to run before any request is made: the base brings in what the whole family shares.
// StartQuest and VerifyQuestFinished use the timer manager without a null test, whereas the
// analytics may be absent and are tested before use.
void QuestEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
    in(jQueltAnalytics);
    in(jTimerManager);
}

// nlohmann::json finds from_json by argument-dependent lookup, so this overload and the next stand
// in the namespace of their types and not in the unnamed one below. Reading the "chain" list of
// ChainRewardsState relies on this one for its elements.
void from_json(const nlohmann::json& json, ChainRewardState& value) {
    RequireObjectFor(json, "ChainRewardState");
    ReadMember(json, "index", value.Index);
    ReadMember(json, "status", value.Status);
}

void from_json(const nlohmann::json& json, ChainRewardsState& value) {
    RequireObjectFor(json, "ChainRewardsState");
    ReadMember(json, "current_points", value.CurrentPoints);
    ReadMember(json, "current_index", value.CurrentIndex);
    ReadListMember(json, "chain", value.ChainStates);
}

namespace {

// A JSON answer handed over whole, once it is of the kind its records are read from: the
// achievements are a list of Achievement records, the player's achievements one
// IUserAchievementsData object. Null gives none.
enum class WholeJsonKind { AchievementList, UserAchievements };

// The kind is a template parameter because from_json receives only the JSON and the target. The
// expected shape therefore has to be part of the target's type, and a list and an object answer
// become two distinct types.
template <WholeJsonKind kKind>
struct WholeJson {
    QuestJson json;
};

template <WholeJsonKind kKind>
void from_json(const nlohmann::json& json, WholeJson<kKind>& value) {
    // Null is let through before the shape check, which would otherwise refuse it. The caller then
    // gets a null pointer and not a pointer to a JSON null.
    if (json.is_null()) {
        value.json = nullptr;
        return;
    }
    if constexpr (kKind == WholeJsonKind::AchievementList) {
        RequireArrayFor(json, "Achievement list");
    } else {
        RequireObjectFor(json, "IUserAchievementsData");
    }
    // The copy gives the record its own JSON, so it stays valid after the parsed answer is gone.
    // Holders share it as const and cannot change it for one another.
    value.json = std::make_shared<const nlohmann::json>(json);
}

// Adapts a callback that takes QuestJson to the WholeJson type the reader fills, and unwraps the
// pointer on delivery.
template <WholeJsonKind kKind>
std::function<void(WholeJson<kKind>)> DeliverJson(std::function<void(QuestJson)> callback) {
    // An empty callback stays an empty function. Wrapped in the lambda it would look callable and
    // throw std::bad_function_call when the answer came.
    if (!callback) {
        return {};
    }
    return [callback = std::move(callback)](WholeJson<kKind> answer) { callback(std::move(answer.json)); };
}

// The result is both the "type" parameter of a chain claim and the type reported to the analytics,
// so a changed text changes both.
const char* ChainTypeName(QuestChainRewardType type) {
    switch (type) {
        case QuestChainRewardType::Daily: return "daily";
        case QuestChainRewardType::Weekly: return "weekly";
        case QuestChainRewardType::Level: return "level";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "daily";
}

// A decimal key as a whole number; none for any other text.
std::optional<long long> WholeNumber(const std::string& text) {
    // stoll throws on text without a leading number and on a number out of range; both end as
    // nullopt. It accepts trailing text, so the count of used characters is compared with the
    // length: "12" uses 2 of 2 and gives 12, "12a" uses 2 of 3 and gives none.
    try {
        std::size_t used = 0;
        const long long number = std::stoll(text, &used);
        if (used == text.size()) {
            return number;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

// The result and the out parameter together tell three cases apart: Ok with a list, Ok with
// nullopt when the answer holds no list, and Failed when a list does not read. An empty array
// still gives a list, with no elements. Discarded JSON is no array either, so it counts as no list
// and not as a failure.
AnswerResult QuestEndpoints::ReadAwardList(const nlohmann::json& answer, AwardActionList& awards) const {
    // Cleared first, so that a value left from an earlier call cannot pass for the result of this
    // one.
    awards.reset();
    if (!answer.is_array()) {
        return AnswerResult::Ok();  // empty, null or no list: nothing
    }
    Result<std::vector<std::shared_ptr<IAwardAction>>> read =
        jStringSerializer->DeserializeParsed<std::vector<std::shared_ptr<IAwardAction>>>(answer);
    if (!read.Ok()) {
        return AnswerResult::Failed(read.Error().message);
    }
    awards = std::move(read).Value();
    return AnswerResult::Ok();
}

void QuestEndpoints::LoadAchievementsData(std::function<void(QuestJson)> callback) {
    jServerRequest->SendRequestHash(
        RequestMethod::GET, std::nullopt, "/v1/game/achieve",
        ReadAsync(DeliverJson<WholeJsonKind::AchievementList>(std::move(callback)), "/v1/game/achieve"),
        CommonErrorCallback());
}

void QuestEndpoints::LoadUserAchievementsData(std::function<void(QuestJson)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/quest/player-achieve",
                                ReadAsync(DeliverJson<WholeJsonKind::UserAchievements>(std::move(callback)),
                                          "/v1/quest/player-achieve"),
                                CommonErrorCallback());
}

// Queues no request: the callback runs before this method returns, unlike in VerifyQuestUnlocked,
// where it waits for the answer.
void QuestEndpoints::VerifyAchievementUnlocked(int, std::function<void()> callback) {
    callback();
}

void QuestEndpoints::TakeAchievementAward(int achievementId, std::function<void(AwardActionList)> callback) {
    const std::string id = std::to_string(achievementId);
    jServerRequest->SendRequest(
        RequestMethod::PUT, RequestParameters{{"id", id}, {"type", "achieve"}},
        "/v1/quest/player-award/" + id,
        [this, id, callback = std::move(callback)](const std::string& answer) {
            DebugLog("TakeAchievementAward: " + answer);
            const nlohmann::json list = serialization::ParseJsonOrDiscarded(answer);
            AwardActionList awards;
            // Without a list, awards stays nullopt. With one it is engaged before the loop, so the
            // callback gets an empty list, not nullopt, when the array is empty or none of its
            // records reads.
            if (list.is_array()) {
                // The server has recorded the claim: an award that does not read costs only itself.
                awards.emplace();
                for (const nlohmann::json& record : list) {
                    AwardActionList one;
                    // Each record is wrapped in an array of its own because ReadAwardList reads a
                    // list as a whole and one bad record would fail it. With three records of
                    // which the second does not read, the first and third are still delivered, in
                    // their order.
                    if (AnswerResult read = ReadAwardList(nlohmann::json::array({record}), one);
                        !read.IsOk()) {
                        FD_LOG_ERROR(
                            LoggingChannel::Network,
                            "WRONG CONFIG! No readable award in the reply to the claim of achievement " + id +
                                "; it is left out.");
                        continue;
                    }
                    if (one) {
                        awards->insert(awards->end(), one->begin(), one->end());
                    }
                }
            }
            callback(std::move(awards));
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void QuestEndpoints::ClaimQuestChainReward(int index, QuestChainRewardType chainType,
                                           const std::vector<UsedReward>& usedRewards,
                                           std::function<void(std::vector<MapObjectData>)> callback) {
    const std::string type = ChainTypeName(chainType);
    std::string path = "/v1/quest/player-chain-rewards/claim/" + std::to_string(index);
    // The reader is built before the request so that the handler can own it. The path is copied,
    // not moved, because the request itself still needs it below.
    RequestCompleteDelegate read = ReadAsync(std::move(callback), path);
    jServerRequest->SendRequest(
        RequestMethod::PUT, RequestParameters{{"type", type}, {"reward", UsedRewardsText(usedRewards)}}, path,
        [this, type, index, read = std::move(read)](std::string&& answer) {
            // The reader's result is kept and returned after the analytics call, so the request
            // succeeds or fails by the reading alone. The chain reward is reported whatever that
            // result is.
            AnswerResult started = read(std::move(answer));
            if (jQueltAnalytics != nullptr) {
                jQueltAnalytics->CollectChainReward(type, std::to_string(index));
            }
            return started;
        },
        CommonErrorCallback());
}

void QuestEndpoints::LoadDailyQuests(std::function<void(QuestsData)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/quest/daily",
                                ReadAsync(std::move(callback), "/v1/game/quest/daily"),
                                CommonErrorCallback());
}

void QuestEndpoints::LoadWeeklyQuests(std::function<void(QuestsData)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/quest/weekly",
                                ReadAsync(std::move(callback), "/v1/game/quest/weekly"),
                                CommonErrorCallback());
}

void QuestEndpoints::LoadLevelQuests(std::function<void(LevelsData)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/quest/level",
                                ReadAsync(std::move(callback), "/v1/game/quest/level"),
                                CommonErrorCallback());
}

void QuestEndpoints::LoadDailyChainStatesRewards(std::function<void(ChainRewardsState)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/quest/player-chain-rewards/daily",
                                ReadAsync(std::move(callback), "/v1/quest/player-chain-rewards/daily"),
                                CommonErrorCallback());
}

void QuestEndpoints::LoadWeeklyChainStatesRewards(std::function<void(ChainRewardsState)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/quest/player-chain-rewards/weekly",
                                ReadAsync(std::move(callback), "/v1/quest/player-chain-rewards/weekly"),
                                CommonErrorCallback());
}

void QuestEndpoints::LoadQuestBalanceData(std::function<void(StoryQuestsData)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, "/v1/game/quest/story",
                                ReadAsync(std::move(callback), "/v1/game/quest/story"),
                                CommonErrorCallback());
}

void QuestEndpoints::LoadUserQuestsData(std::function<void(UserQuestRecords)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, "/v1/quest/player-quest",
        [this, callback = std::move(callback)](const std::string& answer) {
            // Read at once, through the context's model factory (the quests are made there).
            Result<UserQuestRecords> read = jStringSerializer->Deserialize<UserQuestRecords>(answer);
            // A failed read ends the request here, before the callback is looked at, so the caller
            // never sees a partly read set of quests.
            if (!read.Ok()) {
                return AnswerResult::Failed(read.Error().message);
            }
            if (callback) {
                callback(std::move(read).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void QuestEndpoints::VerifyQuestUnlocked(int questId, std::function<void()> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt,
                                "/v1/quest/player-quest/" + std::to_string(questId),
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

void QuestEndpoints::StartQuest(int questId, std::function<void()> callback) {
    // The moment of the call, not of the request leaving the queue.
    const std::string offset = std::to_string(jTimerManager->CurrentTime());
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"quest_id", std::to_string(questId)}, {"offset", offset}},
        "/v1/quest/player-quest", answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

// As in StartQuest, the offset is the time of this call; time spent waiting in the queue does not
// shift it.
void QuestEndpoints::VerifyQuestFinished(int questId, std::function<void()> callback) {
    const std::string offset = std::to_string(jTimerManager->CurrentTime());
    jServerRequest->SendRequest(RequestMethod::PUT, RequestParameters{{"offset", offset}},
                                "/v1/quest/player-quest/" + std::to_string(questId),
                                answers::CallWithoutArguments(std::move(callback)), CommonErrorCallback());
}

void QuestEndpoints::CollectQuest(int questId, Id<IUserCity> cityId,
                                  std::function<void(AwardActionList)> callback) {
    const std::string id = std::to_string(questId);
    jServerRequest->SendRequest(
        RequestMethod::PUT, RequestParameters{{"id", id}}, "/v1/quest/player-award/" + id,
        [this, callback = std::move(callback)](const std::string& answer) {
            AwardActionList awards;
            // Stricter than the achievement claim: the list is read in one go, so one unreadable
            // award fails the request and the callback does not run. An answer without a list
            // succeeds and delivers nullopt.
            if (AnswerResult read = ReadAwardList(serialization::ParseJsonOrDiscarded(answer), awards);
                !read.IsOk()) {
                return read;
            }
            callback(std::move(awards));
            return AnswerResult::Ok();
        },
        CommonErrorCallback(), answers::CityIdHeader(cityId));
}

void QuestEndpoints::LoadDailyBonusBalanceData(std::function<void(QuestJson)> callback) {
    jServerRequest->SendRequestHash(
        RequestMethod::GET, std::nullopt, "/v1/game/daily-bonus",
        [callback = std::move(callback)](const std::string& answer) {
            // The bare list of days becomes the member "days"; an empty answer stays empty.
            const std::string wrapped = answer.empty() ? answer : "{\"days\": " + answer + "}";
            nlohmann::json json = serialization::ParseJsonOrDiscarded(wrapped);
            if (!answer.empty() && json.is_discarded()) {
                return AnswerResult::Failed("the daily bonus days are no JSON");
            }
            if (callback) {
                // An empty answer arrives as a pointer to a JSON null, not as a null pointer, so
                // the receiver has to test the value it points to. Discarded JSON is replaced
                // because it is only a parser's marker, not a value to hand on.
                callback(std::make_shared<const nlohmann::json>(json.is_discarded() ? nlohmann::json()
                                                                                    : std::move(json)));
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void QuestEndpoints::CollectDailyBonus(int day, std::function<void(AwardActionList)> callback) {
    const std::string number = std::to_string(day);
    jServerRequest->SendRequestHash(
        RequestMethod::PUT, RequestParameters{{"day", number}}, "/v1/quest/daily-bonus/" + number,
        [this, callback = std::move(callback)](const std::string& answer) {
            AwardActionList awards;
            // Read as in CollectQuest: an unreadable award fails the whole claim, and an answer
            // without a list gives nullopt.
            if (AnswerResult read = ReadAwardList(serialization::ParseJsonOrDiscarded(answer), awards);
                !read.IsOk()) {
                return read;
            }
            if (callback) {
                callback(std::move(awards));
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void QuestEndpoints::CollectQuestsAwards(
    const std::vector<int>& questIds,
    std::function<void(std::optional<std::map<int, std::vector<std::shared_ptr<IAwardAction>>>>)> callback) {
    // The ids travel as one parameter holding a JSON array as text, indented by four spaces;
    // without ids it is "[]".
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"quests", nlohmann::json(questIds).dump(4)}},
        "/v1/quest/player-award",
        [this, callback = std::move(callback)](const std::string& answer) {
            const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
            // The empty answer needs its own test, because parsing it does not give a JSON null.
            // Both cases tell the caller nullopt, which differs from the empty map that an answer
            // of {} gives.
            if (answer.empty() || json.is_null()) {
                callback(std::nullopt);
                return AnswerResult::Ok();
            }
            if (!json.is_object()) {
                return AnswerResult::Failed("the quest awards are no object by quest id");
            }
            std::map<int, std::vector<std::shared_ptr<IAwardAction>>> byQuest;
            for (const auto& [key, list] : json.items()) {
                const std::optional<long long> questId = WholeNumber(key);
                AwardActionList awards;
                // One bad key or one value that is no list refuses the whole answer. The quests
                // already read are dropped with the local map, as the callback runs only after the
                // loop.
                if (!questId || !list.is_array()) {
                    return AnswerResult::Failed("the awards of quest \"" + key +
                                                "\" are no list by quest id");
                }
                if (AnswerResult read = ReadAwardList(list, awards); !read.IsOk()) {
                    return read;
                }
                // ReadAwardList leaves awards empty only for JSON that is no array, which the test
                // above has ruled out, so the fallback list is just a default. A quest with []
                // keeps its entry, with no awards. Keys that give the same number, such as "7" and
                // "07", share one entry and the later one replaces the earlier.
                byQuest[static_cast<int>(*questId)] =
                    std::move(awards).value_or(std::vector<std::shared_ptr<IAwardAction>>{});
            }
            callback(std::move(byQuest));
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

}  // namespace fd

/*
 * Loads the achievements of the balance and the player's earned ones, joins them into entries
 * sorted into groups, and follows each entry from its condition to the claim of its award. Init of
 * the player's data reads both the balance and the records left by ReadRecord, so both loads have
 * to be over before it runs. An entry listens to its condition, reports the achievement to the
 * server once it is reached, and grants the awards that the server sends in reply to the claim.
 * Endpoints, signals and services are looked up through the shared AchievementServices at the
 * moment of use.
 */
#include "quests/achievements/AchievementModels.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/quests/conditions/IProgressConditionKinds.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/logging/Logging.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IRewardService.h"
#include "quests/achievements/Achievement.h"
#include "quests/achievements/AchievementServices.h"
#include "quests/achievements/AchievementSignals.h"

namespace fd {
namespace {

// Compared in GetGroupKey with the numeric value of ConditionType(), so they have to agree with
// that enumeration. The first two also serve as thousands in the group keys.
constexpr int kUserLevelAchived = 1;
constexpr int kProductProduced = 4;
constexpr int kReachPopulation = 9;

// Passes null on when there are no services, so callers test the result and leave out the step
// that needs the service.
template <typename T>
T* Find(const AchievementServices* services) {
    return services != nullptr ? services->Find<T>() : nullptr;
}

std::string AchievementText(int id) {
    return "achievement " + std::to_string(id);
}

}  // namespace

// ---- the balance ----

void MAchievementsData::Inject(ioc::Injector& in) {
    in(jStringSerializer);
}

void MAchievementsData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager&,
                                 LoadedCallback callback) {
    // Expires together with this object, so an answer that comes later is dropped before `this` is
    // used.
    std::weak_ptr<int> life = m_life;
    serverCommunicator.Endpoints<IQuestEndpoints>().LoadAchievementsData(
        [this, life, callback = std::move(callback)](QuestJson json) {
            if (life.expired()) {
                return;
            }
            std::vector<std::shared_ptr<Achievement>> read;
            if (json != nullptr && json->is_array()) {
                for (const nlohmann::json& record : *json) {
                    if (record.is_null()) {
                        continue;
                    }
                    // Each record is converted on its own, so an unreadable one is logged and left
                    // out while the others are kept.
                    Result<std::shared_ptr<Achievement>> one =
                        jStringSerializer->DeserializeParsed<std::shared_ptr<Achievement>>(record);
                    if (!one.Ok() || one.Value() == nullptr) {
                        FD_LOG_ERROR(LoggingChannel::Quests,
                                     "WRONG CONFIG! No readable achievement in " + record.dump() + ": " +
                                         (one.Ok() ? std::string("empty") : one.Error().message) +
                                         "; it is left out.");
                        continue;
                    }
                    read.push_back(std::move(one).Value());
                }
            } else if (json != nullptr && !json->is_null()) {
                // Reached for an answer that is JSON but neither a list nor null. No answer and a
                // null answer give an empty list without a log entry.
                FD_LOG_ERROR(LoggingChannel::Quests,
                             "WRONG CONFIG! No list of achievements in the answer of "
                             "\"/v1/game/achieve\"; there are no achievements.");
            }
            // Runs for every kind of answer, so the previous list is replaced even by an empty
            // one, and the callback is called in each case. The list is set first because the
            // callback receives this object to read from.
            SetAchievements(std::move(read));
            if (callback) {
                callback(*this);
            }
        });
}

void MAchievementsData::SetAchievements(std::vector<std::shared_ptr<Achievement>> achievements) {
    m_achievements = std::move(achievements);
    for (const std::shared_ptr<Achievement>& achievement : m_achievements) {
        try {
            // An achievement that throws here is logged but stays in the list, and the ones after
            // it are still prepared.
            achievement->InitServerData();
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Quests, "WRONG CONFIG! No readable parameters in " +
                                                     AchievementText(achievement->AchievementID) + ": " +
                                                     error.what());
        }
    }
}

std::shared_ptr<Achievement> MAchievementsData::GetAchievementByID(int id) const {
    // A linear search, so with a repeated id the first one in the balance order is returned.
    for (const std::shared_ptr<Achievement>& achievement : m_achievements) {
        if (achievement->AchievementID == id) {
            return achievement;
        }
    }
    return nullptr;
}

// ---- one entry ----

void UserAchievement::Inject(ioc::Injector& in) {
    in(jAchievementServices);
}

std::vector<std::shared_ptr<ICondition>> UserAchievement::CurrentConditions() const {
    return m_achievement != nullptr ? m_achievement->AchiveConditions
                                    : std::vector<std::shared_ptr<ICondition>>{};
}

void UserAchievement::InitWithProgress(std::shared_ptr<Achievement> achievement) {
    m_achievement = std::move(achievement);
    // Done before any early return, so an entry joined to another achievement, or to none, no
    // longer hears the old condition.
    m_conditionListeners.DisconnectAll();
    if (m_achievement == nullptr || m_achievement->AchiveConditions.empty()) {
        return;
    }
    // An achievement with several conditions is joined but not followed: no condition is
    // initialised or listened to through this entry.
    if (m_achievement->AchiveConditions.size() > 1) {
        FD_LOG_ERROR(LoggingChannel::Quests, "Achievement must contain only one condition");
        return;
    }
    const std::shared_ptr<ICondition>& condition = m_achievement->AchiveConditions.front();
    if (condition == nullptr) {
        return;
    }
    condition->InitServerBalanceData();
    condition->InitLocalStateData();
    // An entry already earned needs no listener and no evaluation. Its condition is only marked as
    // achieved, so that the requirement shown for it agrees.
    if (m_isEarned) {
        condition->IsAchived(true);
        return;
    }
    // The condition's signal keeps the lambda, and this entry owns the condition through its
    // achievement. A strong pointer in the lambda would close that circle and neither would ever
    // be freed. The entry has to be held by a shared_ptr, since otherwise the weak pointer is
    // empty and the listener does nothing.
    std::weak_ptr<UserAchievement> weak = weak_from_this();
    m_conditionListeners += condition->SignalOnAchieved().AddListener([weak](ICondition*) {
        if (const auto self = weak.lock()) {
            self->OnUnlockConditionStateChange();
        }
    });
    // Started after the listener is connected, so a condition that is already fulfilled and
    // reports it during this call is not missed.
    condition->StartEvaluateCondition();
}

void UserAchievement::OnUnlockConditionStateChange() {
    if (m_achievement == nullptr || m_isEarned) {
        return;
    }
    // Every condition has to be achieved, and a null one counts as not achieved.
    for (const std::shared_ptr<ICondition>& condition : m_achievement->AchiveConditions) {
        if (condition == nullptr || !condition->IsAchived()) {
            return;
        }
    }
    if (auto* server = Find<IQuestEndpoints>(jAchievementServices)) {
        // The reply is not used: the entry becomes earned below without waiting for it.
        server->VerifyAchievementUnlocked(m_balanceId, [] {});
    }
    m_conditionListeners.DisconnectAll();
    // Set before the signals go out, so their listeners find the entry earned, and a further call
    // of this method stops at its first test.
    m_isEarned = true;
    if (auto* unlocked = Find<SignalOnUserAchievementUnlocked>(jAchievementServices)) {
        unlocked->Dispatch();
    }
    if (auto* analytics = Find<AnalyticsAchievementUnlock>(jAchievementServices)) {
        analytics->Dispatch(shared_from_this());
    }
}

bool UserAchievement::TakeAward(std::function<void()> onSuccess, std::function<void()> onFail) {
    // A claim is refused when the award is already taken or the achievement is not earned, and
    // onFail is called before returning.
    if (m_awardTaken >= 1 || !m_isEarned) {
        if (onFail) {
            onFail();
        }
        return false;
    }
    std::weak_ptr<UserAchievement> weak = weak_from_this();
    if (auto* server = Find<IQuestEndpoints>(jAchievementServices)) {
        server->TakeAchievementAward(m_balanceId,
                                     [weak, onSuccess = std::move(onSuccess)](AwardActionList awards) {
                                         // The reply may come after the entry is gone, so the
                                         // entry is held only for the length of this callback. The
                                         // awards granted are those of the reply, and onSuccess
                                         // follows the granting.
                                         const auto self = weak.lock();
                                         if (self == nullptr || !awards) {
                                             return;
                                         }
                                         self->GrantReply(*awards);
                                         if (onSuccess) {
                                             onSuccess();
                                         }
                                     });
    }
    // Marked without waiting for the reply, so a second claim made in the meantime is refused. The
    // result true therefore means that the claim was accepted here, not that the awards have been
    // granted.
    m_awardTaken = 1;
    if (auto* taken = Find<SignalOnAwardTaken>(jAchievementServices)) {
        // Listeners get the awards listed in the balance, which are known at once; what the player
        // receives comes from the server's reply in GrantReply.
        taken->Dispatch(shared_from_this(), m_achievement != nullptr
                                                ? m_achievement->AwardActions
                                                : std::vector<std::shared_ptr<IAwardAction>>{});
    }
    return true;
}

void UserAchievement::GrantReply(const std::vector<std::shared_ptr<IAwardAction>>& awards) {
    std::vector<std::shared_ptr<IAwardAction>> granted;
    for (const std::shared_ptr<IAwardAction>& award : awards) {
        if (award == nullptr) {
            continue;
        }
        try {
            // Each award is prepared by itself, so one with unreadable parameters is logged and
            // dropped while the others go on to the reward service in a single call.
            award->InitServerData();
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Quests,
                         "WRONG CONFIG! No readable award in the reply to the claim of " +
                             AchievementText(m_balanceId) + ": " + error.what() +
                             "; the other awards are granted.");
            continue;
        }
        granted.push_back(award);
    }
    if (auto* rewards = Find<IRewardService>(jAchievementServices)) {
        // The reward service executes a building award with its placement, which a plain
        // execution does not.
        rewards->AddAwards(granted, AwardSourcePlace::AchievementReward, {});
    } else {
        FD_LOG_ERROR(LoggingChannel::Quests, "No reward service: the awards of " +
                                                 AchievementText(m_balanceId) + " are not granted.");
    }
}

// ---- the player's entries ----

void MUserAchievementsData::Inject(ioc::Injector& in) {
    in(jAchievementServices);
}

int MUserAchievementsData::EarnedAchievementsNumber() const {
    int count = 0;
    for (const auto& [key, entries] : m_userAchievements) {
        for (const std::shared_ptr<IUserAchievement>& entry : entries) {
            // Counts the entries that are earned but not yet completed, afresh on each call, so no
            // counter has to be kept in step with the claims.
            if (entry->IsEarned() && !entry->IsCompleted()) {
                ++count;
            }
        }
    }
    return count;
}

IUserAchievementsData::EntryList& MUserAchievementsData::GroupOf(int key) {
    for (auto& [groupKey, entries] : m_userAchievements) {
        if (groupKey == key) {
            return entries;
        }
    }
    // A new key opens a group at the end, so the groups stand in the order in which the balance
    // first mentions them.
    return m_userAchievements.emplace_back(key, EntryList{}).second;
}

// Decides which achievements share a group. For most condition types the key is the type's own
// number, so all achievements of that type fall together; products, player levels and population
// get finer keys.
int MUserAchievementsData::GetGroupKey(const ICondition& condition, int id) {
    const int type = static_cast<int>(condition.ConditionType());
    if (type == kProductProduced) {
        const auto* produced = dynamic_cast<const IProductsProducedCondition*>(&condition);
        // One group for each product: product type 7 gives 4 * 1000 + 7 = 4007. A condition
        // without the product interface falls to 4000.
        return kProductProduced * 1000 + (produced != nullptr ? produced->ProductType() : 0);
    }
    if (type == kUserLevelAchived) {
        const auto* unlocks = Find<IBuildingsUnlockService>(jAchievementServices);
        auto* catalogue = Find<IMapObjectsData>(jAchievementServices);
        // A building the catalogue does not hold has no unlock level (and asking the unlock
        // tables for one would report a missing building).
        const auto unlockLevel = [&](int buildingId) {
            // Either of the levels 0 and 1 in the catalogue is enough for the building to count as
            // known. Without a catalogue, without the unlock service or for an unknown building
            // the result is kNotValidLevel.
            const bool known =
                catalogue != nullptr && (catalogue->IsPresentBuildingIdAndLevel(buildingId, 0) ||
                                         catalogue->IsPresentBuildingIdAndLevel(buildingId, 1));
            return unlocks != nullptr && known ? unlocks->GetBuildingUnlockLevel(buildingId)
                                               : IBuildingsUnlockService::kNotValidLevel;
        };
        // The object is filled in place and not replaced, because Init has already given the same
        // pointer to the achievements. They see the levels although the assignment came earlier.
        // The values are looked up again for each level achievement.
        m_unlockLevels->MetroUnlockLevel = unlockLevel(135);
        m_unlockLevels->BazaarUnlockLevel = unlockLevel(156);
        m_unlockLevels->SeaportUnlockLevel = unlockLevel(140);
        m_unlockLevels->RestaurantUnlockLevel = unlockLevel(57);
        const auto* level = dynamic_cast<const IUserLevelAchievedCondition*>(&condition);
        if (level != nullptr) {
            if (m_unlockLevels->Holds(level->TargetUserLevel())) {
                // A level goal that coincides with a building unlock gets a group of its own:
                // achievement 15 gives 1 * 1000 + 15 = 1015. The other level goals share the key
                // 1.
                return kUserLevelAchived * 1000 + id;
            }
        }
        return kUserLevelAchived;
    }
    if (type == kReachPopulation) {
        // The integer division comes first and drops the last digit, so ids 90 to 99 share one
        // group: 93 / 10 is 9, and the key is 90000.
        return id / 10 * 10000;
    }
    return type;
}

void MUserAchievementsData::Init() {
    const IAchievementsData* balance = Find<IAchievementsData>(jAchievementServices);
    if (balance != nullptr) {
        for (const std::shared_ptr<Achievement>& achievement : balance->Achievements()) {
            if (achievement == nullptr) {
                continue;
            }
            const int id = achievement->AchievementID;
            // The group key is taken from the first condition, so an achievement without one
            // cannot be placed.
            if (achievement->AchiveConditions.empty() || achievement->AchiveConditions.front() == nullptr) {
                FD_LOG_ERROR(LoggingChannel::Quests,
                             "WRONG CONFIG! No condition in " + AchievementText(id) + "; it is left out.");
                continue;
            }
            std::shared_ptr<IUserAchievement> entry;
            // An entry read from the player's record is reused, which keeps its award status. With
            // a repeated id the first entry is taken.
            for (const std::shared_ptr<IUserAchievement>& earned : m_earnedAchievements) {
                if (earned->BalanceID() == id) {
                    entry = earned;
                    entry->IsEarned(true);
                    break;
                }
            }
            if (entry == nullptr) {
                // The player has no record of this achievement, so a fresh entry starts unearned
                // and with no award taken.
                entry = jAchievementServices->Make<IUserAchievement>();
                if (entry == nullptr) {
                    continue;
                }
                entry->BalanceID(id);
                entry->AwardTaken(0);
                entry->IsEarned(false);
            }
            achievement->UnlockLevels = m_unlockLevels;
            // Comes after the earned flag is set, because UserAchievement decides by that flag
            // whether to listen to the condition or just to mark it as achieved.
            entry->InitWithProgress(achievement);
            entry->GroupKey(GetGroupKey(*achievement->AchiveConditions.front(), id));
            GroupOf(entry->GroupKey()).push_back(entry);
        }
    }
    // Both signals go out even when there is no balance, so listeners hear that the initialisation
    // is over in that case too.
    if (auto* init = Find<SignalOnUserAchievmentsInit>(jAchievementServices)) {
        init->Dispatch();
    }
    m_onInitialize.Dispatch();
}

void MUserAchievementsData::ReadRecord(const nlohmann::json& json) {
    EntryList read;
    // On anything but an object the iterator is only a placeholder, and the test below asks for an
    // object again before it looks at the iterator.
    const auto completed = json.is_object() ? json.find("completed") : json.end();
    if (json.is_object() && completed != json.end() && completed->is_array()) {
        for (const nlohmann::json& element : *completed) {
            const auto id = element.is_object() ? element.find("achieve_id") : element.end();
            // The order of the tests matters: the iterator may be read only once the element is
            // known to be an object that has the key.
            if (!element.is_object() || id == element.end() || !id->is_number_integer()) {
                FD_LOG_ERROR(LoggingChannel::Quests,
                             "WRONG CONFIG! No achievement id in the player's record " + element.dump() +
                                 "; it is left out.");
                continue;
            }
            std::shared_ptr<IUserAchievement> entry = jAchievementServices->Make<IUserAchievement>();
            if (entry == nullptr) {
                continue;
            }
            entry->BalanceID(id->get<int>());
            const auto status = element.find("status");
            // A missing or non-integer status counts as 0, an award not yet taken. From
            // {"achieve_id": 15, "status": 1} comes an entry with id 15 and 1 as its award status,
            // for which UserAchievement::TakeAward refuses a claim.
            entry->AwardTaken(status != element.end() && status->is_number_integer() ? status->get<int>()
                                                                                     : 0);
            // Being in the "completed" list is what makes an achievement earned; the status speaks
            // only of the award.
            entry->IsEarned(true);
            read.push_back(std::move(entry));
        }
    }
    // Replaces the earlier records as a whole. A record without a readable list therefore leaves
    // no earned achievements.
    m_earnedAchievements = std::move(read);
}

void MUserAchievementsData::LoadData(std::function<void()> loaded) {
    auto* server = Find<IQuestEndpoints>(jAchievementServices);
    // Without the endpoints the earned entries stay as they are, and the caller is still told that
    // loading is over.
    if (server == nullptr) {
        if (loaded) {
            loaded();
        }
        return;
    }
    std::weak_ptr<int> life = m_life;
    server->LoadUserAchievementsData([this, life, loaded = std::move(loaded)](QuestJson json) {
        if (life.expired()) {
            return;
        }
        // A missing answer is read as JSON null, which clears the earned entries. The records are
        // in place before the signal and the callback, so both can use them.
        ReadRecord(json != nullptr ? *json : nlohmann::json());
        if (auto* signal = Find<SignalOnUserAchievementsDataLoaded>(jAchievementServices)) {
            signal->Dispatch(this);
        }
        if (loaded) {
            loaded();
        }
    });
}

}  // namespace fd

/*
 * Implements a quest's life, from the JSON record to the collected award. A balance quest is read
 * and gets InitServerData; a player quest takes its shared parts through InitFromPrototype and is
 * set going by InitUserQuest. From there condition signals drive the state: Unavailable to
 * Avaliable, at once on to InProgress, then Achived, and Completed when the player collects. Each
 * handler first checks the state, so a late or repeated report changes nothing. Services are
 * looked up at the moment of use through jQuestServices; most are optional, while the quest
 * signals must be bound.
 */
#include "quests/Quest.h"

#include <algorithm>
#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "contracts/city/map/IUserCity.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/quests/conditions/IBuildingConditionKinds.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/server/IQuestEndpoints.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/RewardBoxPopupSettings.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "data/serialization/AwardActionsConverter.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConditionKinds.h"
#include "data/serialization/ValueReadersJson.h"
#include "data/tutorial/TutorialDataJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IRewardService.h"
#include "quests/QuestSignals.h"

namespace fd {

namespace {

void from_json(const nlohmann::json& json, DialogsData& value) {
    ReadListMember(json, "initial", value.Initial);
    ReadListMember(json, "final", value.Final);
}

// Names a condition by id and kind for the configuration errors below.
std::string Describe(const ICondition& condition) {
    return "condition " + std::to_string(condition.ConditionId()) + " (" +
           ConditionTypeName(condition.ConditionType()) + ")";
}

}  // namespace

Quest::~Quest() = default;

void Quest::Inject(ioc::Injector& in) {
    in(jQuestServices);
}

// Null both when the quest was never injected and when the finder has no such service, so callers
// test a single result. A quest without services can still be read and copied.
template <typename T>
T* Quest::Service() const {
    return jQuestServices != nullptr ? jQuestServices->Find<T>() : nullptr;
}

// For the signals, which are returned by reference and so have no way to say "absent": a missing
// binding throws here rather than at some later use.
template <typename T>
T& Quest::Required() const {
    T* found = Service<T>();
    if (found == nullptr) {
        throw ioc::BindingError("a quest needs its signals bound: " + std::string(typeid(T).name()));
    }
    return *found;
}

fd::SignalOnQuestUnlock& Quest::SignalOnQuestUnlock() {
    return Required<fd::SignalOnQuestUnlock>();
}
fd::SignalOnQuestStart& Quest::SignalOnQuestStart() {
    return Required<fd::SignalOnQuestStart>();
}
fd::SignalOnQuestAchive& Quest::SignalOnQuestAchive() {
    return Required<fd::SignalOnQuestAchive>();
}
fd::SignalOnQuestCompleted& Quest::SignalOnQuestCompleted() {
    return Required<fd::SignalOnQuestCompleted>();
}
fd::SignalOnQuestCompletedOnServer& Quest::SignalOnQuestCompletedOnServer() {
    return Required<fd::SignalOnQuestCompletedOnServer>();
}
fd::SignalOnQuestFailed& Quest::SignalOnQuestFailed() {
    return Required<fd::SignalOnQuestFailed>();
}

bool Quest::IsActive() const {
    return m_questState == UserQuestStates::Avaliable || m_questState == UserQuestStates::InProgress;
}

std::string Quest::ToString() const {
    return m_name + " (id: " + std::to_string(m_questId) + ")";
}

// Works only while a shared_ptr owns the quest; otherwise shared_from_this throws
// std::bad_weak_ptr. The state changes below pass Self() to their signals, so a quest must be held
// by a shared_ptr before InitUserQuest is called.
std::shared_ptr<Quest> Quest::Self() {
    return shared_from_this();
}

// Reads balance records and player records alike: the status, the saved condition states and the
// creation time belong to the player's progress, the rest describes the quest.
void Quest::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    RequireJsonObject(json, "a quest record");
    ReadMember(json, "quest_id", m_questId);
    ReadMember(json, "title", m_name);
    ReadMember(json, "art_id", m_artId);
    ReadMember(json, "character_id", m_characterId);
    ReadMember(json, "bss_id", m_businessSector);
    ReadMember(json, "show", m_isDialogShow);
    // An absent or null "dialogs" leaves the pointer as it was. The data is read into a new object
    // and stored only when complete, so an exception on the way leaves no half-read dialogs
    // behind; the awards below are handled the same way.
    if (const auto dialogs = json.find("dialogs"); dialogs != json.end() && !dialogs->is_null()) {
        auto read = std::make_shared<DialogsData>();
        from_json(*dialogs, *read);
        m_dialogs = std::move(read);
    }
    if (const auto unlock = json.find("conditions_unlock"); unlock != json.end()) {
        ConditionConverter::ReadList(*unlock, m_unlockConditions, context);
    }
    if (const auto achieve = json.find("conditions_achieve"); achieve != json.end()) {
        ConditionConverter::ReadList(*achieve, m_achiveConditions, context);
    }
    if (const auto awards = json.find("award_actions"); awards != json.end() && !awards->is_null()) {
        auto read = std::make_shared<AwardList>();
        AwardActionsConverter::ReadList(*awards, *read, context);
        m_awardActions = std::move(read);
    }
    ReadMember(json, "gift_box_type", m_giftBoxType);
    ReadMember(json, "quest_icon", m_questCustomIcon);
    ReadMember(json, "status", m_questState);
    if (const auto states = json.find("conditions_current_achieve"); states != json.end()) {
        ConditionConverter::ReadList(*states, m_achiveConditionsStates, context);
    }
    ReadMember(json, "created_at", m_createdAt);
}

// The condition lists are copied, but their elements are the prototype's own condition objects,
// and the award list is shared whole. Only the dialogs get a copy of their own. The state, the
// saved condition states and the creation time are left alone, so progress already read from the
// player's record survives this call.
void Quest::InitFromPrototype(const IQuest& prototype) {
    m_questId = prototype.QuestId();
    m_name = prototype.Name();
    m_unlockConditions = prototype.UnlockConditions();
    m_achiveConditions = prototype.AchiveConditions();
    m_awardActions = prototype.AwardActions();
    m_businessSector = prototype.BusinessSector();
    m_isDialogShow = prototype.IsDialogShow();
    m_giftBoxType = prototype.GiftBoxType();
    m_artId = prototype.ArtId();
    m_dialogs = std::make_shared<DialogsData>(prototype.Dialogs());
    m_questCustomIcon = prototype.QuestCustomIcon();
}

void Quest::InitServerData() {
    for (const ConditionList* list : {&m_unlockConditions, &m_achiveConditions}) {
        for (const std::shared_ptr<ICondition>& condition : *list) {
            // The sector is set before the balance data is initialised, so a condition already
            // knows its sector in that step.
            condition->SectorsType(m_businessSector);
            condition->InitServerBalanceData();
            if (dynamic_cast<const IBuildingUnlockedCondition*>(condition.get()) != nullptr) {
                FD_LOG_WARNING(LoggingChannel::Quests,
                               "[Quests] Quest " + ToString() +
                                   " has a BuildingUnlocked condition, which nothing in "
                                   "the game reports: it is never reached.");
            }
        }
    }
    if (m_awardActions != nullptr) {
        for (const std::shared_ptr<IAwardAction>& award : *m_awardActions) {
            award->InitServerData();
        }
    }
}

// Matches by ConditionId and takes the first hit. The result points into m_achiveConditions, so it
// is valid only until that list changes; null means no balance condition has the id.
const std::shared_ptr<ICondition>* Quest::BalanceConditionFor(const ICondition& state) const {
    const auto found = std::find_if(m_achiveConditions.begin(), m_achiveConditions.end(),
                                    [&](const std::shared_ptr<ICondition>& balance) {
                                        return balance->ConditionId() == state.ConditionId();
                                    });
    return found == m_achiveConditions.end() ? nullptr : &*found;
}

// Each saved state must find a balance condition with the same id and the same kind. With balance
// ids 1 and 2 and saved ids 1 and 9, the 9 fails and the whole quest is rejected. The first
// mismatch ends the check. On true, BalanceConditionFor cannot return null for a saved state,
// which InitUserQuest relies on when it dereferences the result.
bool Quest::CheckSavedStates() const {
    for (const std::shared_ptr<ICondition>& state : m_achiveConditionsStates) {
        const std::shared_ptr<ICondition>* balance = BalanceConditionFor(*state);
        if (balance == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Core, "WRONG CONFIG! Quest " + ToString() + ": the saved " +
                                                   Describe(*state) +
                                                   " matches no achieve condition of the balance; the quest "
                                                   "is left idle.");
            return false;
        }
        if ((*balance)->ConditionType() != state->ConditionType()) {
            FD_LOG_ERROR(LoggingChannel::Core, "WRONG CONFIG! Quest " + ToString() + ": the saved " +
                                                   Describe(*state) +
                                                   " is of another kind than the balance's " +
                                                   Describe(**balance) + "; the quest is left idle.");
            return false;
        }
    }
    return true;
}

// Joins the saved progress with the balance and resumes the quest in its stored state. The
// prototype's conditions must be in place first, since the saved states are matched against them.
void Quest::InitUserQuest() {
    // Fills in conditions for which the record holds no progress. With balance ids 1, 2 and 3 and
    // saved ids 1 and 2, the balance condition 3 itself is added, so that one object then sits in
    // both lists.
    if (m_achiveConditionsStates.size() < m_achiveConditions.size()) {
        for (const std::shared_ptr<ICondition>& balance : m_achiveConditions) {
            const bool saved = std::any_of(m_achiveConditionsStates.begin(), m_achiveConditionsStates.end(),
                                           [&](const std::shared_ptr<ICondition>& state) {
                                               return state->ConditionId() == balance->ConditionId();
                                           });
            if (!saved) {
                m_achiveConditionsStates.push_back(balance);
            }
        }
    }
    // Every pairing is checked before anything listens, so a bad one leaves nothing half started.
    if (!CheckSavedStates()) {
        return;
    }
    // Starts as false for an empty list, so a quest in progress with no achieve conditions is not
    // taken as finished here.
    bool allAchieved = !m_achiveConditionsStates.empty();
    for (const std::shared_ptr<ICondition>& state : m_achiveConditionsStates) {
        state->InitFromPrototype(**BalanceConditionFor(*state));
        if (m_questState == UserQuestStates::InProgress) {
            // The saved progress is loaded and the listener attached before evaluation starts, so
            // a condition that reports at once is judged on its stored progress and is heard.
            state->InitServerStatesData();
            m_achieveListeners += state->SignalOnAchieved().AddListener(
                [this](ICondition* condition) { OnAchieveConditionStateChanged(condition); });
            state->StartEvaluateCondition();
        } else if (m_questState == UserQuestStates::Achived) {
            state->InitAchievedStateData();
        }
        allAchieved = allAchieved && state->IsAchived();
    }
    // Only a locked quest listens to its unlock conditions. Here too the listener comes before the
    // evaluation, so that an immediate report is not lost.
    if (m_questState == UserQuestStates::Unavailable) {
        for (const std::shared_ptr<ICondition>& condition : m_unlockConditions) {
            m_unlockListeners += condition->SignalOnAchieved().AddListener(
                [this](ICondition* achieved) { OnUnlockConditionStateChanged(achieved); });
            condition->StartEvaluateCondition();
            condition->InitLocalStateData();
        }
    }
    // Covers a quest whose saved states were all achieved already and may raise no new signal. If
    // a report during the loop has finished the quest, the state is no longer InProgress and the
    // finish does not run a second time.
    if (m_questState == UserQuestStates::InProgress && allAchieved) {
        VerifyQuestFinished();
    }
    // Starts a quest that was stored as available. In any other state the call returns at once,
    // also when an unlock above has already started the quest.
    StartQuest();
}

void Quest::ListenToAchieveStates() {
    for (const std::shared_ptr<ICondition>& state : m_achiveConditionsStates) {
        m_achieveListeners += state->SignalOnAchieved().AddListener(
            [this](ICondition* condition) { OnAchieveConditionStateChanged(condition); });
        state->StartEvaluateCondition();
    }
}

// Leaves Avaliable for InProgress without waiting for the server: the request is sent with an
// empty callback.
void Quest::StartQuest() {
    if (m_questState != UserQuestStates::Avaliable) {
        return;
    }
    if (auto* server = Service<IQuestEndpoints>(); server != nullptr) {
        server->StartQuest(m_questId, [] {});
    }
    // Must precede the listening: OnAchieveConditionStateChanged drops reports in any other state,
    // so a condition that is met at once would go unnoticed.
    m_questState = UserQuestStates::InProgress;
    ListenToAchieveStates();
    SignalOnQuestStart().Dispatch(Self());
}

void Quest::OnAchieveConditionStateChanged(ICondition* /*condition*/) {
    if (m_questState != UserQuestStates::InProgress) {
        return;
    }
    // Counted before the dispatch, so what a QuestAchieved listener does has no effect on this
    // result. With two of three conditions met, listeners are told of the progress but the quest
    // goes on; the third report also finishes it.
    const bool allAchieved =
        std::all_of(m_achiveConditionsStates.begin(), m_achiveConditionsStates.end(),
                    [](const std::shared_ptr<ICondition>& state) { return state->IsAchived(); });
    m_questAchieved.Dispatch(Self());
    if (allAchieved) {
        VerifyQuestFinished();
    }
}

// Runs on each unlock report but acts only when the whole list is achieved. The state check makes
// later reports harmless once the quest has left Unavailable.
void Quest::OnUnlockConditionStateChanged(ICondition* /*condition*/) {
    if (m_questState != UserQuestStates::Unavailable) {
        return;
    }
    const bool allAchieved =
        std::all_of(m_unlockConditions.begin(), m_unlockConditions.end(),
                    [](const std::shared_ptr<ICondition>& condition) { return condition->IsAchived(); });
    if (!allAchieved) {
        return;
    }
    // StartQuest below acts only in this state. The listeners are dropped because the unlock
    // conditions have no more to say.
    m_questState = UserQuestStates::Avaliable;
    m_unlockListeners.DisconnectAll();
    // A story quest is announced through the flying-object schedule instead of the unlock signal.
    // The pointer is converted to shared_ptr<IQuest> before it goes into the std::any, because
    // any_cast finds a value only by its exact stored type.
    if (m_questType == fd::QuestType::Story) {
        if (auto* schedule = Service<ScheduleAfterFlyingObjectSignal>(); schedule != nullptr) {
            schedule->Dispatch(FlyingObjectAttachmentType::QuestStarted,
                               std::any(std::shared_ptr<IQuest>(Self())));
        }
    } else {
        SignalOnQuestUnlock().Dispatch(Self());
    }
    StartQuest();
}

// Reports the finish to the server and makes the quest collectable; the awards are paid later, in
// Collect.
void Quest::VerifyQuestFinished() {
    FD_LOG(LoggingChannel::Debug, std::to_string(m_questId) + " is complete!");
    if (auto* server = Service<IQuestEndpoints>(); server != nullptr) {
        server->VerifyQuestFinished(m_questId, {});
    }
    if (auto* sounds = Service<ISoundManager>(); sounds != nullptr) {
        sounds->Play(SfxSoundTypes::CompletedQuest, SoundChannel::SoundFX);
    }
    // Set before the signal, so a listener that collects the quest straight away passes the state
    // check in Collect. Dropping the listeners ends the quest's interest in further condition
    // reports.
    m_questState = UserQuestStates::Achived;
    m_achieveListeners.DisconnectAll();
    SignalOnQuestAchive().Dispatch(Self());
}

// Shared by CollectAward and Complete, which differ only in the popup and the bottom panel of the
// HUD. Returns false, with a warning and no other effect, unless the quest is Achived.
bool Quest::Collect(const char* operation, bool withPopup) {
    if (m_questState != UserQuestStates::Achived) {
        FD_LOG_WARNING(LoggingChannel::Core, std::string("[Quests] ") + operation + " of quest " +
                                                 ToString() +
                                                 " ignored: only an achieved quest is collected.");
        return false;
    }
    // Changed before anything is sent or granted, so a second call, even one made from a signal
    // raised below, is refused and the awards are added once.
    m_questState = UserQuestStates::Completed;
    auto* hudVisible = withPopup ? Service<OnHudBottomPanelIsVisibleSignal>() : nullptr;
    if (hudVisible != nullptr) {
        hudVisible->Dispatch(false);
    }
    // Keeps its default value when there is no profile or the profile has no city; the request is
    // sent all the same.
    Id<IUserCity> cityId;
    if (auto* profile = Service<IPlayerProfile>(); profile != nullptr && profile->UserCity() != nullptr) {
        cityId = profile->UserCity()->Id();
    }
    if (auto* server = Service<IQuestEndpoints>(); server != nullptr) {
        // The answer may come after the quest is gone, so the callback holds a weak pointer and
        // does nothing when the lock fails. A strong one would keep the quest alive until the
        // answer.
        std::weak_ptr<Quest> weak = weak_from_this();
        server->CollectQuest(m_questId, cityId, [weak, withPopup](const AwardActionList&) {
            const std::shared_ptr<Quest> self = weak.lock();
            if (self == nullptr) {
                return;
            }
            // The award list in the answer is not read; listeners get the quest's own awards, or
            // an empty list when none were set.
            self->SignalOnQuestCompletedOnServer().Dispatch(
                self, self->m_awardActions != nullptr ? *self->m_awardActions : AwardList{});
            if (withPopup) {
                if (auto* visible = self->Service<OnHudBottomPanelIsVisibleSignal>(); visible != nullptr) {
                    visible->Dispatch(true);
                }
            }
        });
    }
    // A copy of the list, used for both the grant and the popup, so that both show the same awards
    // whatever the listeners in between do. The grant does not wait for the server's answer.
    const AwardList awards = m_awardActions != nullptr ? *m_awardActions : AwardList{};
    if (auto* rewards = Service<IRewardService>(); rewards != nullptr) {
        rewards->AddAwards(awards, AwardSourcePlace::QuestsAwards, {});
    } else {
        FD_LOG_ERROR(LoggingChannel::Core,
                     "[Quests] No reward service: the awards of quest " + ToString() + " are not granted.");
    }
    // Raised after the awards were handed to the reward service and before the popup is requested,
    // whereas SignalOnQuestCompletedOnServer belongs to the server's answer.
    SignalOnQuestCompleted().Dispatch(Self());
    if (withPopup) {
        if (auto* popups = Service<IPopupManager>(); popups != nullptr) {
            auto settings = std::make_shared<RewardBoxPopupSettings>();
            settings->Awards = awards;
            settings->GiftBoxType = m_giftBoxType;
            popups->ShowForResult(std::move(settings), {});
        }
    }
    return true;
}

void Quest::CollectAward() {
    Collect("CollectAward", true);
}

void Quest::Complete() {
    Collect("Complete", false);
}

// The listeners go first, so a condition that signals while it is being disposed no longer reaches
// this quest. The balance conditions are shared with the prototype, so disposing a player quest
// also disposes them for the other quests that hold them.
void Quest::Dispose() {
    m_achieveListeners.DisconnectAll();
    m_unlockListeners.DisconnectAll();
    for (const ConditionList* list : {&m_unlockConditions, &m_achiveConditions, &m_achiveConditionsStates}) {
        for (const std::shared_ptr<ICondition>& condition : *list) {
            condition->Dispose();
        }
    }
}

}  // namespace fd

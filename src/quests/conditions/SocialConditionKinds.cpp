/*
 * Decides when quest conditions on dates, days played, tutorial steps, sign-in, city renames and
 * friends are reached. The Init methods take goals and counts from the balance record, the saved
 * state, the local state or a prototype. StartEvaluateCondition then tests what already holds and,
 * for the kinds that wait, sets a timer or listens to a signal. Those callbacks capture a bare
 * this, so a new start first drops the earlier timer or listeners. Rename and friend counts are
 * compared with their goal through TestGoal.
 */
#include "quests/conditions/SocialConditionKinds.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/social/AuthorizeResult.h"
#include "contracts/analytics/social/FriendSignals.h"
#include "contracts/analytics/social/ISocialNetworkCommunicator.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/OnTutorialInited.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/OnCityNameChangedOnServerSignal.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/tutorial/TutorialData.h"
#include "vocabulary/TextForm.h"

namespace fd {

// ---- 44 ----

DateTimeCondition::~DateTimeCondition() {
    // The timer's callback uses this, so it must not stay scheduled once the condition is gone.
    CancelTimer();
}

// Seconds until the time, never negative: a time of 100 gives 60 at 40, and 0 from 100 on. Without
// a clock, now counts as 0, so a positive time comes back whole.
std::int64_t DateTimeCondition::TimeLeft() const {
    const auto* clock = Service<ITimerManager>();
    const std::int64_t now = clock != nullptr ? clock->CurrentTime() : 0;
    return now < m_time ? m_time - now : 0;
}

void DateTimeCondition::InitServerBalanceData() {
    const std::string text = GetParameterValue("value_1");
    // An empty value keeps the time and the valid flag as they were.
    if (text.empty()) {
        return;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5" parses as 12 but stops at the point and is rejected.
    // A number too large for 64 bits fails through error. The old m_time stays, and the cleared
    // flag alone keeps the timer from starting.
    if (error != std::errc() || end != text.data() + text.size()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "DateTimeCondition " + std::to_string(ConditionId()) +
                                                ": the time \"" + text + "\" is no whole number of seconds");
        m_timeValid = false;
        return;
    }
    SetTime(value);
}

void DateTimeCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    // The same class hands over its valid flag as well. Going through SetTime here would mark an
    // unparsed time as valid; another implementation offers only Time(), which is taken as valid.
    if (const auto* same = dynamic_cast<const DateTimeCondition*>(&prototype)) {
        m_time = same->m_time;
        m_timeValid = same->m_timeValid;
    } else if (const auto* other = dynamic_cast<const IDateTimeCondition*>(&prototype)) {
        SetTime(other->Time());
    }
}

void DateTimeCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<DateTimeCondition*>(&target)) {
        same->m_time = m_time;
        same->m_timeValid = m_timeValid;
    }
}

void DateTimeCondition::StartEvaluateCondition() {
    // Starting again replaces the timer, so two never run for one condition.
    CancelTimer();
    if (IsAchived() || !m_timeValid) {
        return;
    }
    auto* clock = Service<ITimerManager>();
    if (clock == nullptr) {
        return;
    }
    m_timer = clock->StartServerTimerWithEndTime(m_time,
                                                 [this] {
                                                     // Let go of the timer before announcing: if the
                                                     // announcement leads to Dispose or the destructor,
                                                     // CancelTimer finds nothing left to cancel.
                                                     m_timer = nullptr;
                                                     IsAchived(true);
                                                 },
                                                 {});
}

void DateTimeCondition::CancelTimer() {
    // Moving the pointer out empties m_timer before the call, so a nested CancelTimer does
    // nothing, and the local copy keeps the timer alive until the call returns.
    if (std::shared_ptr<ITimer> timer = std::move(m_timer)) {
        timer->CancelTimer(false);
    }
}

void DateTimeCondition::Dispose() {
    CancelTimer();
}

// ---- 127 ----

void PlayNDaysCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // Text that does not parse leaves the count as it was, to be raised to 1 below if it is still
    // 0.
    if (const auto saved = ParseDecimalInt32(GetParameterValue("value_1"))) {
        m_currentNumber = *saved;
    }
    // The day the player plays on counts: a saved 0 (or none yet) shows 1.
    if (m_currentNumber == 0) {
        m_currentNumber = 1;
    }
}

void PlayNDaysCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    // The cast to a reference throws std::bad_cast for a prototype of another kind, where the
    // pointer casts of other kinds here just skip their fields. The days played are copied along
    // with the goal.
    const auto& same = dynamic_cast<const IPlayNDaysCondition&>(prototype);
    m_requiredNumber = same.RequiredCount();
    m_currentNumber = same.CurrentNumber();
}

void PlayNDaysCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    auto& same = dynamic_cast<IPlayNDaysCondition&>(target);
    same.RequiredCount(m_requiredNumber);
    same.CurrentNumber(m_currentNumber);
}

// Compares once per start: 2 days of 3 leaves the condition open, and a later count matters only
// when this runs again.
void PlayNDaysCondition::StartEvaluateCondition() {
    if (m_currentNumber >= m_requiredNumber) {
        IsAchived(true);
    }
}

// ---- 18 ----

void ResearchCondition::InitLocalStateData() {
    FD_LOG_WARNING(LoggingChannel::Debug, "Condition not implemented");
}

void ResearchCondition::StartEvaluateCondition() {
    FD_LOG_WARNING(LoggingChannel::Debug, "Condition not implemented");
}

// ---- 63 ----

void CompleteTutorialCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // The saved "value_1" is the step id here, not a count, and goes to the same field as the one
    // from the balance record.
    ReadIntParameter("value_1", m_stepId);
}

void CompleteTutorialCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    m_stepId = dynamic_cast<const ICompleteTutorialCondition&>(prototype).TriggerTutorialId();
}

void CompleteTutorialCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    dynamic_cast<ICompleteTutorialCondition&>(target).TriggerTutorialId(m_stepId);
}

// Runs again from its own OnTutorialInited listener, which is why it drops its listeners first.
// Null steps mean that the tutorial is not ready and the condition waits; an empty list is an
// answer and reaches the condition at once.
void CompleteTutorialCondition::StartEvaluateCondition() {
    StopListening();
    if (IsAchived()) {
        return;
    }
    const auto* tutorial = Service<IGeneralTutorial>();
    const std::vector<std::shared_ptr<StepData>>* steps =
        tutorial != nullptr ? tutorial->CurStepsData() : nullptr;
    if (steps == nullptr) {
        // Evaluated again once the tutorial has its steps.
        ListenTo<OnTutorialInited>([this] { StartEvaluateCondition(); });
        return;
    }
    const bool listed =
        std::any_of(steps->begin(), steps->end(), [this](const std::shared_ptr<StepData>& step) {
            return step != nullptr && step->StepId == m_stepId;
        });
    // A step that the tutorial does not list can send no finish to wait for: with steps 3 and 4
    // and the id 7, the condition is reached here.
    if (!listed) {
        IsAchived(true);
        return;
    }
    ListenTo<CurrentTutorialStepFinishSignal>([this](int stepId) {
        if (stepId == m_stepId) {
            Achieve();
        }
    });
}

// ---- 38 ----

void LoginSocialNetworkCondition::InitLocalStateData() {
    const auto signedIn = [this](SocialNetworkCommunicatorTypes name) {
        const auto* network = Service<ISocialNetworkCommunicator>(name);
        return network != nullptr && network->HasAuthorizedUser();
    };
    // Secondary is asked only if Primary has no signed-in user. With neither signed in, false is
    // written to the achieved state.
    if (signedIn(SocialNetworkCommunicatorTypes::Primary)) {
        IsAchived(true);
    } else {
        IsAchived(signedIn(SocialNetworkCommunicatorTypes::Secondary));
    }
}

void LoginSocialNetworkCondition::StartEvaluateCondition() {
    StopListening();
    ListenTo<SignalOnSocialConnectAction>([this](const AuthorizeResult& result) {
        // A failed sign-in is ignored and the listener stays for the next attempt.
        if (result.IsAuthorized) {
            Achieve();
        }
    });
}

// ---- 32 ----

void CityRenamedCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    int saved = m_currentNumber;
    ReadIntParameter("value_1", saved);
    // The larger count wins: with 3 held, a saved 2 leaves 3 and a saved 5 gives 5.
    m_currentNumber = std::max(m_currentNumber, saved);
}

void CityRenamedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICityRenamedCondition*>(&prototype)) {
        // Only the goal comes from the prototype; the renames counted there stay with it.
        m_requiredNumber = same->RenamesNeed();
    }
}

void CityRenamedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICityRenamedCondition*>(&target)) {
        same->RenamesNeed(m_requiredNumber);
    }
}

// The goal is tested first, so that whoever receives the update sees the count and the achieved
// state that result from it.
void CityRenamedCondition::TestAndAnnounce() {
    TestGoal();
    DispatchUpdate();
}

void CityRenamedCondition::InitLocalStateData() {
    if (const auto* statistics = CityStatistics()) {
        // The city's renames are added to the count already held: 1 held and 2 in the statistics
        // give 3. Without statistics the count stays.
        m_currentNumber += statistics->CityRenamesCount;
    }
    TestAndAnnounce();
}

void CityRenamedCondition::StartEvaluateCondition() {
    StopListening();
    const auto* profile = Service<IPlayerProfile>();
    const std::shared_ptr<IUserCity> city = profile != nullptr ? profile->UserCity() : nullptr;
    // A name other than the default shows that a rename has happened, so the condition is reached
    // whatever the count and the goal are. Without a profile or a city this test is skipped and
    // the signal decides.
    if (city != nullptr && city->CityName() != kDefaultCityName) {
        IsAchived(true);
        return;
    }
    ListenTo<OnCityNameChangedOnServerSignal>([this] {
        m_currentNumber += 1;
        TestAndAnnounce();
    });
}

// ---- 26 ----

void AmountFriendsCondition::InitLocalStateData() {
    m_currentNumber = 0;
    // The friends themselves arrive through OnFriendsUpdatedSignal; the request only asks the network
    // to fetch them, so its answer is not kept (nor does it reach a condition freed meanwhile).
    auto* network = Service<ISocialNetworkCommunicator>(SocialNetworkCommunicatorTypes::Secondary);
    if (network != nullptr && network->HasAuthorizedUser()) {
        network->LoadUserFriends(
            [](bool, const std::vector<SocialUserProfile>&, const ISocialNetworkCommunicator&) {});
    }
    DispatchUpdate();
}

void AmountFriendsCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IAmountFriendsCondition*>(&prototype)) {
        m_requiredNumber = same->AmountFriends();
    }
}

void AmountFriendsCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IAmountFriendsCondition*>(&target)) {
        same->AmountFriends(m_requiredNumber);
    }
}

void AmountFriendsCondition::StartEvaluateCondition() {
    StopListening();
    if (IsAchived()) {
        return;
    }
    // The signal carries the total number of friends, so it replaces the count, which may also
    // fall. The same total again is ignored: with a goal of 10, totals 4, 4 and 6 change the count
    // twice.
    ListenTo<OnFriendsUpdatedSignal>([this](int friends) {
        if (friends == m_currentNumber) {
            return;
        }
        m_currentNumber = friends;
        // TestGoal tells whether the goal is met; below it, the new count still has to be
        // announced, which DispatchUpdate does.
        if (!TestGoal()) {
            DispatchUpdate();
        }
    });
}

// ---- 30 ----

void InviteFriendsCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    int saved = m_currentNumber;
    ReadIntParameter("value_1", saved);
    // As with the city's renames, an older saved count cannot lower the one held.
    m_currentNumber = std::max(m_currentNumber, saved);
}

void InviteFriendsCondition::InitLocalStateData() {
    if (const auto* statistics = CityStatistics()) {
        // The city's figure replaces the count instead of being added to it; without statistics
        // the count stays and is still tested.
        m_currentNumber = statistics->SocialFriendsInvites;
    }
    TestGoal();
}

void InviteFriendsCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IInviteFriendsCondition*>(&prototype)) {
        m_requiredNumber = same->InvitesCount();
    }
}

void InviteFriendsCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IInviteFriendsCondition*>(&target)) {
        same->InvitesCount(m_requiredNumber);
    }
}

void InviteFriendsCondition::StartEvaluateCondition() {
    StopListening();
    if (IsAchived()) {
        return;
    }
    ListenTo<OnFriendInvitedSignal>([this] {
        // The signal brings no number, so each one counts as a single invitation.
        m_currentNumber += 1;
        if (TestGoal()) {
            DispatchUpdate();
        }
    });
}

}  // namespace fd

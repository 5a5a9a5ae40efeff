#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/ConditionKindOf.h"

namespace fd {

class ITimer;

// 44: reached at the first tick of the game clock at or after Time ("value_1", Unix seconds of the
// server clock, read as a 64-bit decimal); a Time already past is reached at the next tick. No
// saved progress and no local state are read. A "value_1" that does not parse is logged and the
// condition never fires. Dispose cancels the clock's timer. Requirement (0, 0, 0).
class DateTimeCondition : public ConditionKindOf<IDateTimeCondition> {
public:
    DateTimeCondition() { ConditionType(static_cast<ConditionTypes>(44)); }
    ~DateTimeCondition() override;

    std::int64_t Time() const override { return m_time; }
    std::int64_t TimeLeft() const override;
    void SetTime(std::int64_t unixTimestamp) override {
        m_time = unixTimestamp;
        m_timeValid = true;
    }

    void InitServerBalanceData() override;
    void InitServerStatesData() override { Condition::InitServerStatesData(); }
    void InitAchievedStateData() override { Condition::InitAchievedStateData(); }
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, 0, 0}; }
    void Dispose() override;

protected:
    void CopyMembers(ICondition& target) const override;

private:
    void CancelTimer();

    std::int64_t m_time = 0;
    // False after a "value_1" that did not parse: such a condition never fires.
    bool m_timeValid = true;
    std::shared_ptr<ITimer> m_timer;
};

// 127: reached when the days played ("value_1" of the saved state, counted by the server, at least
// 1) reach RequiredCount ("value_1" of the balance record); it listens to nothing.
// Requirement (0, RequiredCount, CurrentNumber).
class PlayNDaysCondition : public ConditionKindOf<IPlayNDaysCondition> {
public:
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const override { return m_currentNumber; }
    void CurrentNumber(int value) override { m_currentNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, m_requiredNumber, m_currentNumber}; }

protected:
    void CopyMembers(ICondition& target) const override;
};

// 18: not built in this game: starting it and its local state log "Condition not implemented"; it
// is never reached. Requirement (0, 0, 0).
class ResearchCondition : public ConditionKindOf<IResearchCondition> {
public:
    void InitServerBalanceData() override {}
    void InitLocalStateData() override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, 0, 0}; }
};

// 63: reached when the general tutorial completes the step TriggerTutorialId ("value_1", also of
// the saved state; CurrentTutorialStepFinishSignal), or at once when its steps hold no such id.
// Until the tutorial has its steps it waits for OnTutorialInited. Requirement (TriggerTutorialId, 1,
// 1 once achieved).
class CompleteTutorialCondition : public ConditionKindOf<ICompleteTutorialCondition> {
public:
    int TriggerTutorialId() const override { return m_stepId; }
    void TriggerTutorialId(int value) override { m_stepId = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_stepId); }
    void InitServerStatesData() override;
    void InitAchievedStateData() override { Condition::InitAchievedStateData(); }
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {m_stepId, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override { return FormatDescription(-1, {m_stepId}); }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    int m_stepId = 0;
};

// 38: reached when a communicator bound as Primary or Secondary has a signed-in user (the local
// state), or at the first successful sign-in (SignalOnSocialConnectAction). A communicator that is
// not bound counts as signed out. Requirement (0, 1, 1 once achieved).
class LoginSocialNetworkCondition : public ConditionKindOf<ILoginSocialNetworkCondition> {
public:
    void InitServerBalanceData() override {}
    void InitLocalStateData() override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override { return FormatDescription(-1, {}); }
};

// 32: renames of the city that the server accepted (OnCityNameChangedOnServerSignal) toward
// RenamesNeed ("value_1"); the saved state holds the count, which never goes down. A city whose
// name is no longer the default is reached at the start. The local state adds the city's renames.
// Requirement (0, goal, count).
class CityRenamedCondition : public ConditionKindOf<ICityRenamedCondition> {
public:
    static constexpr const char* kDefaultCityName = "QueltCity";

    int RenamesNeed() const override { return m_requiredNumber; }
    void RenamesNeed(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override { return FormatDescription(-1, {}); }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    // At the goal: the count becomes the goal and the condition is achieved; the update either way.
    void TestAndAnnounce();
};

// 26: the player's number of friends (OnFriendsUpdatedSignal) reaches AmountFriends ("value_1");
// the count restarts at 0 with the local state, which also asks the communicator bound as Secondary
// to load the friends when it has a signed-in user. Requirement (0, goal, the goal once achieved, else
// the count).
class AmountFriendsCondition : public ConditionKindOf<IAmountFriendsCondition> {
public:
    AmountFriendsCondition() : ConditionKindOf(false) {}
    int AmountFriends() const override { return m_requiredNumber; }
    void AmountFriends(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {0, m_requiredNumber, IsAchived() ? m_requiredNumber : m_currentNumber};
    }
    std::string Description() const override {
        return FormatDescription(-1, {m_currentNumber, m_requiredNumber});
    }

protected:
    void CopyMembers(ICondition& target) const override;
};

// 30: friends invited (OnFriendInvitedSignal) toward InvitesCount ("value_1"); the saved state
// holds the count, never lowered; the local state takes the city's invites. Requirement (0, goal,
// count).
class InviteFriendsCondition : public ConditionKindOf<IInviteFriendsCondition> {
public:
    int InvitesCount() const override { return m_requiredNumber; }
    void InvitesCount(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override {
        return FormatDescription(-1, {m_currentNumber, m_requiredNumber});
    }

protected:
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd

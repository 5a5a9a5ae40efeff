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

}  // namespace fd

#include "quests/conditions/SocialConditionKinds.h"

#include <charconv>
#include <string>
#include <system_error>

#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "vocabulary/TextForm.h"

namespace fd {

// ---- 44 ----

DateTimeCondition::~DateTimeCondition() {
    CancelTimer();
}

std::int64_t DateTimeCondition::TimeLeft() const {
    const auto* clock = Service<ITimerManager>();
    const std::int64_t now = clock != nullptr ? clock->CurrentTime() : 0;
    return now < m_time ? m_time - now : 0;
}

void DateTimeCondition::InitServerBalanceData() {
    const std::string text = GetParameterValue("value_1");
    if (text.empty()) {
        return;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
                                                     m_timer = nullptr;
                                                     IsAchived(true);
                                                 },
                                                 {});
}

void DateTimeCondition::CancelTimer() {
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

}  // namespace fd

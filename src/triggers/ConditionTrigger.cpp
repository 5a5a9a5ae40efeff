/*
 * The part that condition triggers of every kind share: activation state, parameter access and
 * firing. SetData must come before Activate, so that the kind has its parameters when it starts to
 * listen. Activate adds the kind's listeners and then judges the current state, and a kind fires
 * through PushHintTriggeredEvent, which hands the trigger itself to the signal's listeners.
 */
#include "triggers/ConditionTrigger.h"

#include <cstdint>
#include <limits>

#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/TextForm.h"

namespace fd {

ConditionTrigger::ConditionTrigger() = default;
ConditionTrigger::~ConditionTrigger() = default;

void ConditionTrigger::Inject(ioc::Injector& in) {
    in(jConditionTriggeredSignalDispatch).IfBound(jTutorial);
}

void ConditionTrigger::SetData(const fd::ConditionData& data) {
    m_data = data;
    InitServerData();
}

void ConditionTrigger::Activate() {
    if (m_isActivated) {
        return;
    }
    m_isActivated = true;
    OnActivate();
    IsCompleteOnActivate();
}

// The flag is cleared last, so a kind's OnDeactivate still sees the trigger as activated.
void ConditionTrigger::Deactivate() {
    OnDeactivate();
    m_isActivated = false;
}

void ConditionTrigger::IsCompleteOnActivatePub() {
    IsCompleteOnActivate();
}

bool ConditionTrigger::IsCompleted() {
    engine::Log::Error("Method 'IsCompleted' should be overriden by the " + std::string(m_className));
    return false;
}

void ConditionTrigger::OnDeactivate() {
    StopListening();
}

void ConditionTrigger::PushHintTriggeredEvent() {
    // Held for the dispatch: a listener may drop the last other reference to this trigger.
    const std::shared_ptr<IConditionTrigger> self = shared_from_this();
    jConditionTriggeredSignalDispatch->Dispatch(self);
}

int ConditionTrigger::AddClamped(int sum, std::int64_t change) {
    // Added in 64 bits because an int sum could overflow, which is undefined: 2147483647 + 5 gives
    // 2147483652 here and is returned as 2147483647.
    const std::int64_t total = static_cast<std::int64_t>(sum) + change;
    if (total > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (total < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(total);
}

int ConditionTrigger::IntParam(std::string_view key, int fallback) const {
    return ParseDecimalInt32(TextParam(key)).value_or(fallback);
}

std::string ConditionTrigger::TextParam(std::string_view key) const {
    return SerializebleKeyValuePair::GetValue(m_data.ServerParams, std::string(key));
}

}  // namespace fd

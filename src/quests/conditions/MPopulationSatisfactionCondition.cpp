/*
 * Compares the city's happiness percent with a required level, when evaluation starts and when the
 * happiness signal fires. Both paths end in OnHappiness, which either keeps waiting or disconnects
 * and achieves the condition. The description reads the percent afresh each time it is built.
 */
#include "quests/conditions/MPopulationSatisfactionCondition.h"

#include <array>

#include "contracts/city/map/IHappinessData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void MPopulationSatisfactionCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IPopulationSatisfactionCondition*>(&prototype)) {
        m_satisfyLevel = same->SatisfyLevel();
    }
}

void MPopulationSatisfactionCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IPopulationSatisfactionCondition*>(&target)) {
        same->SatisfyLevel(m_satisfyLevel);
    }
}

// A null argument means the current service data; when that is missing too the percent is 0, which
// still meets a level of 0.
int MPopulationSatisfactionCondition::HappinessPercent(const IHappinessData* happiness) const {
    if (happiness == nullptr) {
        happiness = Service<IHappinessData>();
    }
    return happiness != nullptr ? happiness->TotalHappinessPercent() : 0;
}

void MPopulationSatisfactionCondition::StartEvaluateCondition() {
    m_changed.Disconnect();
    if (auto* changed = Service<UpdatePopulationSatisfactionSignal>()) {
        m_changed = changed->AddListener(
            [this](const std::shared_ptr<IHappinessData>& happiness) { OnHappiness(happiness.get()); });
    }
    // Runs after the listener is added, so that a level already met also drops the new connection.
    OnHappiness(nullptr);
}

void MPopulationSatisfactionCondition::OnHappiness(const IHappinessData* happiness) {
    if (HappinessPercent(happiness) < m_satisfyLevel && !IsAchived()) {
        return;
    }
    m_changed.Disconnect();
    IsAchived(true);
}

int MPopulationSatisfactionCondition::ShownValue() const {
    const int percent = HappinessPercent(nullptr);
    // With a level of 70, a percent of 65 shows 65 and 80 shows 70; once achieved, a fall to 50
    // still shows 70.
    return percent >= m_satisfyLevel || IsAchived() ? m_satisfyLevel : percent;
}

std::string MPopulationSatisfactionCondition::Description() const {
    const std::array<FormatArg, 2> args{ShownValue(), m_satisfyLevel};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd

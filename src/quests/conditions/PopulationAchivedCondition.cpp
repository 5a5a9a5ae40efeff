/*
 * Compares the city's population with a goal by asking the population service anew at each test,
 * so no count is stored here. StartEvaluateCondition tests once and listens for population updates
 * only if the goal is not met. OnPopulationUpdated repeats the test, achieves on success and
 * announces a changed result.
 */
#include "quests/conditions/PopulationAchivedCondition.h"

#include <array>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityPopulation.h"
#include "core/localization/LocalizationUtils.h"

namespace fd {

void PopulationAchivedCondition::InitFromPrototype(const ICondition& prototype) {
    if (const auto* same = dynamic_cast<const PopulationAchivedCondition*>(&prototype)) {
        m_populationCountToAchive = same->m_populationCountToAchive;
    }
}

void PopulationAchivedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IPopulationAchivedCondition*>(&target)) {
        same->PopulationCountToAchive(m_populationCountToAchive);
    }
}

bool PopulationAchivedCondition::HasPopulation() const {
    const auto* population = Service<ICityPopulation>();
    // A missing population service counts as a goal not met.
    return population != nullptr && population->HasPopulation(m_populationCountToAchive);
}

void PopulationAchivedCondition::StartEvaluateCondition() {
    m_updated.Disconnect();
    if (HasPopulation()) {
        IsAchived(true);
        return;
    }
    if (auto* updated = Service<SignalOnCityPopulationUpdated>()) {
        m_updated = updated->AddListener([this] { OnPopulationUpdated(); });
    }
}

void PopulationAchivedCondition::OnPopulationUpdated() {
    const bool result = HasPopulation();
    if (result) {
        m_updated.Disconnect();
        IsAchived(true);
    }
    // m_lastResult begins as false, so with a goal of 100 a growth from 40 to 80 is silent, and
    // reaching 100 achieves first and then announces once.
    if (result != m_lastResult) {
        m_lastResult = result;
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
    }
}

Requirement PopulationAchivedCondition::GetConditionRequirement() const {
    // Once achieved, the progress stays at the full goal even if the population falls later.
    if (IsAchived()) {
        return {0, m_populationCountToAchive, m_populationCountToAchive};
    }
    const auto* population = Service<ICityPopulation>();
    return {0, m_populationCountToAchive, population != nullptr ? population->GetTotalCityPopulation() : 0};
}

std::string PopulationAchivedCondition::Description() const {
    const std::array<FormatArg, 1> args{m_populationCountToAchive};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd

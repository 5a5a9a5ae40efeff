/*
 * Counts caught orbs towards a goal, optionally only those with one art id. The balance data or a
 * prototype supplies the filter and the goal, and the saved state restores the filter and the
 * progress. StartEvaluateCondition then listens to the orb signal, and each orb that passes the
 * filter adds one to the count.
 */
#include "quests/conditions/CatchOrbCondition.h"

#include <algorithm>
#include <array>

#include "citylife/IOrbView.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

void CatchOrbCondition::ReadOrbsType() {
    const auto& params = ServerParams();
    const bool present = std::any_of(params.begin(), params.end(), [](const SerializebleKeyValuePair& pair) {
        return pair.KeyName == "value_3";
    });
    // Tests for the key itself because an empty text is a valid value: a present but empty
    // "value_3" makes every orb count, while a missing key leaves the filter alone.
    if (present) {
        m_orbsType = GetParameterValue("value_3");
    }
}

void CatchOrbCondition::InitServerBalanceData() {
    ReadOrbsType();
    ReadIntParameter("value_2", m_requiredNumber);
}

void CatchOrbCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadOrbsType();
    // "value_2" is the progress here, but the goal in the balance data.
    ReadIntParameter("value_2", m_currentNumber);
}

void CatchOrbCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICatchOrbCondition*>(&prototype)) {
        m_orbsType = same->OrbsType();
        m_requiredNumber = same->RequiredNumber();
    }
}

void CatchOrbCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICatchOrbCondition*>(&target)) {
        same->OrbsType(m_orbsType);
        same->RequiredNumber(m_requiredNumber);
    }
}

void CatchOrbCondition::StartEvaluateCondition() {
    if (StartAtGoal()) {
        return;
    }
    if (auto* caught = Service<OrbCollectedSignal>()) {
        Listen(caught->AddListener([this](IOrbView* orb) {
            // A null orb cannot match a filter and is skipped, yet it still counts when no filter
            // is set.
            if (!m_orbsType.empty() && (orb == nullptr || orb->ArtId() != m_orbsType)) {
                return;
            }
            Add(1, true);
        }));
    }
}

std::string CatchOrbCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    // Argument {0} is the goal and {1} the orb's text, which is empty without a translation table.
    const std::array<FormatArg, 2> args{
        m_requiredNumber,
        table != nullptr ? LocalizationUtils::GetOrbText(*table, m_orbsType) : std::string()};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd

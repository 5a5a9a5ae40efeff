/*
 * Waits for one map character to be visible, testing the present state first and listening for
 * visibility switches only when that test does not succeed. The id has to be loaded from a record
 * or prototype before StartEvaluateCondition, because both the test and the listener compare
 * against it.
 */
#include "quests/conditions/FindCharacterCondition.h"

#include <array>

#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

void FindCharacterCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    int saved = 0;
    ReadIntParameter("value_1", saved);
    // Reading into a local keeps a zero away from the member: with 7 loaded, a saved 0 leaves 7
    // and a saved 9 replaces it.
    if (saved != 0) {
        m_idCharacter = saved;
    }
}

void FindCharacterCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IFindCharacterCondition*>(&prototype)) {
        m_idCharacter = same->IdCharacter();
    }
}

void FindCharacterCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IFindCharacterCondition*>(&target)) {
        same->IdCharacter(m_idCharacter);
    }
}

void FindCharacterCondition::StartEvaluateCondition() {
    // Dropping the earlier connection before the test means a repeated start that returns early
    // leaves no old listener behind.
    m_visible.Disconnect();
    const auto* characters = Service<IMapCharacterService>();
    if (characters != nullptr && characters->IsVisibilityCharacter(m_idCharacter)) {
        IsAchived(true);
        return;
    }
    if (auto* visible = Service<SignalSwitchVisibleCharacter>()) {
        m_visible = visible->AddListener([this](int characterId) {
            if (characterId == m_idCharacter) {
                // The listener is removed before the achievement is set, so a later switch of the
                // same character does not set it again.
                m_visible.Disconnect();
                IsAchived(true);
            } else if (auto* update = Service<AchievementConditionUpdateSignal>()) {
                update->Dispatch();
            }
        });
    }
}

std::string FindCharacterCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    // Without a translation table the name becomes an empty string, and the description is still
    // formatted with its one argument.
    const std::array<FormatArg, 1> args{
        table != nullptr ? LocalizationUtils::GetCharacterName(*table, m_idCharacter) : std::string()};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd

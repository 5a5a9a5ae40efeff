/*
 * Waits for one of two events on a chosen map character, a tap on its attention or a claim
 * answered at it, and achieves on the first that fits. StartEvaluateCondition puts both listeners
 * in one group, and Achieve empties that group before it sets the achieved flag.
 */
#include "quests/conditions/OnClickCharacterCondition.h"

#include <array>

#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

void OnClickCharacterCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_idCharacter);
}

void OnClickCharacterCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IOnClickCharacterCondition*>(&prototype)) {
        m_idCharacter = same->IdCharacter();
    }
}

void OnClickCharacterCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IOnClickCharacterCondition*>(&target)) {
        same->IdCharacter(m_idCharacter);
    }
}

void OnClickCharacterCondition::StartEvaluateCondition() {
    // A repeated start would otherwise leave the old listeners connected beside the new ones.
    m_listeners.DisconnectAll();
    if (auto* tap = Service<SignalOnCharacterAttentionTap>()) {
        m_listeners += tap->AddListener([this](IMapCharacterView* view) {
            if (view != nullptr && view->CharacterId() == m_idCharacter) {
                Achieve();
            } else if (auto* update = Service<AchievementConditionUpdateSignal>()) {
                update->Dispatch();
            }
        });
    }
    if (auto* claimed = Service<SignalOnSeedCollected>()) {
        m_listeners += claimed->AddListener([this](int /*spawned*/, int characterId) {
            // Claims at other characters are dropped silently, unlike taps, which announce an
            // update.
            if (characterId != m_idCharacter) {
                return;
            }
            const auto* characters = Service<IMapCharacterService>();
            // The type is looked up at each matching claim; without the character service it
            // becomes None, so the claim cannot achieve.
            m_characterType = characters != nullptr ? characters->GetCharacterTypeById(characterId)
                                                    : MapCharacterData::Type::None;
            if (m_characterType == MapCharacterData::Type::Generator) {
                Achieve();
            }
        });
    }
}

void OnClickCharacterCondition::Achieve() {
    // Clearing the whole group means that neither route can achieve a second time after the other
    // has.
    m_listeners.DisconnectAll();
    IsAchived(true);
}

std::string OnClickCharacterCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    // Without a translation table the name is empty, but the condition text is still formatted.
    const std::array<FormatArg, 1> args{
        table != nullptr ? LocalizationUtils::GetCharacterName(*table, m_idCharacter) : std::string()};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd

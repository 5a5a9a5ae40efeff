#include "quests/conditions/WorldObjectConditionKinds.h"

#include <string>

#include "city/mapobjects/MineSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "player/BoosterSignals.h"

namespace fd {

void ClickOnRocksCondition::StartEvaluateCondition() {
    StartCounting([this] { ListenToMatchingIds<OnExtractRocksSignal>(); });
}

std::string ClickOnRocksCondition::Description() const {
    if (m_subject == 0) {
        return FormatDescription(1, {m_requiredNumber});
    }
    return FormatDescription(-1, {BuildingText(m_subject), m_requiredNumber});
}

void UseCoffeeTimesCondition::StartEvaluateCondition() {
    StartCounting([this] { ListenToMatchingIds<SignalUseCoffee>(); });
}

std::string UseCoffeeTimesCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    return FormatDescription(
        -1, {std::to_string(m_requiredNumber),
             table != nullptr ? LocalizationUtils::GetBoosterText(*table, m_subject) : std::string()});
}

}  // namespace fd

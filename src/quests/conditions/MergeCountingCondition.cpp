/*
 * Keeps the count that merge, upgrade and repair conditions share and builds their texts. An event
 * raises the count in CountOne, which either announces progress or goes on to Achieve. The text
 * methods fetch the translation table or the catalogue at each call and give empty text when it is
 * absent.
 */
#include "quests/conditions/MergeCountingCondition.h"

#include <memory>
#include <vector>

#include "city/mapobjects/IMapBuilding.h"
#include "city/mapobjects/IMapObjectsData.h"
#include "core/localization/LocalizationUtils.h"
#include "core/types/Id.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

void MergeCountingCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    if (m_achievedStateFillsCount) {
        // The count copies the goal as it is now, so the goal must be set before this runs.
        m_current = m_required;
    }
}

void MergeCountingCondition::CountOne() {
    ++m_current;
    // With a goal of 3, counts 1 and 2 dispatch the update; the third event goes straight to
    // Achieve without one.
    if (m_current < m_required) {
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
        return;
    }
    Achieve();
}

void MergeCountingCondition::Achieve() {
    m_listeners.DisconnectAll();
    IsAchived(true);
}

std::string MergeCountingCondition::FormatDescription(int variant,
                                                      std::initializer_list<FormatArg> args) const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    const std::string text =
        LocalizationUtils::GetQuestsConditionText(*table, static_cast<int>(ConditionType()), variant);
    const std::vector<FormatArg> arguments(args);
    // Without arguments the text skips the formatter, so braces in it stay as written.
    return arguments.empty() ? text : LocalizationUtils::SafeFormat(text, arguments);
}

std::string MergeCountingCondition::CatalogueName(int buildingId, int level) const {
    auto* catalogue = Service<IMapObjectsData>();
    if (catalogue == nullptr) {
        return {};
    }
    if (const auto entry =
            std::dynamic_pointer_cast<IMapBuilding>(catalogue->GetByBuildingIdAndLevel(buildingId, level))) {
        // An entry with an empty name falls through to the lookup by id alone, as does one that is
        // not an IMapBuilding.
        if (std::string name = entry->Name(); !name.empty()) {
            return name;
        }
    }
    if (const auto last = catalogue->GetByBuildingId(buildingId)) {
        return last->Name();
    }
    return {};
}

std::string MergeCountingCondition::BuildingText(int buildingId) const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetBuildingText(*table, Id<void>(buildingId))
                            : std::string();
}

std::string MergeCountingCondition::MapObjectTypeText(MapObjectintTypes kind) const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetMapObjectTypeText(*table, static_cast<int>(kind))
                            : std::string();
}

}  // namespace fd

/*
 * Counts map objects of one building subcategory as they are reported unblocked with no further
 * level in the catalogue. The subcategory and the goal come from the balance record or a
 * prototype, and the count from the saved state. StartEvaluateCondition hands its subscription to
 * StartCounting, and the listener filters each report before it calls CountOne.
 */
#include "quests/conditions/ReachLevelMaxByCategoryCondition.h"

#include <algorithm>

#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

void ReachLevelMaxByCategoryCondition::ReadSubCategory() {
    // The parameter is read through an int, since the field is an enum; the present subcategory
    // goes in as the starting value.
    int subCategory = static_cast<int>(m_subCategory);
    ReadIntParameter("value_1", subCategory);
    m_subCategory = static_cast<BuildingSubCategories>(subCategory);
}

void ReachLevelMaxByCategoryCondition::InitServerBalanceData() {
    ReadSubCategory();
    ReadIntParameter("value_2", m_requiredNumber);
}

void ReachLevelMaxByCategoryCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadSubCategory();
    // The saved state uses this key for the count, while the balance record uses it for the goal,
    // hence the different target field.
    ReadIntParameter("value_2", m_currentNumber);
}

void ReachLevelMaxByCategoryCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IReachLevelMaxByCategoryCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredCount();
        m_subCategory = same->BuildingSubCategory();
        Level(same->Level());
    }
}

void ReachLevelMaxByCategoryCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IReachLevelMaxByCategoryCondition*>(&target)) {
        same->RequiredCount(m_requiredNumber);
        same->BuildingSubCategory(m_subCategory);
        same->Level(Level());
    }
}

void ReachLevelMaxByCategoryCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalOnMapObjectBlockedStateChange>([this](const std::shared_ptr<IMapObject>& mapObject,
                                                             bool blocked) {
            auto* catalogue = KeptService(m_catalogue);
            // The null tests stand before HasNextLevel, which needs both the catalogue and the
            // object. A report of an object that is still blocked or can still be upgraded leaves
            // the count alone.
            if (blocked || mapObject == nullptr || catalogue == nullptr ||
                catalogue->HasNextLevel(*mapObject)) {
                return;
            }
            // FirstCount is asked last, so only an object that passed all the other tests reaches
            // it. Moving it forward would involve it with objects of other subcategories.
            if (catalogue->GetSubCategoryByBuildingId(mapObject->ObjectTypeID().Value()) == m_subCategory &&
                FirstCount(mapObject)) {
                CountOne();
            }
        });
    });
}

std::string ReachLevelMaxByCategoryCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    // Without a translation table the name is left empty, and the numbers are still shown.
    const std::string subCategory = table != nullptr
                                        ? LocalizationUtils::GetMapObjectSubCategoryKey(*table, m_subCategory)
                                        : std::string();
    // The shown count stops at the goal: 7 of 5 reads as 5. GetConditionRequirement gives the
    // count without this limit.
    return FormatDescription(-1, {std::min(m_requiredNumber, m_currentNumber),
                                  std::to_string(m_requiredNumber), subCategory, Level()});
}

}  // namespace fd

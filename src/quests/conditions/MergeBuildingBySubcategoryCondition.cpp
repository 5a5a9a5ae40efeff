/*
 * Counts merge results that match a subcategory and a level. The balance data sets filter and
 * goal, the saved state sets filter and count, and StartEvaluateCondition then hands StartCounting
 * a lambda that adds the merge listener. The copying methods here pass on the filter and the goal
 * but not the count.
 */
#include "quests/conditions/MergeBuildingBySubcategoryCondition.h"

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MergeSignals.h"

namespace fd {

// ReadIntParameter fills an int, so the values go through locals; these start from the current
// values, and whatever the read leaves untouched is written back unchanged.
void MergeBuildingBySubcategoryCondition::ReadFilter() {
    int subCategory = static_cast<int>(m_subCategory);
    ReadIntParameter("value_1", subCategory);
    m_subCategory = static_cast<BuildingSubCategories>(subCategory);
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
}

void MergeBuildingBySubcategoryCondition::InitServerBalanceData() {
    ReadFilter();
    ReadIntParameter("value_3", m_requiredNumber);
}

void MergeBuildingBySubcategoryCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadFilter();
    // The same key holds the goal in the balance data: 5 there and 3 here mean 3 of 5 merges done.
    ReadIntParameter("value_3", m_currentNumber);
}

void MergeBuildingBySubcategoryCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IMergeBuildingBySubcategoryCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredCount();
        m_subCategory = same->BuildingSubCategory();
        Level(same->Level());
    }
}

void MergeBuildingBySubcategoryCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IMergeBuildingBySubcategoryCondition*>(&target)) {
        same->RequiredCount(m_requiredNumber);
        same->BuildingSubCategory(m_subCategory);
        same->Level(Level());
    }
}

void MergeBuildingBySubcategoryCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalMergeCompleted>([this](const std::shared_ptr<MapBuilding>& building) {
            auto* catalogue = Service<IMapObjectsData>();
            if (building == nullptr || building->Level() != Level()) {
                return;
            }
            // Without a catalogue the subcategory is None, which matches just a filter that is
            // None itself.
            const BuildingSubCategories subCategory =
                catalogue != nullptr ? catalogue->GetSubCategoryByBuildingId(building->ObjectTypeID().Value())
                                     : BuildingSubCategories::None;
            if (subCategory == m_subCategory) {
                CountOne();
            }
        });
    });
}

}  // namespace fd

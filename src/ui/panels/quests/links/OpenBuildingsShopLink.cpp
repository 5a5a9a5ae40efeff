/*
 * Chooses an existing building for a build, have or buy condition and opens it on request.
 * IsPresent tests which interface the condition implements and turns it into a search by id or by
 * kind, level and sub-category, using the base class's search over the sectors. The result stays
 * stored as the target until Execute uses and clears it or another search replaces it. IsPresent
 * therefore has to run for the wanted condition before Execute.
 */
#include "ui/panels/quests/links/OpenBuildingsShopLink.h"

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/quests/conditions/IBuildingConditionKinds.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IQuestsPanelView.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void OpenBuildingsShopLink::Inject(ioc::Injector& in) {
    OpenBuildingTaskLink::Inject(in);
    in(jMapObjectsData);
}

// The exact level is tried in every sector before level is ignored. For id 12 at level 3, with a
// level 1 building in Town and a level 3 one in Farm, the Farm building wins; if no level 3
// exists, the Town one is taken.
bool OpenBuildingsShopLink::SetupByBuildingIdAndLevel(int buildingId, int level) {
    if (SetupMapObjectView(std::nullopt, [buildingId, level](const IMapObject& model) {
            return model.ObjectTypeID().Value() == buildingId && model.Level() == level;
        })) {
        return true;
    }
    return SetupMapObjectView(std::nullopt, [buildingId](const IMapObject& model) {
        return model.ObjectTypeID().Value() == buildingId;
    });
}

// Unlike the search by id this has no fallback: without a building at exactly this level the
// target is empty and the result is false.
bool OpenBuildingsShopLink::SetupUpgradeableByTypeLevel(MapObjectintTypes kind, int level,
                                                        BuildingSubCategories subCategory) {
    return SetupMapObjectView(kind, [level, subCategory](const IMapObject& model) {
        return model.Level() == level &&
               (subCategory == BuildingSubCategories::None || model.SubCategory() == subCategory);
    });
}

bool OpenBuildingsShopLink::SetupByBuildingId(int buildingId) {
    // The first pass accepts only a model whose level is -1; the second pass then accepts the id
    // at any level.
    return SetupByBuildingIdAndLevel(buildingId, -1);
}

bool OpenBuildingsShopLink::IsPresent(const ICondition* condition) {
    constexpr BuildingSubCategories kAny = BuildingSubCategories::None;
    if (condition == nullptr) {
        ClearTarget();
        return false;
    }
    // The casts are tried from top to bottom and the first match decides, so a condition that
    // implements several of these interfaces is handled by the earliest branch. Keep that in mind
    // when adding or moving one.
    if (const auto* have = dynamic_cast<const IBuildingBuildCondition*>(condition)) {
        return SetupByBuildingIdAndLevel(have->BuildingTypeId(), condition->Level());
    }
    if (const auto* byId = dynamic_cast<const IBuildingHaveByIdCondition*>(condition)) {
        return SetupByBuildingIdAndLevel(byId->BuildingId(), condition->Level());
    }
    if (dynamic_cast<const IBuildingHaveByTypeCondition*>(condition) != nullptr) {
        return SetupUpgradeableByTypeLevel(condition->BuildingType(), condition->Level(), kAny);
    }
    if (const auto* byId = dynamic_cast<const IBuildingConstructByIdCondition*>(condition)) {
        return SetupByBuildingIdAndLevel(byId->BuildingId(), condition->Level());
    }
    if (dynamic_cast<const IBuildingConstructByTypeCondition*>(condition) != nullptr) {
        return SetupUpgradeableByTypeLevel(condition->BuildingType(), condition->Level(), kAny);
    }
    if (const auto* sub = dynamic_cast<const IBuildingHaveWithSubCategoryCondition*>(condition)) {
        return SetupUpgradeableByTypeLevel(MapObjectintTypes::DwellingHouse, condition->Level(),
                                           sub->BuildingSubCategory());
    }
    if (const auto* sub = dynamic_cast<const IConstructBuildingWithSubCategoryCondition*>(condition)) {
        return SetupUpgradeableByTypeLevel(MapObjectintTypes::DwellingHouse, condition->Level(),
                                           sub->BuildingSubCategory());
    }
    if (dynamic_cast<const IConstructAdornmentByIdCondition*>(condition) != nullptr ||
        dynamic_cast<const IConstructAdornmentByTypeCondition*>(condition) != nullptr ||
        dynamic_cast<const IHaveAdornmentByTypeCondition*>(condition) != nullptr ||
        dynamic_cast<const IHaveAdornmentByIdCondition*>(condition) != nullptr) {
        // Adornments and purchases are searched at level 0, not at the condition's own level. By
        // kind that is strict, while a purchase by id can still fall back to another level.
        return SetupUpgradeableByTypeLevel(condition->BuildingType(), 0, kAny);
    }
    if (const auto* buy = dynamic_cast<const IBuyMapObjectByIdCondition*>(condition)) {
        return SetupByBuildingIdAndLevel(buy->BuildingId(), 0);
    }
    if (dynamic_cast<const IBuyMapObjectByTypeCondition*>(condition) != nullptr) {
        return SetupUpgradeableByTypeLevel(condition->BuildingType(), 0, kAny);
    }
    ClearTarget();
    return false;
}

void OpenBuildingsShopLink::Execute() {
    // OpenTarget also returns false when the stored building has gone since the search, so both
    // cases end in the log line with the quests panel left open.
    if (!StoredTarget() || !OpenTarget(*StoredTarget())) {
        ClearTarget();
        engine::Log::Info(kNoTargetLine);
        return;
    }
    jHideWindowSignal->Dispatch(typeid(IQuestsPanelView));
    ClearTarget();
}

}  // namespace fd

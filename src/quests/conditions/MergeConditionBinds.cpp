/*
 * Registers concrete classes for the merge, upgrade and repair condition interfaces with the
 * injection binder it is given. Each statement pairs one interface with one class and uses no
 * result of another. The binder is changed in place, so nothing is returned.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/CompletelyRepairRuinsCondition.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/DragRuinRequirementsCondition.h"
#include "quests/conditions/MergeBuildingBySubcategoryCondition.h"
#include "quests/conditions/MergedByIdCondition.h"
#include "quests/conditions/MergedByTypeCondition.h"
#include "quests/conditions/ReachLevelMaxByCategoryCondition.h"
#include "quests/conditions/RepairBuildingCondition.h"
#include "quests/conditions/UpgradeBuildingByTypeCondition.h"
#include "quests/conditions/UpgradePowerStationCondition.h"
#include "quests/conditions/UpgradeWarehouseTimesCondition.h"

namespace fd {

// The type given to Bind has to be the interface that the class names in its
// GetNewConditionInstance: MergedByIdCondition asks NewInstanceOf for IMergedByIdCondition, not
// for itself. A new kind needs its header above as well as a line here.
void BindMergeConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IMergedByIdCondition>().To<MergedByIdCondition>();
    binder.Bind<IMergedByTypeCondition>().To<MergedByTypeCondition>();
    binder.Bind<IMergeBuildingBySubcategoryCondition>().To<MergeBuildingBySubcategoryCondition>();
    binder.Bind<IUpgradeBuildingByTypeCondition>().To<UpgradeBuildingByTypeCondition>();
    binder.Bind<IReachLevelMaxByCategoryCondition>().To<ReachLevelMaxByCategoryCondition>();
    binder.Bind<IUpgradeWarehouseTimesCondition>().To<UpgradeWarehouseTimesCondition>();
    binder.Bind<IUpgradePowerStationCondition>().To<UpgradePowerStationCondition>();
    binder.Bind<IRepairBuildingCondition>().To<RepairBuildingCondition>();
    binder.Bind<ICompletelyRepairRuinsCondition>().To<CompletelyRepairRuinsCondition>();
    binder.Bind<IDragRuinRequirementsCondition>().To<DragRuinRequirementsCondition>();
    // SignalDragRuinRequirement, which the last one hears, is bound by the input layer's group.
}

}  // namespace fd

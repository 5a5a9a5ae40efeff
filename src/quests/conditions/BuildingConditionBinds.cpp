/*
 * Tells the injection container which class stands behind each building-related condition
 * interface. Code that asks for a condition by its interface depends on these pairs, so a new kind
 * needs its line here before it can be resolved that way.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/BuildingConditionKinds.h"
#include "quests/conditions/BuildingHaveByIdCondition.h"
#include "quests/conditions/ConditionFamilies.h"

namespace fd {

void BindBuildingConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IBuildingHaveByIdCondition>().To<BuildingHaveByIdCondition>();
    binder.Bind<IBuildingConstructByIdCondition>().To<BuildingConstructByIdCondition>();
    binder.Bind<IBuildingConstructByTypeCondition>().To<BuildingConstructByTypeCondition>();
    binder.Bind<IBuildingHaveByTypeCondition>().To<BuildingHaveByTypeCondition>();
    binder.Bind<IConstructBuildingWithSubCategoryCondition>().To<ConstructBuildingWithSubCategoryCondition>();
    binder.Bind<IBuildingHaveWithSubCategoryCondition>().To<BuildingHaveWithSubCategoryCondition>();
    binder.Bind<IHaveAdornmentByIdCondition>().To<HaveAdornmentByIdCondition>();
    binder.Bind<IHaveAdornmentByTypeCondition>().To<HaveAdornmentByTypeCondition>();
    binder.Bind<IConstructAdornmentByIdCondition>().To<ConstructAdornmentByIdCondition>();
    binder.Bind<IConstructAdornmentByTypeCondition>().To<ConstructAdornmentByTypeCondition>();
    binder.Bind<IBuyMapObjectByTypeCondition>().To<BuyMapObjectByTypeCondition>();
    binder.Bind<IBuyMapObjectByIdCondition>().To<BuyMapObjectByIdCondition>();
    binder.Bind<ICollectBuildingRewardCondition>().To<CollectBuildingRewardCondition>();
    // The names of this pair and the next do not match their interfaces: IBuildingBuildCondition
    // gets the class that looks for one standing building, IBuildBuildingsCondition the one that
    // counts buildings up to an amount. Swapping them would still look plausible, so check the
    // interface each class implements before editing.
    binder.Bind<IBuildingBuildCondition>().To<HaveBuildingCondition>();
    binder.Bind<IBuildBuildingsCondition>().To<ConstructBuildingCondition>();
    binder.Bind<IBuildBuildingByTypeCondition>().To<BuildBuildingByTypeCondition>();
    binder.Bind<IBuildingUnlockedCondition>().To<MBuildingUnlockedCondition>();
    binder.Bind<IConnectBuildingToRoadCondition>().To<ConnectBuildingToRoadCondition>();
}

}  // namespace fd

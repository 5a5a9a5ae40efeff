/*
 * Binds the interface of each discovery and platform kind to its class. Condition::Clone makes its
 * copies through such bindings, so a kind whose line is missing gives an error in the log and a
 * null clone.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/DiscoveryConditionKinds.h"

namespace fd {

void BindDiscoveryConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IDiscoveryByIdCondition>().To<DiscoveryByIdCondition>();
    binder.Bind<IDiscoveryByTypeCondition>().To<DiscoveryByTypeCondition>();
    binder.Bind<IDiscoverBuildingByIdLevelCondition>().To<DiscoverBuildingByIdLevelCondition>();
    binder.Bind<IAddRequirementToPlatformCondition>().To<AddRequirementToPlatformCondition>();
    binder.Bind<ICompletePlatformCondition>().To<CompletePlatformCondition>();
    // No record makes it: a quest gets it only through a prototype.
    binder.Bind<IDiscoveryInBuildingShopCondition>().To<DiscoveryInBuildingShopCondition>();
}

}  // namespace fd

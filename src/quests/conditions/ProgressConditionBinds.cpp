/*
 * Ties each progress condition interface to the class that implements it, so code that goes
 * through the binder can ask for the interface without naming the class.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/IncomeConditions.h"
#include "quests/conditions/MGoldGainedCondition.h"
#include "quests/conditions/OpenChestCondition.h"
#include "quests/conditions/ProductsProducedCondition.h"
#include "quests/conditions/UserLevelAchivedCondition.h"

namespace fd {

void BindProgressConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IUserLevelAchievedCondition>().To<UserLevelAchivedCondition>();
    // The three product conditions listen to the same signal but have separate interfaces, because
    // they differ in what they count, how they take in the statistics and what requirement they
    // report.
    binder.Bind<IProductsProducedCondition>().To<ProductsProducedCondition>();
    binder.Bind<IProductsTotalProducedCondition>().To<MProductsTotalProducedCondition>();
    binder.Bind<IUniqueProductsAmountProducedCondition>().To<MUniqueProductsAmountProducedCondition>();
    binder.Bind<IGoldGainedCondition>().To<MGoldGainedCondition>();
    binder.Bind<IPremiumGoldGainedCondition>().To<MPremiumGoldGainedCondition>();
    binder.Bind<ICollectCoinsFormCommercialBuildingsCondition>()
        .To<MCollectCoinsFromCommercialBuildingsCondition>();
    binder.Bind<ICollectTaxesCondition>().To<CollectTaxesCondition>();
    binder.Bind<IOpenChestCondition>().To<OpenChestCondition>();
}

}  // namespace fd

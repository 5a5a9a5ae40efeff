/*
 * Ties the interface of each area condition kind to the class that implements it, in the binder
 * the caller passes in. The function keeps nothing itself; the pairs take effect through that
 * binder, which the caller owns.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/AreaConditionKinds.h"
#include "quests/conditions/ConditionFamilies.h"

namespace fd {

void BindAreaConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IUnlockCloudCondition>().To<UnlockCloudCondition>();
    binder.Bind<IAmountUnlockCloudsCondition>().To<AmountUnlockCloudsCondition>();
    binder.Bind<IUnlockSectorForConstruction>().To<UnlockSectorForConstruction>();
    binder.Bind<IBusinessSectorOpendCondition>().To<BusinessSectorOpenedCondition>();
    binder.Bind<IDragLockedAreaRequirementsCondition>().To<DragLockedAreaRequirementsCondition>();
    binder.Bind<IReachValueDepositsPointConditions>().To<ReachValueDepositsPointsConditions>();
}

}  // namespace fd

#include "contracts/citylife/CityLifeSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/CatchOrbCondition.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/FindCharacterCondition.h"
#include "quests/conditions/FoodSupplyCookMealsCondition.h"
#include "quests/conditions/FoodSupplyFillBarCondition.h"
#include "quests/conditions/FoodSupplyFillingBarCondition.h"
#include "quests/conditions/MPopulationSatisfactionCondition.h"
#include "quests/conditions/OnClickCharacterCondition.h"
#include "quests/conditions/PopulationAchivedCondition.h"
#include "quests/conditions/internal/BindSignalOnce.h"

namespace fd {

using conditions::internal::BindSignalOnce;

void BindCityLifeConditions(ioc::InjectionBinder& binder) {
    // The orbs and the map characters that send these have no binding group yet; the signals are
    // bound here, once, until their senders bind them. The population's signals and the food
    // supply's events belong to their services' groups.
    BindSignalOnce<OrbCollectedSignal>(binder);
    BindSignalOnce<SignalSwitchVisibleCharacter>(binder);
    BindSignalOnce<SignalOnCharacterAttentionTap>(binder);
    BindSignalOnce<SignalOnSeedCollected>(binder);

    binder.Bind<ICatchOrbCondition>().To<CatchOrbCondition>();
    binder.Bind<IFindCharacterCondition>().To<FindCharacterCondition>();
    binder.Bind<IOnClickCharacterCondition>().To<OnClickCharacterCondition>();
    binder.Bind<IPopulationAchivedCondition>().To<PopulationAchivedCondition>();
    binder.Bind<IPopulationSatisfactionCondition>().To<MPopulationSatisfactionCondition>();
    binder.Bind<IFoodSupplyFillingBarCondition>().To<FoodSupplyFillingBarCondition>();
    binder.Bind<IFoodSupplyCookMealsCondition>().To<FoodSupplyCookMealsCondition>();
    binder.Bind<IFoodSupplyFillBarCondition>().To<FoodSupplyFillBarCondition>();
}

}  // namespace fd

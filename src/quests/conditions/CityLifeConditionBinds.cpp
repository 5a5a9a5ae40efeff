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

namespace fd {

void BindCityLifeConditions(ioc::InjectionBinder& binder) {
    // The signals these hear are bound by their senders' groups: the orbs' and the map
    // characters' by the city's life (CityLifeSignalsBinds), the population's and the food
    // supply's by their services' groups.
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

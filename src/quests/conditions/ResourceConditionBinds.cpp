/*
 * Registers the conditions about resources, currency, products, energy and workers with the
 * injection binder, one interface to one class per line. It only sets up bindings; the conditions
 * themselves are not created here.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/ConsumeWorkerCondition.h"
#include "quests/conditions/HaveAnyProductWarehouseCondition.h"
#include "quests/conditions/HaveEnergyCondition.h"
#include "quests/conditions/HaveResourcesCondition.h"
#include "quests/conditions/ObtainProductFromSourceCondition.h"
#include "quests/conditions/ObtainSourceCondition.h"
#include "quests/conditions/ObtainSpecificCurrencyCondition.h"
#include "quests/conditions/ReachEnergyCapacityCondition.h"
#include "quests/conditions/SpendCurrencyCondition.h"
#include "quests/conditions/SpendEnergyCondition.h"
#include "quests/conditions/SpendProductCondition.h"

namespace fd {

// Conditions make their copies through NewInstanceOf with just the interface, as
// ReachEnergyCapacityCondition does, so the class to build has to come from a binding. A new kind
// in this group needs its header included above, because To names the concrete class, and its own
// line here.
void BindResourceConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IHaveResourcesCondition>().To<HaveResourcesCondition>();
    binder.Bind<ISpendCurrencyCondition>().To<SpendCurrencyCondition>();
    binder.Bind<IObtainSpecificCurrencyCondition>().To<ObtainSpecificCurrencyCondition>();
    binder.Bind<IObtainSourceCondition>().To<ObtainSourceCondition>();
    binder.Bind<IObtainProductFromSourceCondition>().To<ObtainProductFromSourceCondition>();
    binder.Bind<ISpendProductCondition>().To<SpendProductCondition>();
    binder.Bind<IHaveAnyProductWarehouseCondition>().To<HaveAnyProductWarehouseCondition>();
    binder.Bind<ISpendEnergyCondition>().To<SpendEnergyCondition>();
    binder.Bind<IHaveEnergyCondition>().To<HaveEnergyCondition>();
    binder.Bind<IReachEnergyCapacityCondition>().To<ReachEnergyCapacityCondition>();
    binder.Bind<IConsumeWorkerCondition>().To<ConsumeWorkerCondition>();
    // SignalObtainProductFromSpecificSource, which ObtainProductFromSourceCondition hears, is
    // bound by the city's life group (CityLifeSignalsBinds).
}

}  // namespace fd

/*
 * Describes the daily bonus part of the store as a Subsystem value, whose bind function maps the
 * balance data interface to one singleton implementation.
 */
#include "store/dailybonus/DailyBonusSubsystem.h"

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "store/dailybonus/DailyBonusBalanceData.h"

namespace fd {
namespace {

void Bind(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IDailyBonusBalanceData>().To<DailyBonusBalanceData>().ToSingleton();
}

}  // namespace

Subsystem DailyBonusSubsystem() {
    Subsystem subsystem;
    subsystem.name = "store/dailybonus";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd

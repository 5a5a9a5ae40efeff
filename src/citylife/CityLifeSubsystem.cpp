#include "citylife/CityLifeSubsystem.h"

#include "citylife/CityLifeSignalsBindings.h"
#include "citylife/effects/VfxManagerBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    VfxManagerBinds(context);
    CityLifeSignalsBinds(context);
}

}  // namespace

Subsystem CityLifeSubsystem() {
    Subsystem subsystem;
    subsystem.name = "citylife";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd

#include "tutorial/configurable/ConfigurableTutorialSubsystem.h"

#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "tutorial/configurable/GeneralTutorial.h"
#include "tutorial/configurable/HintTutorial.h"
#include "tutorial/configurable/StepKinds.h"

namespace fd {
namespace {

constexpr std::string_view kGeneralTutorialNeeds[] = {"jTriggersService", "jEditModeService",
                                                      "jServicesBuildingsService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jGeneralTutorial", kGeneralTutorialNeeds, &FindGameService<IGeneralTutorial>},
};

void Bind(ioc::Context& context) {
    // The kind table is checked here, once: a value served twice, or served where no class may
    // serve it, stops the start.
    static_cast<void>(StepKinds());
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The hints' completion table, which the food supply asks whether its cooking hint is done.
    binder.Bind<IHintTutorial>().To<HintTutorial>().ToSingleton();
    binder.Bind<IGeneralTutorial>().To<GeneralTutorial>().ToSingleton();
}

}  // namespace

Subsystem ConfigurableTutorialSubsystem() {
    Subsystem subsystem;
    subsystem.name = "tutorial/configurable";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd

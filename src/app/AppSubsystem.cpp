#include "app/AppSubsystem.h"

#include <string_view>

#include "app/bindings/AppBindings.h"
#include "app/gamemanager/GameManagerBindings.h"
#include "app/startup/StartApplicationSequenceBindings.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "roads/traffic/TrafficService.h"
#include "roads/walkgraph/GraphService.h"

namespace fd {
namespace {
constexpr std::string_view kNeeds[] = {"ui/framework"};
// The traffic makes its cars' triggers and reads the sector maps once the start-up has finished;
// the walk graphs are built from the sector maps then too.
constexpr GameServiceDeclaration kServices[] = {
    {"jTrafficSystem", {}, &FindGameService<TrafficService>},
    {"jgraphService", {}, &FindGameService<GraphService>},
};
void Bind(ioc::Context& context) {
    GameManagerBinds(context);
    StartApplicationSequenceBinds(context);
    AppBinds(context);
}

}  // namespace

Subsystem AppSubsystem() {
    Subsystem subsystem;
    subsystem.name = "app";
    subsystem.needs = kNeeds;
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    subsystem.templates = &assets::RegisterSampleTemplates;
    return subsystem;
}

}  // namespace fd

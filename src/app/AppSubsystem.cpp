#include "app/AppSubsystem.h"

#include <string_view>

#include "app/bindings/AppBindings.h"
#include "app/gamemanager/GameManagerBindings.h"
#include "app/startup/StartApplicationSequenceBindings.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
constexpr std::string_view kNeeds[] = {"ui/framework"};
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
    subsystem.templates = &assets::RegisterSampleTemplates;
    return subsystem;
}

}  // namespace fd

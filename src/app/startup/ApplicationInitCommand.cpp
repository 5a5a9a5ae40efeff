#include "app/startup/ApplicationInitCommand.h"

#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ApplicationInitCommand::Inject(ioc::Injector& in) {
    in(jEngine);
}

void ApplicationInitCommand::Execute() {
    AGameCommand::Execute();
    engine::Application& application = jEngine->App();
    application.SetTargetFrameRate(kTargetFrameRate);
    application.SetBackgroundLoadingPriority(engine::LoadingPriority::Low);
    application.SetSleepTimeout(engine::Application::kSleepNever);
}

}  // namespace fd

/*
 * Applies the frame rate, background loading priority and sleep settings to the engine's
 * application, then asks for the loader panel through the show-window signal. It never calls
 * Retain, so the step holds nothing open after Execute.
 */
#include "app/startup/ApplicationInitCommand.h"

#include <any>
#include <typeinfo>

#include "app/loader/LoaderPanelView.h"
#include "contracts/ui/framework/UISignals.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ApplicationInitCommand::Inject(ioc::Injector& in) {
    in(jEngine)(jShowWindowSignal);
}

void ApplicationInitCommand::Execute() {
    AGameCommand::Execute();
    engine::Application& application = jEngine->App();
    application.SetTargetFrameRate(kTargetFrameRate);
    application.SetBackgroundLoadingPriority(engine::LoadingPriority::Low);
    application.SetSleepTimeout(engine::Application::kSleepNever);
    // The window is chosen by its type; the empty std::any means it gets no argument.
    jShowWindowSignal->Dispatch(typeid(LoaderPanelView), std::any{});
}

}  // namespace fd

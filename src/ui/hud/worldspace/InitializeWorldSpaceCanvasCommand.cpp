/*
 * Has the injected world-space canvas build its pools; Inject must fill the pointer first, because
 * Execute dereferences it without a check.
 */
#include "ui/hud/worldspace/InitializeWorldSpaceCanvasCommand.h"

#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"

namespace fd {

void InitializeWorldSpaceCanvasCommand::Inject(ioc::Injector& in) {
    in(jWorldSpaceCanvas);
}

void InitializeWorldSpaceCanvasCommand::Execute() {
    AGameCommand::Execute();
    jWorldSpaceCanvas->InitializePools();
}

}  // namespace fd

#include "camera/CameraBindings.h"

#include "camera/GetScreenshotSignal.h"
#include "camera/TakeScreenshotCommand.h"
#include "platform/ioc/Context.h"

namespace fd {

void BindingCamera(ioc::Context& context) {
    context.GetCommandBinder().Bind<GetScreenshotSignal>().To<TakeScreenshotCommand>();
}

}  // namespace fd

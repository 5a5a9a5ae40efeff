/*
 * Hands kEmptyPicture to the injected callback, or does nothing when no callback is set.
 */
#include "camera/TakeScreenshotCommand.h"

#include "platform/ioc/InjectionBinder.h"

namespace fd {

void TakeScreenshotCommand::Inject(ioc::Injector& in) {
    in(jCallback);
}

void TakeScreenshotCommand::Execute() {
    if (jCallback) {
        jCallback(std::string(kEmptyPicture));
    }
}

}  // namespace fd

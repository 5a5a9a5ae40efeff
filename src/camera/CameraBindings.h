#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The city camera's group: the screenshot of the camera's view, asked for with GetScreenshotSignal.
void BindingCamera(ioc::Context& context);

}  // namespace fd

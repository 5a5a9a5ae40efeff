#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The city camera's group: the camera view's mediator (which also answers GetScreenshotSignal),
// the camera's and the input layer's signals, then BindGameCamera and BindInputLayer.
void BindingCamera(ioc::Context& context);

// The camera service, its state and settings (GameCameraBindings.cpp).
void BindGameCamera(ioc::Context& context);
// The input layer checker and the input signals it dispatches (input/InputLayerBindings.cpp).
void BindInputLayer(ioc::Context& context);

}  // namespace fd

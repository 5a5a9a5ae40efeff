/*
 * Builds the camera's Subsystem record: a name and a bind function that forwards the context to
 * BindingCamera.
 */
#include "camera/CameraSubsystem.h"

#include "camera/CameraBindings.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {
void Bind(ioc::Context& context) {
    BindingCamera(context);
}

}  // namespace

Subsystem CameraSubsystem() {
    Subsystem subsystem;
    subsystem.name = "camera";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd

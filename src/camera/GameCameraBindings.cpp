#include "camera/CameraBindings.h"
#include "platform/ioc/Context.h"

namespace fd {

void BindGameCamera(ioc::Context& /*context*/) {}

}  // namespace fd

#include "camera/CameraBindings.h"
#include "platform/ioc/Context.h"

namespace fd {

void BindInputLayer(ioc::Context& /*context*/) {}

}  // namespace fd

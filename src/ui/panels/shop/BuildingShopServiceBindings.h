#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The building shop service (IBuildingShopService, one per context) and the shop's signals.
void BindBuildingShopService(ioc::Context& context);

}  // namespace fd

#include "ui/panels/shop/BuildingShopServiceBindings.h"

#include "platform/ioc/Context.h"

namespace fd {

void BindBuildingShopService(ioc::Context& /*context*/) {}

}  // namespace fd

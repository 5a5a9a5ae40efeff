#include "ui/panels/shop/BuildingShopPanelBindings.h"

#include "platform/ioc/Context.h"

namespace fd {

void BindBuildingShopPanel(ioc::Context& /*context*/) {}

}  // namespace fd

#include "ui/hud/balance/FlyingRewardsBindings.h"

#include "platform/ioc/Context.h"

namespace fd {

void BindFlyingRewards(ioc::Context& /*context*/) {}

}  // namespace fd

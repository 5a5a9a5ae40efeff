#include "player/levelup/LevelUpPanelBindings.h"

#include "platform/ioc/Context.h"

namespace fd {

void BindLevelUpPanel(ioc::Context& /*context*/) {}

}  // namespace fd

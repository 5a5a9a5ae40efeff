#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The level-up panel: its view template, its mediator and the panel type the level-up opens.
void BindLevelUpPanel(ioc::Context& context);

}  // namespace fd

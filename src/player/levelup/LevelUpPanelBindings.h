#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ioc {
class Context;
}

// The level-up panel: its context, its view template, its mediator, its places in the UI filter
// (kept up by bulk closes, never hard-closed) and the panel type the level-up opens.
void BindLevelUpPanel(ioc::Context& context);

// Registers the panel's template under its view's short name, unless one is registered.
void RegisterLevelUpPanelTemplate(assets::TemplateRegistry& registry);

}  // namespace fd

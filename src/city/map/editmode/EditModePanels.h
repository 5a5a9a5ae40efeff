#pragma once

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
}

namespace fd {

// Registers the templates of the editor panel and the layout chooser (unless registered already),
// built in code under their views' short class names.
void RegisterEditModePanelTemplates(assets::TemplateRegistry& registry);

// The edit mode's panels in a game context: the signals they dispatch and hear, the editor panel
// among the panels that stay up when others are closed in bulk, their templates (when the context
// has a template registry) and their mediators on the scene's mediator container.
void EditModePanelsBinds(ioc::Context& context);

}  // namespace fd

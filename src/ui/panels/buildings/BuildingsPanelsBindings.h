#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The panels of a tapped map object of this folder: the mergeable info panel and the generator
// booster panel, their mediators in the UI mediator container and their code-built templates.
void BuildingsPanelsBinds(ioc::Context& context);

}  // namespace fd

#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ioc {
class Context;
class MediationBinder;
}  // namespace ioc

// Registers the marketplace panel's and bubble's templates (unless registered) and maps their
// mediators.
void RegisterMarketplacePanels(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);
// The marketplace UI in a game context: the HUD marketplace button's mediator, the panels (with a
// template registry), the category signal, and the bubble among the views that stay up.
void MarketplaceUIBinds(ioc::Context& context);

}  // namespace fd

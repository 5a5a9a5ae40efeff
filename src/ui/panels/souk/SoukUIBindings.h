#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ioc {
class Context;
class MediationBinder;
}  // namespace ioc

// The souk panel: its template (built in code, under the short name of ISoukPanelView) and its
// mediator.
void RegisterSoukPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);
void SoukUIBinds(ioc::Context& context);

}  // namespace fd

#pragma once

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class MediationBinder;
}

namespace fd {

// Registers the loader panel's template under "LoaderPanelView" (a name already registered is
// left as it is): a full-screen panel whose background takes the pointer rays, a logo, the widget
// holder with the progress bar (a horizontal fill and its percent label), the hint label and the
// bundle-loading panel (hidden, with its label and its counter), and the cloud animation.
void RegisterLoaderPanelTemplate(assets::TemplateRegistry& registry);

// The template, and LoaderPanelMediator among the panel mediators of UIMediatorContainer. Call it
// while the context binds its panels, before the mediator container registers.
void RegisterLoaderPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);

}  // namespace fd

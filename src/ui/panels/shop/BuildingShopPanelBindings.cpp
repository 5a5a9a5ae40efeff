/*
 * Binds the shop panel's context as a singleton and, where templates are available, registers the
 * panel with the mediation binder.
 */
#include "ui/panels/shop/BuildingShopPanelBindings.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/panels/shop/BuildingsShopPanelContext.h"
#include "ui/panels/shop/BuildingsShopPanelMediator.h"

namespace fd {

void BindBuildingShopPanel(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<BuildingsShopPanelContext>().ToSingleton();
    // The registry is optional: without it only the context is bound and the registration is
    // skipped.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterBuildingsShopPanel(*binder.GetInstance<assets::TemplateRegistry>(),
                                   context.GetMediationBinder());
    }
}

}  // namespace fd

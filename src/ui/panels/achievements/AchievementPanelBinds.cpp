/*
 * Binds the panel's context as a singleton and, where a template registry is bound, registers the
 * panel's template and mediator.
 */
#include "ui/panels/achievements/AchievementPanelBinds.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/panels/achievements/AchievementPanelView.h"

namespace fd {

void AchievementsPanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<AchievementPanelContext>().ToSingleton();
    // Without a registry the mediator stays unbound too, since RegisterAchievementPanel does both.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterAchievementPanel(*binder.GetInstance<assets::TemplateRegistry>(),
                                 context.GetMediationBinder());
    }
}

}  // namespace fd

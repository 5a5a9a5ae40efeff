#include "app/bindings/AppBindings.h"

#include <typeinfo>

#include "app/loader/LoaderPanelRegistration.h"
#include "app/loader/LoaderPanelView.h"
#include "app/loader/ReloadApplicationCommand.h"
#include "app/root/UserDataEraser.h"
#include "app/root/UserReportContext.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "ui/framework/UIFilter.h"
#include "ui/popups/ChangeGraphicQualityCommand.h"

namespace fd {

void AppBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // What a switch of game server erases: the preferences and the local data file.
    binder.Bind<IUserDataEraser>().To<UserDataEraser>().ToSingleton();
    // What the user reports tell of the game.
    binder.Bind<IUserReportContext>().To<UserReportContext>().ToSingleton();
    // The loader on top resets the background.
    if (binder.HasBinding<UIFilter>()) {
        binder.GetInstance<UIFilter>()->BackgroundResetting.insert(typeid(LoaderPanelView));
    }
    // The panel mediators of the scene's mediator container, with the templates of their panels.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterLoaderPanel(*binder.GetInstance<assets::TemplateRegistry>(), context.GetMediationBinder());
    }
    // The settings popup's quality change ends with a reload, which runs only when the change has
    // released itself.
    context.GetCommandBinder()
        .Bind<GraphicQualityChangedSignal>()
        .To<ChangeGraphicQualityCommand>()
        .To<ReloadApplicationCommand>()
        .InSequence();
}

}  // namespace fd

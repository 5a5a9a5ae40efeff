#include "city/production/panels/ProductionPanelsSubsystem.h"

#include "city/production/panels/FoodSupplyPanelContext.h"
#include "city/production/panels/FoodSupplyPanelMediator.h"
#include "city/production/panels/FoodSupplyPanelTemplates.h"
#include "city/production/panels/FoodSupplyPanelView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd {
namespace {

void Bind(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<FoodSupplyPanelContext>().To<FoodSupplyPanelContext>().ToSingleton();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterFoodSupplyPanelTemplate(*binder.GetInstance<assets::TemplateRegistry>());
    }
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<FoodSupplyPanelMediator>();
}

}  // namespace

Subsystem ProductionPanelsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "city/production/panels";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd

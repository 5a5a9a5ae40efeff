/*
 * Wires the production panels into an ioc context. ProductionPanelsSubsystem does no work of its
 * own: it returns a name and a pointer to Bind, which does the wiring when it is called with a
 * context. Bind sets up the shared panel context and the slot pools as singletons, registers the
 * templates, and ties the panel mediators to their common view type.
 */
#include "city/production/panels/ProductionPanelsSubsystem.h"

#include "city/production/panels/FactoryPanelMediators.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/FoodSupplyPanelContext.h"
#include "city/production/panels/FoodSupplyPanelMediator.h"
#include "city/production/panels/FoodSupplyPanelTemplates.h"
#include "city/production/panels/FoodSupplyPanelView.h"
#include "city/production/panels/MinePanel.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "city/production/panels/ProductionPanelTemplates.h"
#include "city/production/panels/RequirmentPanel.h"
#include "core/pools/VantorPool.h"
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
    // One pool of slot views for the factory and the animals panel.
    binder.Bind<IVantorPool<FactoryProduceSlotView>>().To<VantorPool<FactoryProduceSlotView>>().ToSingleton();
    // The mine panel's slot views take the dragged cards themselves.
    binder.Bind<IVantorPool<ProduceSlotView>>().To<VantorPool<ProduceSlotView>>().ToSingleton();
    // A context without a template registry gets the other bindings but no templates. The check is
    // made once, at this moment, so the registry has to be bound before this subsystem.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        assets::TemplateRegistry& registry = *binder.GetInstance<assets::TemplateRegistry>();
        RegisterFoodSupplyPanelTemplate(registry);
        RegisterProductionPanelTemplates(registry);
    }
    ioc::MediationBinder& mediation = context.GetMediationBinder();
    // The mediators all hang on the same view type, UIMediatorContainer, and a further panel needs
    // a line of its own here.
    mediation.Bind<UIMediatorContainer>().To<FoodSupplyPanelMediator>();
    mediation.Bind<UIMediatorContainer>().To<FactoryPanelMediator>();
    mediation.Bind<UIMediatorContainer>().To<AnimalsPanelMediator>();
    mediation.Bind<UIMediatorContainer>().To<MinePanelMediator>();
    mediation.Bind<UIMediatorContainer>().To<IngredientsPanelMediator>();
    mediation.Bind<UIMediatorContainer>().To<RequirmentPanelMediator>();
}

}  // namespace

Subsystem ProductionPanelsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "city/production/panels";
    subsystem.bind = &Bind;
    return subsystem;
}

}  // namespace fd

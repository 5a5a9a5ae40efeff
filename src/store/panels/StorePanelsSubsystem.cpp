/*
 * Describes the store panels to the application as one Subsystem record holding a name and two
 * functions. One function registers a builder for each panel's template, and the other binds the
 * mediators and a shared context. Nothing is registered while the record is made; that happens
 * when its holder calls the two function pointers.
 */
#include "store/panels/StorePanelsSubsystem.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "contracts/store/ITheEventService.h"
#include "contracts/store/IWorkersShopPanelView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "store/IBankView.h"
#include "store/IEnergyShopPanelView.h"
#include "store/panels/BankMediator.h"
#include "store/panels/BankView.h"
#include "store/panels/DailyBonusContext.h"
#include "store/panels/DailyBonusView.h"
#include "store/panels/DailyBonusViewMediator.h"
#include "store/panels/ShopPanelMediators.h"
#include "store/panels/ShopPanelViews.h"
#include "store/panels/TheEventMediator.h"
#include "store/panels/TheEventPanelView.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd {
namespace {

// The key is the short name of the type that identifies the panel; for the two shops it is the
// same interface type that the view's PanelKey returns, so the two have to change together. A key
// that is already present keeps its builder, which makes a repeated call harmless.
void RegisterTemplates(assets::TemplateRegistry& registry) {
    for (const auto& [key, build] :
         {std::pair{ioc::ShortTypeName(typeid(IBankView)), &BuildBankPanel},
          std::pair{ioc::ShortTypeName(typeid(IWorkersShopPanelView)), &BuildWorkersShopPanel},
          std::pair{ioc::ShortTypeName(typeid(IEnergyShopPanelView)), &BuildEnergyShopPanel},
          std::pair{ioc::ShortTypeName(typeid(ITheEventPanelView)), &BuildTheEventPanel},
          std::pair{ioc::ShortTypeName(typeid(DailyBonusView)), &BuildDailyBonusPanel}}) {
        if (!registry.Has(key)) {
            registry.Register(key, build);
        }
    }
}

void Bind(ioc::Context& context) {
    auto& mediation = context.GetMediationBinder();
    // Several mediators are bound to the one container type, so each line adds a panel's mediator
    // to it.
    mediation.Bind<UIMediatorContainer>().To<BankMediator>();
    mediation.Bind<UIMediatorContainer>().To<WorkersShopPanelMediator>();
    mediation.Bind<UIMediatorContainer>().To<EnergyShopPanelMediator>();
    mediation.Bind<UIMediatorContainer>().To<TheEventMediator>();
    mediation.Bind<UIMediatorContainer>().To<DailyBonusViewMediator>();
    context.GetInjectionBinder().Bind<DailyBonusContext>().ToSingleton();
}

}  // namespace

Subsystem StorePanelsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "store/panels";
    subsystem.bind = &Bind;
    subsystem.templates = &RegisterTemplates;
    return subsystem;
}

}  // namespace fd

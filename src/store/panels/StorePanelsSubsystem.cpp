#include "store/panels/StorePanelsSubsystem.h"

#include <string>
#include <typeinfo>

#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "store/IBankView.h"
#include "store/panels/BankMediator.h"
#include "store/panels/BankView.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd {
namespace {

void RegisterTemplates(assets::TemplateRegistry& registry) {
    const std::string bank = ioc::ShortTypeName(typeid(IBankView));
    if (!registry.Has(bank)) {
        registry.Register(bank, &BuildBankPanel);
    }
}

void Bind(ioc::Context& context) {
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<BankMediator>();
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

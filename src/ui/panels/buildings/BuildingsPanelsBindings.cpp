/*
 * Binds this folder's two panel mediators to the UI mediator container and registers a code-built
 * template for each panel under the short type name of its view interface.
 */
#include "ui/panels/buildings/BuildingsPanelsBindings.h"

#include <string>
#include <typeinfo>

#include "platform/assets/TemplateRegistry.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/buildings/GeneratorBoosterPanelMediator.h"
#include "ui/panels/buildings/InfoMergeableItemMediator.h"

namespace fd {
namespace {

// TKey cannot be deduced, so the caller names it. A name already in the registry keeps its
// builder, which lets a template registered earlier win.
template <typename TKey>
void RegisterPanel(assets::TemplateRegistry& registry, void (*build)(engine::GameObject&)) {
    const std::string name = ioc::ShortTypeName(typeid(TKey));
    if (!registry.Has(name)) {
        registry.Register(name, build);
    }
}

}  // namespace

void BuildingsPanelsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<InfoMergeableItemMediator>();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<GeneratorBoosterPanelMediator>();
    // Templates are optional here: with no registry bound, the mediators are still set up.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        assets::TemplateRegistry& registry = *binder.GetInstance<assets::TemplateRegistry>();
        RegisterPanel<IInfoMergeableItemView>(registry, &BuildInfoMergeableItemPanel);
        RegisterPanel<IGeneratorBoosterPanelView>(registry, &BuildGeneratorBoosterPanel);
    }
}

}  // namespace fd

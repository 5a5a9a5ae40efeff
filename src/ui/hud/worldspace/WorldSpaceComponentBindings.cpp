#include "ui/hud/worldspace/WorldSpaceComponentBindings.h"

#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/worldspace/CitizenGiftBuildingComponent.h"
#include "ui/hud/worldspace/ReadyProductsComponent.h"
#include "views/mapobjects/IMapObjectViewComponent.h"

namespace fd {

void BindWorldSpaceViewComponents(ioc::InjectionBinder& binder) {
    binder.Bind<IMapObjectViewComponent>().To<ReadyProductsComponent>().ToName(ReadyProductsComponent::Key);
    binder.Bind<IMapObjectViewComponent>().To<CitizenGiftBuildingComponent>().ToName(
        "CitizenGiftBuildingComponent");
}

}  // namespace fd

#include "ui/hud/worldspace/WorldSpaceComponentBindings.h"

#include "core/pools/VantorPool.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/hud/worldspace/CitizenGiftBuildingComponent.h"
#include "ui/hud/worldspace/ReadyProductView.h"
#include "ui/hud/worldspace/ReadyProductsComponent.h"
#include "views/mapobjects/IMapObjectViewComponent.h"

namespace fd {

void BindWorldSpaceViewComponents(ioc::InjectionBinder& binder) {
    // The ready products' icons of every production building, lent out and given back by their
    // components; the context owns the pool.
    binder.Bind<IVantorPool<ReadyProductView>>().To<VantorPool<ReadyProductView>>().ToSingleton();
    binder.Bind<IMapObjectViewComponent>().To<ReadyProductsComponent>().ToName(ReadyProductsComponent::Key);
    binder.Bind<IMapObjectViewComponent>().To<CitizenGiftBuildingComponent>().ToName(
        "CitizenGiftBuildingComponent");
}

}  // namespace fd

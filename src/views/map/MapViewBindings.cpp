/*
 * Pairs map view types with the mediator types the mediation binder is to use for them, and the
 * object generator interface with its concrete class, all within the given context.
 */
#include "views/map/MapViewBindings.h"

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "views/map/CityMapMediator.h"
#include "views/map/CityMapView.h"
#include "views/map/CloudParent.h"
#include "views/map/MapObjectMediator.h"
#include "views/map/VantorMapObjectsGenerator.h"
#include "views/map/overlays/SectorGridVew.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void BindMapViews(ioc::Context& context) {
    context.GetMediationBinder().Bind<CityMapView>().To<CityMapMediator>();
    context.GetMediationBinder().Bind<MapObjectView>().To<MapObjectMediator>();
    context.GetMediationBinder().Bind<CloudParent>().To<CloudParentMediator>();
    context.GetMediationBinder().Bind<SectorGridVew>().To<SectorGridMediator>();
    context.GetMediationBinder().Bind<DarkOverlayGridVew>().To<DarkOverlayGridMediator>();
}

void BindMapObjectsGenerator(ioc::Context& context) {
    // ToSingleton makes the users of the interface in this context share one generator; without it
    // they would not share its prototypes and pools.
    context.GetInjectionBinder().Bind<IMapObjectsGenerator>().To<VantorMapObjectsGenerator>().ToSingleton();
}

}  // namespace fd

#include "views/mapobjects/ViewComponentBindings.h"

#include <memory>

#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/BuildingAnimationsComponent.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/MapObjectDrag.h"
#include "views/mapobjects/MapObjectSelect.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd {

void BindViewComponents(ioc::InjectionBinder& binder) {
    binder.Bind<MissingViewComponents>().ToValue(std::make_shared<MissingViewComponents>());
    binder.Bind<IMapObjectViewComponent>().To<MapObjectSelect>().ToName("SelectComponent");
    binder.Bind<IMapObjectViewComponent>().To<MapObjectDrag>().ToName("DragComponent");
    binder.Bind<IMapObjectViewComponent>().To<MapObjectSemiTransparentComponent>().ToName(
        "ObjectSemiTransparentComponent");
    binder.Bind<IMapObjectViewComponent>().To<BuildingAnimationsComponent>().ToName(
        "BuildingAnimationsComponent");
}

}  // namespace fd

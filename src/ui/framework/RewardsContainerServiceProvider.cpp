/*
 * Requests the provider's three dependencies from the injector in one chained call, with none of
 * them marked as optional through IfBound.
 */
#include "ui/framework/RewardsContainerServiceProvider.h"

#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "data/resources/ResourcesPolicy.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void RewardsContainerServiceProvider::Inject(ioc::Injector& in) {
    in(jResourcesPolicy)(jMapObjectsData)(jMapObjectsGenerator);
}

}  // namespace fd

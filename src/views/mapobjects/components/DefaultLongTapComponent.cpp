/*
 * Hands the view that was long-tapped to the construction controller to start its move mode; a tap
 * that comes while the component has no target does nothing.
 */
#include "views/mapobjects/components/DefaultLongTapComponent.h"

#include "contracts/city/map/IConstructionController.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void DefaultLongTapComponent::Inject(ioc::Injector& in) {
    LongTapMapObjectComponent::Inject(in);
    in(jConstructionConstroller);
}

void DefaultLongTapComponent::OnTargetLongTapped() {
    if (MapObjectView* view = Target()) {
        jConstructionConstroller->ActivateBuildingMode(*view);
    }
}

}  // namespace fd

/*
 * Adds a map element to the clouds service's list when the initialisation signal is raised,
 * subscribing at most once, on first enable.
 */
#include "views/map/HidingMapElement.h"

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICloudsService.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void HidingMapElement::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in.IfBound(jCloudsService).IfBound(jSignalOnInitHidingMapElement);
}

void HidingMapElement::OnEnable() {
    ioc::View::OnEnable();
    if (m_activated) {
        return;
    }
    m_activated = true;
    // Checked on the first enable only: an element first enabled after the service is inited never
    // joins the list.
    if (jCloudsService == nullptr || jSignalOnInitHidingMapElement == nullptr || jCloudsService->IsInited()) {
        return;
    }
    m_waiting = jSignalOnInitHidingMapElement->AddOnce([this] {
        m_registeredWithClouds = true;
        jCloudsService->AddToHidingMapElementList(*this);
    });
}

}  // namespace fd

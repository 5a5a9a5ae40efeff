/*
 * Adds one injected signal pointer to whatever the long tap base component has injected for
 * itself.
 */
#include "views/mapobjects/components/OpenPanelLongTapComponent.h"

#include "contracts/ui/framework/UISignals.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void OpenPanelLongTapComponent::Inject(ioc::Injector& in) {
    LongTapMapObjectComponent::Inject(in);
    in(jShowWindowSignal);
}

}  // namespace fd

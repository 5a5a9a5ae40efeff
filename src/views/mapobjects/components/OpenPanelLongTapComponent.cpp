#include "views/mapobjects/components/OpenPanelLongTapComponent.h"

#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/UISignals.h"

namespace fd {

void OpenPanelLongTapComponent::Inject(ioc::Injector& in) {
    LongTapMapObjectComponent::Inject(in);
    in(jShowWindowSignal);
}

}  // namespace fd

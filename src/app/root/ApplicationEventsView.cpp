/*
 * Relays the engine's pause callback to an injected signal; a pause that arrives before injection
 * finds a null pointer and is dropped.
 */
#include "app/root/ApplicationEventsView.h"

#include "core/clock/SignalOnApplicationPause.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ApplicationEventsView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jSignalOnApplicationPause);
}

void ApplicationEventsView::OnApplicationPause(bool paused) {
    if (jSignalOnApplicationPause != nullptr) {
        jSignalOnApplicationPause->Dispatch(paused);
    }
}

}  // namespace fd

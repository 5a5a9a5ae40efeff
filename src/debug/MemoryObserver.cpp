/*
 * Builds the memory event from the caller's parameters plus the currently available memory and
 * logs it through the analytics manager. Inject has to run first, because both pointers start as
 * null.
 */
#include "debug/MemoryObserver.h"

#include <cstdint>

#include "analytics/CustomEventData.h"
#include "analytics/IAnalyticsManager.h"
#include "platform/engine/Application.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void MemoryObserver::Inject(ioc::Injector& in) {
    in(jAnalyticsManager)(jApplication);
}

void MemoryObserver::LogMemoryEvent(const analytics::ParameterMap& parameters) {
    CustomEventData event(kEventName);
    event.Params = parameters;
    event.Params->Set(kAvailableMemoryParameter,
                      static_cast<std::int32_t>(jApplication->AvailableMemoryMiB()));
    jAnalyticsManager->LogEvent(event, true);
}

}  // namespace fd

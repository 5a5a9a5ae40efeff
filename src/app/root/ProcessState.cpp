/*
 * Offers the parts of one ProcessState to a binder by type, leaving m_resources to add its own
 * bindings.
 */
#include "app/root/ProcessState.h"

#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ProcessState::BindTo(ioc::InjectionBinder& binder) {
    binder.Bind<ApplicationReloadState>().ToValue(m_reload);
    binder.Bind<AnalyticsRunState>().ToValue(m_analytics);
    binder.Bind<ServerAddressChoice>().ToValue(m_serverChoice);
    m_resources.BindTo(binder);
}

}  // namespace fd

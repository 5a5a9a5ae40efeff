#include "app/root/ProcessState.h"

#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ProcessState::BindTo(ioc::InjectionBinder& binder) {
    binder.Bind<ApplicationReloadState>().ToValue(m_reload);
    m_resources.BindTo(binder);
}

}  // namespace fd

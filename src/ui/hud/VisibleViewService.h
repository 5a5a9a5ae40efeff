#pragma once

namespace fd::ioc {
class InjectionBinder;
}

namespace fd {

// Binds the visible view service under IVisibleViewService (a game service: Init listens to
// construct mode, Dispose stops).
void BindVisibleViewService(ioc::InjectionBinder& binder);

}  // namespace fd

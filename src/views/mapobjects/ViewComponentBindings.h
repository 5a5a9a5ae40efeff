#pragma once

namespace fd::ioc {
class InjectionBinder;
}

namespace fd {

// Binds every view component class built so far as IMapObjectViewComponent under its name of
// ViewComponentNames, per request: each view that lists a name gets a new, injected instance. The
// city map bindings call it; a class that lands adds its line here.
void BindViewComponents(ioc::InjectionBinder& binder);

}  // namespace fd

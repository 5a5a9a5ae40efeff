#pragma once

#include <set>
#include <string>
#include <string_view>

namespace fd::ioc {
class InjectionBinder;
}

namespace fd {

// The names of the table that views of one context asked for and that no binding group of the
// context bound (a class that exists, its group not run): each is warned about once per context.
// Names awaiting their class (ViewComponentNames::kAwaitingClass) are not recorded. Main thread
// only.
class MissingViewComponents final {
public:
    // True the first time `name` is missed.
    bool FirstMiss(std::string_view name) { return m_missed.emplace(name).second; }

private:
    std::set<std::string, std::less<>> m_missed;
};

// Binds every view component class built so far as IMapObjectViewComponent under its name of
// ViewComponentNames, per request: each view that lists a name gets a new, injected instance. The
// city map bindings call it; a class that lands adds its line here. Also binds the context's record
// of missing names.
void BindViewComponents(ioc::InjectionBinder& binder);

}  // namespace fd

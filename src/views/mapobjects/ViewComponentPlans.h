#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/ioc/InjectionBinder.h"

namespace fd {

// What the component names of one view kind come to in one context: for each name, whether the
// table of names knows it, whether its class is awaited, bound or not bound, and the binding's
// lookup, so that the views of the kind (a grown city has thousands of each) make their components
// without asking the table and the binder about each name again.
struct ViewComponentPlan {
    enum class Outcome { Unknown, AwaitingClass, Unbound, Bound };
    struct Step {
        std::string_view name;
        Outcome outcome = Outcome::Unknown;
        ioc::BindingLookup lookup;
        // The class the step made for the first view that made every component of its own
        // (MakeOwned), and whether an earlier step had made that class then: a later view that
        // made the same classes up to the step has the same answer.
        const std::type_info* madeType = nullptr;
        bool repeated = false;
    };
    std::vector<Step> steps;
};

// The plans of one block of view services (MapObjectView::Services, made again after every change
// of the context's bindings), by binder and list of names. A list is known by its names' addresses
// and lengths, as the kinds' lists are tables of constants. Main thread only.
class ViewComponentPlans final {
public:
    // The plan of `names` in `binder`, made at the first request.
    std::shared_ptr<ViewComponentPlan> For(ioc::InjectionBinder& binder,
                                           std::span<const std::string_view> names);

private:
    struct Entry {
        const ioc::InjectionBinder* binder = nullptr;
        std::vector<std::string_view> names;
        std::shared_ptr<ViewComponentPlan> plan;
    };
    std::vector<Entry> m_entries;
};

}  // namespace fd

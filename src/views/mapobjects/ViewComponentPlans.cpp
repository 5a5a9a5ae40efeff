/*
 * Turns a list of component names into a plan of binding lookups and hands the same shared plan to
 * later requests with that binder and list. A miss sorts the names, in order, through the table of
 * names and the binder, then stores the result. The outcomes are those of the moment the plan was
 * made; a binding added later does not alter a stored plan.
 */
#include "views/mapobjects/ViewComponentPlans.h"

#include <algorithm>

#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/ViewComponentNames.h"

namespace fd {

namespace {

// Lists that a test's views hold in members come and go; the game's kinds have a few dozen lists.
constexpr std::size_t kMaxPlans = 256;

bool SameNames(std::span<const std::string_view> a, std::span<const std::string_view> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](std::string_view x, std::string_view y) {
        return x.data() == y.data() && x.size() == y.size();
    });
}

}  // namespace

std::shared_ptr<ViewComponentPlan> ViewComponentPlans::For(ioc::InjectionBinder& binder,
                                                           std::span<const std::string_view> names) {
    for (const Entry& entry : m_entries) {
        if (entry.binder == &binder && SameNames(entry.names, names)) {
            return entry.plan;
        }
    }
    auto plan = std::make_shared<ViewComponentPlan>();
    plan->steps.reserve(names.size());
    for (std::string_view name : names) {
        ViewComponentPlan::Step step;
        step.name = name;
        // An unknown name keeps the default outcome and still gets a step, so step i belongs to
        // name i.
        if (ViewComponentNames::IsKnown(name)) {
            step.lookup = ioc::InjectionBinder::LookUp<IMapObjectViewComponent>(name);
            if (binder.HasBinding(step.lookup)) {
                step.outcome = ViewComponentPlan::Outcome::Bound;
            } else if (ViewComponentNames::IsAwaitingClass(name)) {
                step.outcome = ViewComponentPlan::Outcome::AwaitingClass;
            } else {
                step.outcome = ViewComponentPlan::Outcome::Unbound;
            }
        }
        plan->steps.push_back(std::move(step));
    }
    // Callers share ownership of their plans, so one in use outlives its entry here.
    if (m_entries.size() >= kMaxPlans) {
        m_entries.clear();
    }
    m_entries.push_back(Entry{&binder, std::vector<std::string_view>(names.begin(), names.end()), plan});
    return plan;
}

}  // namespace fd

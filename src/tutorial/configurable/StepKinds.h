#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/tutorial/TutorialData.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

class ConfigurableActionStep;

// One kind of the general tutorial's step actions: the value it serves, its class's name (what the
// logs and analytics name) and how a fresh object of it is made, injected from the binder.
struct StepKind {
    ConfigurableType type{};
    std::string_view className;
    std::shared_ptr<ConfigurableActionStep> (*make)(ioc::InjectionBinder& binder) = nullptr;
};

// The factory of a kind class: a new object with its services injected and its set-up done.
template <typename Kind>
std::shared_ptr<ConfigurableActionStep> MakeStepKind(ioc::InjectionBinder& binder) {
    auto kind = std::make_shared<Kind>();
    binder.InjectInto(*kind);
    return kind;
}

// The kinds of each file of kinds/, in the order of their values.
std::span<const StepKind> CameraWaitTapStepKinds();

// The one table of the kinds, joined from the lists above on first use. Throws std::logic_error
// when two entries serve one value, or an entry serves None, TutorialFinished or
// RepairSeaportButton (which no class serves): a fault of the tables, which the tutorial's
// registration reports at start.
std::span<const StepKind> StepKinds();
// The kind that serves `type`; null for a value no class serves.
const StepKind* FindStepKind(ConfigurableType type);

// The value's name ("MoveCamera"); the number as text for a value outside the enumeration.
std::string ConfigurableTypeName(ConfigurableType type);

}  // namespace fd

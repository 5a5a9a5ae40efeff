#pragma once

#include <span>
#include <string_view>

#include "app/startup/StartInitApplicationSignal.h"
#include "platform/ioc/CommandBinder.h"

namespace fd {

// One step of the start-up chain: its number (from 1), its command's class name, and how it is
// added to the chain; `add` is null for a step the chain cannot run yet, and `missing` says why.
struct StartUpStep {
    using Binding = ioc::CommandBinding<StartInitApplicationSignal>;

    int number = 0;
    std::string_view command;
    void (*add)(Binding& binding) = nullptr;
    std::string_view missing = "not built yet";
};

// The where and why of the first step the chain cannot run; the stop command reads it.
struct StartUpStop {
    int number = 0;
    std::string_view command;
    std::string_view missing = "not built yet";
};

// The start-up chain, in its fixed order of 19 steps.
std::span<const StartUpStep> StartUpSteps();

// Binds StartInitApplicationSignal, in sequence and once, to the commands of `steps` in order up
// to the first step that is not built; in its place the chain ends with a command that writes
// "Start-up stops before step N (Name): <why>." to the engine log. Returns the number of
// the step it stops before, or 0 when every step is bound.
int BindStartUpSequence(ioc::CommandBinder& commandBinder, ioc::InjectionBinder& injectionBinder,
                        std::span<const StartUpStep> steps = StartUpSteps());

// Ends a start-up chain that cannot go further, saying plainly where it stopped.
class StartUpStopCommand final : public ioc::Command {
public:
    static constexpr std::string_view kBindingName = "StartUpStop";

    void Inject(ioc::Injector& in);
    void Execute() override;

    StartUpStop* jStop = nullptr;
};

}  // namespace fd

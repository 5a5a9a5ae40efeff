#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace engine {
class Engine;
}
namespace ioc {
class Injector;
}
class ShowWindowSignal;

// Start-up step: 60 frames per second, background loading at low priority, the screen never
// sleeps (the build's sleep time-out is set when start-up ends), and the loader panel covers the
// screen (shown without an argument). Finishes within Execute.
class ApplicationInitCommand final : public AGameCommand {
public:
    static constexpr int kTargetFrameRate = 60;

    void Inject(ioc::Injector& in);
    void Execute() override;

    engine::Engine* jEngine = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
};

}  // namespace fd

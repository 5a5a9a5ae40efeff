#pragma once

#include "contracts/debug/IMemoryObserver.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace engine {
class Application;
}
class IAnalyticsManager;

// Sends the memory event through the analytics manager (so consent and the default parameters
// apply) and reads the available memory from the engine's application.
class MemoryObserver final : public IMemoryObserver {
public:
    static constexpr const char* kEventName = "memory";
    static constexpr const char* kAvailableMemoryParameter = "available_memory";
    static constexpr const char* kStageParameter = "stage";

    void Inject(ioc::Injector& in);

    void LogMemoryEvent(const analytics::ParameterMap& parameters) override;

    IAnalyticsManager* jAnalyticsManager = nullptr;
    engine::Application* jApplication = nullptr;
};

}  // namespace fd

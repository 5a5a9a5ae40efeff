#pragma once

#include <functional>
#include <vector>

#include "contracts/server/ITutorialEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The ITutorialEndpoints family on the common route (see EndpointFamily). Main thread only.
class TutorialEndpoints : public ITutorialEndpoints, public EndpointFamily {
public:
    // Binds this family under ITutorialEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void GetTutorialData(std::function<void(GeneralTutorialData)> callback) override;
    void SoftTutorialStepCompleted(int step) override;
    void HintTutorialStepCompleted(int stepId,
                                   std::function<void(std::vector<HintStepStatus>)> callback) override;
    void GeneralTutorialStepCompleted(int stepId,
                                      std::function<void(std::vector<StepStatus>)> callback) override;
    void GetHintTutorialStatus(std::function<void(std::vector<HintStepStatus>)> callback) override;
    void HardTutorialStepCompleted(std::function<void(StepType)> callback) override;
    void JumpHardTutorialStep(int step, std::function<void()> callback) override;
};

}  // namespace fd

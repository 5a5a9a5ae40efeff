#pragma once

#include <functional>
#include <vector>

#include "contracts/tutorial/StepType.h"
#include "contracts/tutorial/configurable/HintType.h"
#include "contracts/tutorial/configurable/StepStatus.h"

namespace fd {

struct GeneralTutorialData;

// The tutorials' requests: the general tutorial's configuration and steps, the hints' states and
// the opening tutorial's progress. A failed request, or an answer that cannot be read, goes to the
// common error handling and never reaches the callback. Main thread only.
class ITutorialEndpoints {
public:
    virtual ~ITutorialEndpoints() = default;

    // GET "/v1/tutorial/player-hints", read at once as the general tutorial's configuration; an
    // answer that is null or no such object fails the request.
    virtual void GetTutorialData(std::function<void(GeneralTutorialData)> callback) = 0;
    // GET "/v1/user/tutorial/{step}"; the answer is not read.
    virtual void SoftTutorialStepCompleted(int step) = 0;
    // PUT "/v1/tutorial/player-hints/{step id}", the answer read on a worker as hint records.
    virtual void HintTutorialStepCompleted(int stepId,
                                           std::function<void(std::vector<HintStepStatus>)> callback) = 0;
    // PUT "/v1/tutorial/player-hints/{step id}", the answer read on a worker as step records.
    virtual void GeneralTutorialStepCompleted(int stepId,
                                              std::function<void(std::vector<StepStatus>)> callback) = 0;
    // GET "/v1/tutorial/player-hints", read on a worker as hint records.
    virtual void GetHintTutorialStatus(std::function<void(std::vector<HintStepStatus>)> callback) = 0;
    // POST "/v1/user/tutorial" with "id" = "1"; the answer names the next step (a number, or a
    // step's name); one that names none fails the request.
    virtual void HardTutorialStepCompleted(std::function<void(StepType)> callback) = 0;
    // PUT "/v1/user/tutorial/{step}" with "id" = the step; the answer is not read.
    virtual void JumpHardTutorialStep(int step, std::function<void()> callback) = 0;
};

}  // namespace fd

#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGeneralTutorial;

// The general tutorial's configuration: the tutorial asks the server and the step ends once the
// answer is in. A failed request goes to the common error handling (its popup offers the
// reload), so the start-up does not wait on silently.
class InitTutorialDataCommand final : public LoadingStep {
public:
    void Inject(ioc::Injector& in);
    // Sends the request; ends the step when the configuration is stored. A step gone by then (the
    // start-up ended) is left alone.
    static void Execute(const std::shared_ptr<InitTutorialDataCommand>& step);

    IGeneralTutorial* jGeneralTutorial = nullptr;  // not owned
};

}  // namespace fd

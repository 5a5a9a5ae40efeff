#pragma once

#include <memory>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class CloudsService;
class ICityMapEndpoints;

// The loading step of the player's clouds (GET "/v1/user/cloud"): the answer's records become the
// clouds service's records, and the step completes. A failed request waits for the common error
// handling's resend. Main thread only.
class CommandLoadClouds final : public LoadingStep, public std::enable_shared_from_this<CommandLoadClouds> {
public:
    void Inject(ioc::Injector& in);
    rx::Observable<rx::Unit> GetObservableExecute();

    CloudsService* jCloudsService = nullptr;
    ICityMapEndpoints* jCityMapEndpoints = nullptr;
};

}  // namespace fd

#include "app/startup/CommandLoadClouds.h"

#include <utility>
#include <vector>

#include "city/map/CloudsService.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void CommandLoadClouds::Inject(ioc::Injector& in) {
    in(jCloudsService)(jCityMapEndpoints);
}

rx::Observable<rx::Unit> CommandLoadClouds::GetObservableExecute() {
    // Weak: the request keeps its callback, and the step's owner keeps the step.
    std::weak_ptr<CommandLoadClouds> weak = weak_from_this();
    jCityMapEndpoints->GetClouds([weak](std::vector<CloudData> clouds) {
        if (const auto self = weak.lock()) {
            self->jCloudsService->SetClouds(std::move(clouds));
            self->Complete();
        }
    });
    return Completion();
}

}  // namespace fd

/*
 * Reloads the building catalogue during play: drops the cached answer's hash, clears the generated
 * map objects, then runs a fresh step for that one data set. Inject must come first, as it
 * supplies the binder that builds the step.
 */
#include "app/startup/MapDataReloader.h"

#include "app/startup/LoadGameDataCommand.h"
#include "app/startup/LoadingStep.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/LocalReuqestDataKeeper.h"

namespace fd {

MapDataReloader::MapDataReloader() = default;
MapDataReloader::~MapDataReloader() = default;

void MapDataReloader::Inject(ioc::Injector& in) {
    in(jLocalDataManager)(jMapObjectsGenerator);
    m_binder = &in.Binder();
}

void MapDataReloader::ReloadMapData(std::function<void()> onLoaded) {
    if (const auto cache = jLocalDataManager->GetData<LocalReuqestDataKeeper>()) {
        if (const std::shared_ptr<LocalRequestData> record =
                cache->GetLocalRequestData("/v1/game/building")) {
            // An empty Hash no longer equals a non-empty PreloadedHash, so the record stops
            // counting as current.
            record->Hash.clear();
        }
    }
    jMapObjectsGenerator->Clear();
    const auto step = MakeLoadingStep<LoadGameDataCommand>(*m_binder);
    m_steps.push_back(step);
    // If the answer comes after this call returns, onLoaded runs before SignalGameDataIsUpdated is
    // dispatched, because Load completes first.
    m_loads.Add(step->LoadMapData().Subscribe([onLoaded = std::move(onLoaded)](const rx::Unit&) {
        if (onLoaded) {
            onLoaded();
        }
    }));
}

}  // namespace fd

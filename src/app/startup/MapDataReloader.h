/*
 * Declares a reloader that owns the steps it starts and their subscriptions, so a caller only
 * passes a callback and keeps nothing.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "contracts/app/startup/IMapDataReloader.h"
#include "platform/rx/Disposable.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class ILocalDataManager;
class IMapObjectsGenerator;
class LoadGameDataCommand;

// IMapDataReloader through the start-up's own catalogue step (LoadGameDataCommand::LoadMapData).
class MapDataReloader final : public IMapDataReloader {
public:
    MapDataReloader();
    ~MapDataReloader() override;

    void Inject(ioc::Injector& in);
    void ReloadMapData(std::function<void()> onLoaded) override;

    ILocalDataManager* jLocalDataManager = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;

private:
    // Not owned and null until Inject; each reload uses it, so the binder must outlive this
    // object.
    ioc::InjectionBinder* m_binder = nullptr;
    // Holds each step past the end of ReloadMapData, while its load may still be waiting.
    std::vector<std::shared_ptr<LoadGameDataCommand>> m_steps;
    rx::CompositeDisposable m_loads;
};

}  // namespace fd

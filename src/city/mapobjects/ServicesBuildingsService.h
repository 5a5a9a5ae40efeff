#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "city/mapobjects/IServicesBuildingsService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBuildingShopService;
class IGameConfigData;
class IGameManager;
class IMapObjectsData;

// Adds up the population limits of the capped service kinds. The limits follow the configuration
// and the service buildings when Init runs and when a service building's construction or move is
// confirmed; nothing else recalculates them.
class ServicesBuildingsService final : public IServicesBuildingsService {
public:
    using Limits = std::vector<std::pair<MapObjectintTypes, int>>;

    void Inject(ioc::Injector& in);

    // The base limits from the configuration, then the limits.
    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    std::pair<MapObjectintTypes, int> CurrentPopulationLimit() const override { return m_current; }
    void RecalculateLimits() override;
    int GetLimitCountOfType(MapObjectintTypes kind) const override;
    std::shared_ptr<IMapObject> FindServiceToInteract() override;

    // The base limits and the limits, in the configuration's order.
    const Limits& BaseLimits() const { return m_baseLimits; }
    const Limits& PopulationLimits() const { return m_populationLimits; }

    IGameManager* jGameManager = nullptr;                  // not owned
    IGameConfigData* jGameConfigData = nullptr;            // not owned
    IMapObjectsData* jMapObjectsData = nullptr;            // not owned
    IBuildingShopService* jBuildingShopService = nullptr;  // not owned

private:
    int ServiceBuildingsLimit(MapObjectintTypes kind) const;
    std::shared_ptr<IMapObject> FindBuildingToFinish(MapObjectintTypes kind) const;
    std::shared_ptr<IMapObject> FindBuildingToBuy(MapObjectintTypes kind) const;

    Limits m_baseLimits;
    Limits m_populationLimits;
    std::pair<MapObjectintTypes, int> m_current{MapObjectintTypes::None, NoLimit};
};

}  // namespace fd

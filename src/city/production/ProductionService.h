#pragma once

#include <functional>
#include <vector>

#include "contracts/city/production/IProductionService.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGameConfigData;
class IGameManager;
class IPlayerProfile;
class IProductionEndpoints;
struct BuildingProductionInfo;

// The production time of a recipe at the city's happiness: the happiness held within the
// configured boost range, as a speed factor of happiness / 100 (1 for 0), divides the recipe's time
// rounded up to whole seconds. A player without a city counts as happiness 0. It also refreshes the
// seconds left of the running slots from the server; an entry of that answer whose building is on
// no map is skipped (logged). Main thread only.
class ProductionService final : public IProductionService, public IGameService {
public:
    void Inject(ioc::Injector& in);

    float GetProductionTimeMultiplier(const IProducingItemData& recipe) const override;
    void UpdateBuildingProductionSlots(std::function<void()> onSuccess) override;

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    // Injected.
    IProductionEndpoints* jServerCommunicator = nullptr;
    IGameManager* jGameManager = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IGameConfigData* jGameConfigData = nullptr;

private:
    void OnProductionSlots(const std::vector<BuildingProductionInfo>& buildings) const;
};

}  // namespace fd

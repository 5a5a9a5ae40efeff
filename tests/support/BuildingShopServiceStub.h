#pragma once

// A building shop that sells nothing: no entry for any type, always up to date. It keeps the map
// ids taken out of its storage, in order, for the tests that ask. Header-only.

#include <vector>

#include "contracts/ui/panels/IBuildingShopService.h"

namespace fd::testing {

class BuildingShopServiceStub : public IBuildingShopService {
public:
    const BuildingItemDataList* GetBuildingDataListById(int /*buildingId*/) const override { return nullptr; }
    bool BuildingShopUpdated() const override { return true; }
    void RemoveItemFromShopAndData(int mapId) override { removed.push_back(mapId); }

    std::vector<int> removed;
};

}  // namespace fd::testing

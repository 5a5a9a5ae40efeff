#pragma once

// A game manager with nothing in it: no city, no maps, no views, every lookup answers none. Test
// doubles derive from it and override what their test is about. Header-only.

#include <functional>
#include <memory>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"

namespace fd::testing {

class GameManagerStub : public IGameManager {
public:
    IUserCity* CurrentUserCity() const override { return nullptr; }
    fd::GlobalCityMapView* GlobalCityMapView() const override { return nullptr; }
    CityMapView* GetMapView(BusinessSectorsTypes /*sector*/) const override { return nullptr; }
    std::shared_ptr<IMapObject> FindMapObjectByType(
        MapObjectintTypes /*kind*/,
        const std::function<bool(const IMapObject&)>& /*accepts*/) const override {
        return nullptr;
    }
    void ClearAll() override {}
    std::vector<std::shared_ptr<IMapObject>> FindAllMapObjectsOnMapByType(
        MapObjectintTypes /*kind*/) const override {
        return {};
    }
    int GetMapObjectsCountInCity(int /*typeId*/) const override { return 0; }
    ICityMap* GetMap(BusinessSectorsTypes /*sector*/) const override { return nullptr; }
};

}  // namespace fd::testing

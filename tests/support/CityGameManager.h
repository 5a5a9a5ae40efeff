#pragma once

// A game manager for whole-game tests, until the running game binds its own: it serves the maps
// of the context's player city (IUserCity), the map views a test registers, a selected view and a
// camera model the test sets, and reloads the city from the local server as the game manager
// does (each sector map in turn: its objects replaced by the server's, restored, then
// SignalOnFinishRestoreCity). It records the view and road refreshes it is asked for.
// Header-only.

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "city/map/LoadCityMapResponseModel.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"

namespace fd::testing {

class CityGameManager final : public IGameManager {
public:
    // Binds one manager under IGameManager in `context` (from WholeGame::Options::rebind); the
    // manager reads the context's city, map endpoints and signal.
    static void BindInto(ioc::Context& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        auto manager = std::make_shared<CityGameManager>();
        // Bound before the city is resolved: single instances made on the way find the manager.
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(manager));
        binder.Bind<CityGameManager>().ToValue(manager);
        manager->m_city = &binder.Get<IUserCity>();
        manager->m_endpoints = &binder.Get<ICityMapEndpoints>();
        manager->m_finishRestore = &binder.Get<SignalOnFinishRestoreCity>();
    }

    std::map<BusinessSectorsTypes, CityMapView*> mapViews;
    MapObjectView* selectedView = nullptr;
    IGameCameraModel* camera = nullptr;
    int clearMapsViewCalls = 0;
    int updateRoadsCalls = 0;
    int restoreFromServerCalls = 0;

    IUserCity* CurrentUserCity() const override { return m_city; }
    fd::GlobalCityMapView* GlobalCityMapView() const override { return nullptr; }
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override {
        const auto found = mapViews.find(sector);
        return found != mapViews.end() ? found->second : nullptr;
    }
    ICityMapView* GetCityMapView(BusinessSectorsTypes sector) const override { return GetMapView(sector); }
    std::shared_ptr<IMapObject> FindMapObjectByType(
        MapObjectintTypes kind, const std::function<bool(const IMapObject&)>& accepts) const override {
        for (const auto& map : Maps()) {
            const auto object = map->FindMapObject(kind);
            if (object != nullptr && accepts(*object)) {
                return object;
            }
        }
        return nullptr;
    }
    void ClearAll() override {
        for (const auto& map : Maps()) {
            map->ClearMapView();
            map->ClearMap();
        }
    }
    std::vector<std::shared_ptr<IMapObject>> FindAllMapObjectsOnMapByType(
        MapObjectintTypes kind) const override {
        std::vector<std::shared_ptr<IMapObject>> found;
        for (const auto& map : Maps()) {
            if (const auto* list = map->FindAllMapObjects(kind)) {
                found.insert(found.end(), list->begin(), list->end());
            }
        }
        return found;
    }
    int GetMapObjectsCountInCity(int typeId) const override {
        int count = 0;
        for (const auto& map : Maps()) {
            count += static_cast<int>(std::count_if(
                map->GetMapObjects().begin(), map->GetMapObjects().end(),
                [typeId](const auto& object) { return object != nullptr && object->Id().Id == typeId; }));
        }
        return count;
    }
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        for (const auto& map : Maps()) {
            if (map->BusinessSector() == sector) {
                return map.get();
            }
        }
        return nullptr;
    }
    MapObjectView* CurrentSelectedObjectView() const override { return selectedView; }
    IGameCameraModel* CurrentGameCamera() const override { return camera; }
    void ClearMapsView() override {
        ++clearMapsViewCalls;
        for (const auto& map : Maps()) {
            map->ClearMapView();
        }
    }
    void UpdateRoads() override { ++updateRoadsCalls; }
    void RestoreCityMapFromServer() override {
        ++restoreFromServerCalls;
        ClearMapsView();
        RestoreSector(0);
    }

private:
    std::vector<std::shared_ptr<ICityMap>> Maps() const {
        return m_city != nullptr ? m_city->CityMaps() : std::vector<std::shared_ptr<ICityMap>>{};
    }

    void RestoreSector(std::size_t index) {
        const auto maps = Maps();
        if (index >= maps.size()) {
            UpdateRoads();
            m_finishRestore->Dispatch();
            return;
        }
        const std::shared_ptr<ICityMap> map = maps[index];
        LoadCityMapResponseModel model;
        model.UserCityId = m_city->Id();
        model.BusinessSectorId = map->BusinessSector();
        model.SuccessCallback = [this, map, index](Id<IUserCity>, std::shared_ptr<ICityMap> loaded,
                                                   Id<IPlayerProfile>, BusinessSectorsTypes) {
            map->SetMapObjects(loaded->GetMapObjects());
            map->RestoreMap([this, index] { RestoreSector(index + 1); });
        };
        m_endpoints->LoadBusinessSectorMap(model);
    }

    IUserCity* m_city = nullptr;
    ICityMapEndpoints* m_endpoints = nullptr;
    SignalOnFinishRestoreCity* m_finishRestore = nullptr;
};

}  // namespace fd::testing

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"

namespace fd::ioc {
class Injector;
}

namespace fd::input {
struct RaycastHit;
}

namespace fd {

class FinishApplicationInitSignal;
class IBuildingAttentionsController;
class MapCharacterViews;
class LockedAreaViews;
class DarkModeStateChangedSignal;
class ICityMapEndpoints;
class SignalOnApplicationPause;
class SignalOnCityMapLoaded;
class SignalOnFinishLoadCityMapSequence;
class SignalOnFinishRestoreCity;
class SignalOnMapObjectChangedSelect;
class SignalOnUserBusinessSectorsUpdate;

// The game's one game manager: it keeps the city the load sequence hands over (the current city,
// the profile id, the loaded sector maps in the order they came), the views that register
// themselves, the selection, the camera model and the application flags, and answers every lookup
// of maps, map objects and their views. Main thread only.
class GameManager final : public IGameManager {
public:
    using LoadedCityMaps = std::vector<std::pair<BusinessSectorsTypes, std::shared_ptr<ICityMap>>>;

    GameManager() = default;
    ~GameManager() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    // The end of the city map load: the loaded maps are kept in that order (a sector already kept
    // keeps its map), then SignalOnCityMapLoaded (profile id, city, no map) and
    // SignalOnUserBusinessSectorsUpdate (the available sectors) are dispatched.
    void MakeLockedAreaViews() const;
    void FinishSequence(const LoadedCityMaps& loadedCityMaps,
                        const std::vector<BusinessSectorsTypes>& availableBusinessSectors);

    IUserCity* CurrentUserCity() const override { return m_currentUserCity.get(); }
    void CurrentUserCity(std::shared_ptr<IUserCity> value) { m_currentUserCity = std::move(value); }
    Id<IPlayerProfile> CurrentProfileId() const override { return m_currentProfileId; }
    void CurrentProfileId(Id<IPlayerProfile> value) override { m_currentProfileId = value; }
    IGameCameraModel* CurrentGameCamera() const override { return m_currentGameCamera; }
    void CurrentGameCamera(IGameCameraModel* value) { m_currentGameCamera = value; }
    MapObjectView* CurrentSelectedObjectView() const override { return m_currentSelectedObjectView; }
    void CurrentSelectedObjectView(MapObjectView* value) { m_currentSelectedObjectView = value; }
    const std::shared_ptr<IMapObject>& CurrentSelectedMapObject() const { return m_currentSelectedMapObject; }
    void CurrentSelectedMapObject(std::shared_ptr<IMapObject> value) {
        m_currentSelectedMapObject = std::move(value);
    }
    const MapViews& CityMapViews() const override { return m_cityMapViews; }
    IGlobalCityMap* GlobalCityMap() const override;
    fd::GlobalCityMapView* GlobalCityMapView() const override { return m_globalCityMapView; }
    bool IsMapObjectSelectEnable() const override { return m_isMapObjectSelectEnable; }
    void IsMapObjectSelectEnable(bool value) override { m_isMapObjectSelectEnable = value; }
    bool IsApplicationLoaded() const override { return m_isApplicationLoaded; }
    void IsApplicationLoaded(bool value) { m_isApplicationLoaded = value; }
    bool IsApplicationPaused() const { return m_isApplicationPaused; }
    void IsApplicationPaused(bool value) { m_isApplicationPaused = value; }

    ICityMap* GetMap(BusinessSectorsTypes sector) const override;
    using IGameManager::GetMap;
    ICityMap* GetMapAt(const engine::Vector3& worldPoint) const override;
    ICityMap* GetCurrentMapByCameraPosition() const override;
    // The ground hit of the ray from the main camera through the viewport point (0..1 on both
    // axes); no collider when there is no main camera or the ray hits no ground.
    input::RaycastHit RaycastGround(const engine::Vector3& viewportPoint) const;
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override;
    ICityMapView* GetCityMapView(BusinessSectorsTypes sector) const override;
    using IGameManager::GetMapView;
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override;
    MapObjectView* GetShownMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override;
    // The character view the context lists under the id.
    MapObjectView* GetMapCharacterView(int characterId) const override;
    // The map object view the locked areas' registry keeps on the scene's view of that sector.
    MapObjectView* GetLockedSectorView(BusinessSectorsTypes sector, int id) const override;

    std::shared_ptr<IMapObject> FindMapObjectOnMapByType(BusinessSectorsTypes sector,
                                                         MapObjectintTypes kind) const override;
    std::shared_ptr<IMapObject> FindMapObjectOnMapByType(BusinessSectorsTypes sector, MapObjectintTypes kind,
                                                         int typeId) const override;
    MapObjectView* FindMapObjectViewOnMapByType(BusinessSectorsTypes sector,
                                                MapObjectintTypes kind) const override;
    MapObjectView* FindMapObjectViewOnMapByType(BusinessSectorsTypes sector, MapObjectintTypes kind,
                                                int typeId) const override;
    MapObjectView* FindMapObjectViewOnMapByInstance(BusinessSectorsTypes sector, MapObjectintTypes kind,
                                                    int typeId, int instanceIndex) const override;
    MapObjectView* FindMapObjectViewOnMapByInstance(BusinessSectorsTypes sector, MapObjectintTypes kind,
                                                    int typeId, int instanceIndex, int level) const override;
    MapObjectView* FindMapObjectViewOnMapByInstanceIgnoreBlocked(BusinessSectorsTypes sector,
                                                                 MapObjectintTypes kind, int typeId,
                                                                 int instanceIndex, int level) const override;

    std::vector<std::shared_ptr<IMapObject>> FindAllMapObjectsOnMapByType(
        MapObjectintTypes kind) const override;
    using IGameManager::FindAllMapObjectsOnMapByType;
    std::shared_ptr<IMapObject> FindMapObjectByType(
        MapObjectintTypes kind, const std::function<bool(const IMapObject&)>& accepts) const override;
    using IGameManager::FindMapObjectByType;
    std::shared_ptr<IMapObject> FindMapObjectByTypeId(
        int typeId, const std::function<bool(const IMapObject&)>& accepts) const override;
    using IGameManager::FindMapObjectByTypeId;
    std::shared_ptr<IMapObject> GetMapObjectByMapId(Id_IMapObject mapId,
                                                    const std::function<bool(const IMapObject&)>& accepts,
                                                    std::string_view typeName) const override;
    using IGameManager::GetMapObjectByMapId;

    void ChangeMapObjectMapId(int oldId, int newId) override;
    MapObjects GetMapObjectsById(int typeId) const override;
    int GetMapObjectsCountInCity(int typeId) const override;

    void RegisterMapView(BusinessSectorsTypes sector, CityMapView& view) override;
    void RegisterGlobalCityMapView(fd::GlobalCityMapView* view) override { m_globalCityMapView = view; }

    void ClearMapsView() override;
    void ClearAll() override;
    void DeselectRoads() override;
    void UpdateRoads() override;
    void RefreshAdornments() override;
    void RestoreCityMapFromServer() override;

protected:
    void SetCurrentUserCity(const std::shared_ptr<IUserCity>& value) override { CurrentUserCity(value); }
    const MapObjects* FindSectorListByKind(BusinessSectorsTypes sector,
                                           MapObjectintTypes kind) const override;
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes sector, int typeId) const override;
    std::optional<MapObjects> FindAllOnSectorsByTypeId(const std::vector<BusinessSectorsTypes>& sectors,
                                                       int typeId, int level) const override;

private:
    // The view of the map object; `make`: one waiting for its view gets it now.
    MapObjectView* FindMapObjectView(const std::shared_ptr<IMapObject>& mapObject, bool make) const;
    // The sector map of a single-sector lookup: Town, HeavyIndustry and Farm; null otherwise.
    ICityMap* SectorMap(BusinessSectorsTypes sector) const;
    // The first object of a list that passes `test`, or none.
    MapObjectView* FirstViewOf(BusinessSectorsTypes sector, MapObjectintTypes kind,
                               const std::vector<std::function<bool(const IMapObject&)>>& tests) const;
    void OnChangedSelect(MapObjectView* view, bool active);
    void RestoreSector(std::shared_ptr<std::vector<BusinessSectorsTypes>> sectors, std::size_t index);
    void UpdateRoadsOf(BusinessSectorsTypes sector);

    ICityMapEndpoints* jCityMapEndpoints = nullptr;
    SignalOnCityMapLoaded* jSignalOnCityMapLoaded = nullptr;
    SignalOnMapObjectChangedSelect* jSignalOnMapObjectChangedSelect = nullptr;
    SignalOnUserBusinessSectorsUpdate* jSignalOnUserBusinessSectorsUpdate = nullptr;
    FinishApplicationInitSignal* jFinishApplicationInitSignal = nullptr;
    SignalOnApplicationPause* jSignalOnApplicationPause = nullptr;
    SignalOnFinishRestoreCity* jSignalOnFinishRestoreCity = nullptr;
    SignalOnFinishLoadCityMapSequence* jSignalOnFinishLoadCityMapSequence = nullptr;
    // Its attention bubbles go with the map views.
    IBuildingAttentionsController* jBuildingAttentionsController = nullptr;
    // The camera state, the current camera from the start.
    IGameCameraModel* jGameCameraModel = nullptr;
    MapCharacterViews* jMapCharacterViews = nullptr;
    LockedAreaViews* jLockedAreaViews = nullptr;
    DarkModeStateChangedSignal* jDarkModeStateChangedSignal = nullptr;

    LoadedCityMaps m_loadedCityMaps;
    MapViews m_cityMapViews;
    std::vector<std::pair<BusinessSectorsTypes, CityMapView*>> m_cityMapViewOrder;  // registration order
    engine::Vector3 m_viewportPosition{0.5f, 0.5f, 0.0f};
    bool m_isMapObjectSelectEnable = true;
    std::shared_ptr<IUserCity> m_currentUserCity;
    Id<IPlayerProfile> m_currentProfileId;
    std::shared_ptr<IMapObject> m_currentSelectedMapObject;
    MapObjectView* m_currentSelectedObjectView = nullptr;
    fd::GlobalCityMapView* m_globalCityMapView = nullptr;
    bool m_isApplicationPaused = false;
    IGameCameraModel* m_currentGameCamera = nullptr;
    bool m_isApplicationLoaded = false;
    signals::ConnectionGroup m_connections;
};

}  // namespace fd

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/map/EditModeRecords.h"
#include "contracts/city/map/IEditModeService.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class GetScreenshotSignal;
class IBuildingAttentionsController;
class ICityMap;
class IEditModeEndpoints;
class IGameManager;
class IMapObjectsGenerator;
class IUserCity;
class SignalOnEditModeEraseStateChange;
class SignalOnEditModeHappinessUpdate;
class SignalOnEditModeRemoveBuild;
class SignalOnEditModeStateChange;
class SignalOnEditModeStorageUpdate;

// See IEditModeService. While the edit mode is on, roads are known by their layout object ids and
// buildings by their player building ids. The city comes from the game manager. An operation
// that names an object the layout does not hold, or that comes before any layout is loaded, is a
// logged error and sends nothing. Main thread only.
class EditModeService final : public IEditModeService, public IGameService {
public:
    using MapObjectsByBss = std::map<BusinessSectorsTypes, std::vector<std::shared_ptr<IMapObject>>>;

    // The road kind the layout's own roads are made of, and its level.
    static constexpr int kLayoutRoadTypeId = 31;
    static constexpr int kLayoutRoadLevel = 0;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    const MapObjectsById& CachedMapObjectById() const override { return m_cachedMapObjectById; }
    const EditModeLayoutData* LayoutData() const override {
        return m_layoutData.has_value() ? &*m_layoutData : nullptr;
    }
    bool IsEditModeEnable() const override { return m_isEditModeEnable; }
    bool IsAOEEnable() const override { return false; }
    bool IsEraseEnable() const override { return m_isEraseEnable; }
    // The city's map objects by sector, taken when the edit mode was switched on; empty while off.
    const MapObjectsByBss& CachedMapObjectByBss() const { return m_cachedMapObjectByBss; }

    void GetLayouts(std::function<void(std::vector<EditModeLayout>)> onComplete) override;
    void GetLayoutData(int layoutId, std::function<void()> updateStorage) override;
    void ClearMap(std::function<void()> onComplete) override;
    void RemoveBuilding(MapObjectView& mapObjectView) override;
    void ApplyLayout(std::function<void(bool)> onComplete, int layoutId) override;
    void ChangeAOE(Id_IMapObject mapId, int aoeType,
                   std::function<void(const EditModeHappinessMap&)> onComplete) override;
    void MoveBuilding(const std::shared_ptr<IMapObject>& mapObject,
                      std::function<void()> onComplete) override;
    void RestoreBuilding(const std::shared_ptr<IMapObject>& mapObject,
                         engine::Vector2Int newPosition) override;
    void AddRoad(const std::vector<engine::Vector2Int>& positions, BusinessSectorsTypes sector,
                 std::function<void(const EditModeCreateRoadResponse&)> onComplete) override;
    void RemoveRoad(const std::vector<Id_IMapObject>& roads, BusinessSectorsTypes sector,
                    std::function<void(const EditModeDeleteRoadResponse&)> onComplete) override;
    void CancelEditMode() override;

    IEditModeEndpoints* jEditModeEndpoints = nullptr;                               // not owned
    IUserCity* jUserCity = nullptr;                                                 // not owned
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;                           // not owned
    IGameManager* jGameManager = nullptr;                                           // not owned
    IBuildingAttentionsController* jBuildingAttentionsController = nullptr;         // not owned
    SignalOnEditModeStateChange* jSignalOnEditModeStateChange = nullptr;            // not owned
    SignalOnEditModeEraseStateChange* jSignalOnEditModeEraseStateChange = nullptr;  // not owned
    SignalOnEditModeRemoveBuild* jSignalOnEditModeRemoveBuild = nullptr;            // not owned
    SignalOnEditModeHappinessUpdate* jSignalOnEditModeHappinessUpdate = nullptr;    // not owned
    SignalOnEditModeStorageUpdate* jSignalOnEditModeStorageUpdate = nullptr;        // not owned
    GetScreenshotSignal* jGetScreenshotSignal = nullptr;                            // not owned

private:
    void OnEditModeStateChange(bool state);
    IUserCity* City() const;
    std::vector<std::shared_ptr<ICityMap>> CityMaps() const;
    // The first layout entry of that player building id; null when there is none (or no layout).
    EditModeMapBuildingData* EntryOf(int buildingId);
    // Logs that the operation stops because the layout holds no entry for the building.
    void LogNoEntry(std::string_view operation, int buildingId) const;
    // Takes a freshly answered layout: the map views are cleared and the maps rebuilt from it.
    void TakeLayout(EditModeLayoutData layout, std::function<void()> onRestored);
    void RestoreMapObjects(std::function<void()> callback);
    void AddLayoutRoads(ICityMap& map);
    void ClearMapsView();
    void UpdateRoads();
    void RestoreCityMapFromServer();
    void DispatchHappiness(int happiness);
    void DispatchStorageUpdate() const;
    // Asks the camera for a picture of the city and hands it on when it comes.
    void RequestScreenshot(std::function<void(const std::string&)> then) const;

    std::optional<EditModeLayoutData> m_layoutData;
    bool m_isEditModeEnable = false;
    bool m_isEraseEnable = false;
    MapObjectsByBss m_cachedMapObjectByBss;
    MapObjectsById m_cachedMapObjectById;
    signals::ConnectionGroup m_connections;
};

}  // namespace fd

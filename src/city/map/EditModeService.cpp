/*
 * Holds the loaded edit mode layout, sends the player's changes to the server and carries its
 * answers over to the layout, the map objects and the listeners. A loaded or cleared layout goes
 * through TakeLayout, which stores it, clears the views and rebuilds the maps from its entries.
 * Changes to a building or to roads need a loaded layout; without one they are logged or dropped
 * and their callbacks do not run. Happiness from the answers goes out through DispatchHappiness.
 * Applying or cancelling ends with the city's real map being restored from the server.
 */
#include "city/map/EditModeService.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "city/map/EditModeSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/server/IEditModeEndpoints.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace {

// A road is known by its interface, not by its MapObjectType, so the answer does not depend on
// that value having been set.
bool IsRoad(const IMapObject& mapObject) {
    return dynamic_cast<const IRoad*>(&mapObject) != nullptr;
}

// The road requests take the sector as text: the enum's number in decimal, not its name.
std::string SectorText(BusinessSectorsTypes sector) {
    return std::to_string(static_cast<int>(sector));
}

}  // namespace

void EditModeService::Inject(ioc::Injector& in) {
    in(jEditModeEndpoints)(jUserCity)(jSignalOnEditModeStateChange)(jSignalOnEditModeEraseStateChange)(jSignalOnEditModeRemoveBuild)(jSignalOnEditModeHappinessUpdate)(jSignalOnEditModeStorageUpdate)(jGetScreenshotSignal)(jMapObjectsGenerator)(jGameManager)(jBuildingAttentionsController);
}

void EditModeService::Init() {
    // Drops the handlers of an earlier Init, which would otherwise answer each signal twice.
    m_connections.DisconnectAll();
    m_connections +=
        jSignalOnEditModeStateChange->AddListener([this](bool state) { OnEditModeStateChange(state); });
    m_connections +=
        jSignalOnEditModeEraseStateChange->AddListener([this](bool state) { m_isEraseEnable = state; });
}

void EditModeService::Dispose() {
    m_cachedMapObjectByBss.clear();
    m_connections.DisconnectAll();
}

// Switching.

IUserCity* EditModeService::City() const {
    // Asked for anew each time, so a change of the current city is followed. It may be null, and
    // the callers here check for that.
    return jGameManager->CurrentUserCity();
}

std::vector<std::shared_ptr<ICityMap>> EditModeService::CityMaps() const {
    // Without a city the list is empty, which RestoreMapObjects treats as a case of its own.
    IUserCity* city = City();
    return city != nullptr ? city->CityMaps() : std::vector<std::shared_ptr<ICityMap>>{};
}

void EditModeService::OnEditModeStateChange(bool state) {
    // Both caches are emptied in either direction, so entering the mode twice does not list
    // objects twice. They are a picture of the maps at the moment of entering.
    m_isEditModeEnable = state;
    m_cachedMapObjectByBss.clear();
    m_cachedMapObjectById.clear();
    if (!state) {
        return;
    }
    for (const auto& map : CityMaps()) {
        if (map == nullptr) {
            continue;
        }
        // The sector gets its entry even when its map has no objects. If two objects share a map
        // id, both are in the sector's list, but the lookup by id keeps the later one.
        auto& bySector = m_cachedMapObjectByBss[map->BusinessSector()];
        for (const auto& mapObject : map->GetMapObjects()) {
            if (mapObject == nullptr) {
                continue;
            }
            bySector.push_back(mapObject);
            m_cachedMapObjectById[mapObject->MapID().Value()] = mapObject;
        }
    }
}

// The layout's entries.

EditModeMapBuildingData* EditModeService::EntryOf(int buildingId) {
    // Finds the first entry by the player's map id, which is not the id most requests here are
    // sent with: for an entry with BuildingId 12 and LayoutObjectId 340, EntryOf(12) finds it and
    // the request names 340. The pointer leads into the layout's vector, so it must not be kept
    // past a change of the entries or a newly loaded layout.
    if (!m_layoutData.has_value()) {
        return nullptr;
    }
    auto& entries = m_layoutData->MapBuildingData;
    const auto found = std::find_if(entries.begin(), entries.end(), [buildingId](const auto& entry) {
        return entry.BuildingId == buildingId;
    });
    return found != entries.end() ? &*found : nullptr;
}

void EditModeService::LogNoEntry(std::string_view operation, int buildingId) const {
    // The message tells the two causes of a null EntryOf apart: no layout at all, or a layout
    // without this building.
    FD_LOG_ERROR(LoggingChannel::Buildings,
                 "[EditMode] " + std::string(operation) + " of building " + std::to_string(buildingId) +
                     (m_layoutData.has_value() ? " is not sent: the layout has no entry for it"
                                               : " is not sent: no layout is loaded"));
}

void EditModeService::DispatchHappiness(int happiness) {
    // The value is stored before the signal goes out, so the layout already agrees with it when
    // listeners run. Without a layout the signal is still sent.
    if (m_layoutData.has_value()) {
        m_layoutData->Happiness = happiness;
    }
    jSignalOnEditModeHappinessUpdate->Dispatch(happiness);
}

void EditModeService::DispatchStorageUpdate() const {
    jSignalOnEditModeStorageUpdate->Dispatch(true);
}

// Loading and clearing.

void EditModeService::GetLayouts(std::function<void(std::vector<EditModeLayout>)> onComplete) {
    jEditModeEndpoints->GetEditModeLayouts(
        [onComplete = std::move(onComplete)](std::vector<EditModeLayout> layouts) {
            // Calling an empty std::function throws, so a caller that passes none is checked for
            // here, as in the other methods that take a callback.
            if (onComplete) {
                onComplete(std::move(layouts));
            }
        });
}

void EditModeService::GetLayoutData(int layoutId, std::function<void()> updateStorage) {
    jEditModeEndpoints->GetEditModeLayoutData(
        layoutId, [this, updateStorage = std::move(updateStorage)](EditModeLayoutData layout) mutable {
            // The storage callback, the happiness and the storage signal wait until the last map
            // reports that it is restored. The outer handler is mutable because the callback is
            // moved out of it; in a const one the move would silently become a copy.
            TakeLayout(std::move(layout), [this, updateStorage = std::move(updateStorage)] {
                if (updateStorage) {
                    updateStorage();
                }
                DispatchHappiness(m_layoutData->Happiness);
                DispatchStorageUpdate();
            });
        });
}

void EditModeService::ClearMap(std::function<void()> onComplete) {
    // This return does not call onComplete, so a caller must not rely on it to end a wait.
    if (!m_layoutData.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[EditMode] The layout is not cleared: no layout is loaded");
        return;
    }
    // Unlike GetLayoutData, this passes no callback for the end of the rebuilding: onComplete and
    // the signals may run while maps are still being restored. The roads are still updated once
    // the last map is done.
    jEditModeEndpoints->EditModeClearMap(
        m_layoutData->LayoutId, [this, onComplete = std::move(onComplete)](EditModeLayoutData layout) {
            // The maps are rebuilt without waiting for them.
            TakeLayout(std::move(layout), nullptr);
            if (onComplete) {
                onComplete();
            }
            DispatchHappiness(m_layoutData->Happiness);
            DispatchStorageUpdate();
        });
}

void EditModeService::TakeLayout(EditModeLayoutData layout, std::function<void()> onRestored) {
    // The layout must be stored first, because the rebuilding reads positions and roads from it.
    // The old views are cleared before the maps make theirs again.
    m_layoutData = std::move(layout);
    ClearMapsView();
    RestoreMapObjects(std::move(onRestored));
}

void EditModeService::AddLayoutRoads(ICityMap& map) {
    // Turns the layout's own roads, marked by a BuildingId of -1, into road objects on this
    // sector's map. An entry with LayoutObjectId 57 gives a road with map id 57, and its
    // BuildingId then changes from -1 to 57, so that EntryOf finds it by the road's map id. When
    // no model can be made, the entry keeps its -1.
    for (auto& entry : m_layoutData->MapBuildingData) {
        if (entry.BuildingId != -1 || entry.BusinessSectorsType != map.BusinessSector()) {
            continue;
        }
        // A layout loaded again lists its roads once more: the road an earlier load made for the
        // entry is on the map still and is that road (its cell follows the entry below).
        const auto& objects = map.GetMapObjects();
        // Looks for a road with the entry's id among the map's objects. A building with the same
        // number does not count, since layout object ids and the player's map ids are separate
        // numbers.
        const bool made = std::any_of(objects.begin(), objects.end(), [&entry](const auto& object) {
            return object != nullptr && IsRoad(*object) && object->MapID().Value() == entry.LayoutObjectId;
        });
        if (made) {
            entry.BuildingId = entry.LayoutObjectId;
            continue;
        }
        std::shared_ptr<IMapObject> road =
            jMapObjectsGenerator->GetMapObjectModel(Id_IMapObjectType(kLayoutRoadTypeId), kLayoutRoadLevel);
        if (road == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Buildings, "[EditMode] The layout road " +
                                                        std::to_string(entry.LayoutObjectId) +
                                                        " is left out: there is no road model to make it of");
            continue;
        }
        // A placed road: finished and on the map.
        road->OnInitOnMap(*road);
        road->SectorId(fd::Id<IBusinessSector>(static_cast<int>(entry.BusinessSectorsType)));
        road->MapID(Id_IMapObject(entry.LayoutObjectId));
        road->MapObjectType(MapObjectintTypes::Road);
        road->MapPosition(entry.Position);
        map.GetMapObjects().push_back(std::move(road));
        entry.BuildingId = entry.LayoutObjectId;
    }
}

void EditModeService::RestoreMapObjects(std::function<void()> callback) {
    const auto maps = CityMaps();
    struct Progress {
        std::size_t restored = 0;
        std::size_t total = 0;
        std::function<void()> callback;
    };
    // The maps' callbacks share this count. The total is fixed before the first map starts, so a
    // map that reports at once cannot end the wait early. With three maps the first two reports
    // return and the third goes on to the callback.
    auto progress = std::make_shared<Progress>(Progress{0, maps.size(), std::move(callback)});
    const auto onMapRestored = [this, progress] {
        if (++progress->restored != progress->total) {
            return;
        }
        if (progress->callback) {
            progress->callback();
        }
        // The roads are updated after the last map is back and after the callback has run, whether
        // or not there was one.
        UpdateRoads();
    };
    // With no maps the total is 0, while the report made by hand raises the restored count to 1,
    // so the two would never match. A total of 1 lets the callback and the road update run at
    // once.
    if (maps.empty()) {
        // Nothing to wait for.
        progress->total = 1;
        onMapRestored();
        return;
    }
    for (const auto& map : maps) {
        // The layout's roads must be on the map before the loop below, which then finds their
        // entries and keeps them with the other objects.
        AddLayoutRoads(*map);
        ICityMap::MapObjects kept;
        kept.reserve(map->GetMapObjects().size());
        for (const auto& mapObject : map->GetMapObjects()) {
            // The entry is looked up by the object's map id; for a layout road this works only
            // because AddLayoutRoads has replaced its -1.
            const EditModeMapBuildingData* entry = EntryOf(mapObject->MapID().Value());
            if (entry == nullptr) {
                // A building the layout does not hold is in its storage; a road stays as it is.
                if (IsRoad(*mapObject)) {
                    kept.push_back(mapObject);
                }
                continue;
            }
            mapObject->MapPosition(entry->Position);
            if (IsRoad(*mapObject)) {
                // For a road made from the layout both ids are already the same number, so this
                // leaves its id as it was.
                mapObject->MapID(Id_IMapObject(entry->LayoutObjectId));
            } else {
                mapObject->IsConnectedToGeneralRoad(entry->ExitMainRoad);
            }
            kept.push_back(mapObject);
        }
        // The kept objects replace the whole list before the map is restored, so a building that
        // is in the layout's storage gets no place on the rebuilt map.
        map->SetMapObjects(std::move(kept));
        map->RestoreMap(onMapRestored);
    }
}

// The game manager's part.

void EditModeService::ClearMapsView() {
    jGameManager->ClearMapsView();
}

void EditModeService::UpdateRoads() {
    jGameManager->UpdateRoads();
}

void EditModeService::RestoreCityMapFromServer() {
    jGameManager->RestoreCityMapFromServer();
}

// Changes of the layout.

void EditModeService::MoveBuilding(const std::shared_ptr<IMapObject>& mapObject,
                                   std::function<void()> onComplete) {
    // The object must already stand on its new cell: the position sent is read from the model, not
    // passed in.
    if (mapObject == nullptr) {
        return;
    }
    const int mapId = mapObject->MapID().Value();
    const EditModeMapBuildingData* entry = EntryOf(mapId);
    if (entry == nullptr) {
        LogNoEntry("The move", mapId);
        return;
    }
    // The id is copied out of the entry, so nothing below depends on the entry staying where it
    // is.
    const int layoutObjectId = entry->LayoutObjectId;
    if (layoutObjectId == 0) {
        std::string entries;
        for (const auto& each : m_layoutData->MapBuildingData) {
            entries +=
                " " + std::to_string(each.BuildingId) + "(" + std::to_string(each.LayoutObjectId) + ") ";
        }
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "We try to move " + std::to_string(mapId) + " but in Layout we have just: " + entries);
    }
    // The answer may come after the object is gone. The weak pointer then skips the road
    // connection, while the callback and the happiness still go through.
    const std::weak_ptr<IMapObject> weak = mapObject;
    jEditModeEndpoints->EditModeMoveBuilding(
        layoutObjectId, CellOf(mapObject->MapPosition()),
        [this, weak, onComplete = std::move(onComplete)](const EditModeHappinessMap& answer) {
            if (const auto moved = weak.lock()) {
                moved->IsConnectedToGeneralRoad(answer.BuildingData.ExitMainRoad);
            }
            if (onComplete) {
                onComplete();
            }
            DispatchHappiness(answer.Happiness);
        });
}

void EditModeService::RemoveBuilding(MapObjectView& mapObjectView) {
    const std::shared_ptr<IMapObject> mapObject = mapObjectView.MapObjectModel();
    if (mapObject == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[EditMode] A view without a model cannot go to the storage");
        return;
    }
    // Roads do not go to the storage, so the request is dropped without a message; they are taken
    // away through RemoveRoad.
    if (IsRoad(*mapObject)) {
        return;
    }
    const int mapId = mapObject->MapID().Value();
    const EditModeMapBuildingData* entry = EntryOf(mapId);
    if (entry == nullptr) {
        LogNoEntry("The removal", mapId);
        return;
    }
    const std::weak_ptr<IMapObject> weak = mapObject;
    // Nothing changes locally until the server answers. The building's icon is removed by map id,
    // which works without the object, while taking it off the map needs the object to be alive
    // still.
    jEditModeEndpoints->EditModeRemoveBuilding(
        entry->LayoutObjectId, [this, weak, mapId](const EditModeHappinessMap& answer) {
            m_layoutData->StorageBuildingData = std::move(answer.StorageBuildingData);
            jSignalOnEditModeRemoveBuild->Dispatch();
            jBuildingAttentionsController->RemoveBuildingStatesAttentionView(mapId);
            if (const auto removed = weak.lock()) {
                IUserCity* city = City();
                // The map is found by the sector the building names when the answer comes, not by
                // the one it had when the request was sent.
                const auto map =
                    city != nullptr ? city->GetBusinessSectorById(removed->SectorId().Value()) : nullptr;
                if (map != nullptr) {
                    map->RemoveMapObject(removed);
                } else {
                    FD_LOG_ERROR(LoggingChannel::Buildings, "[EditMode] Building " + std::to_string(mapId) +
                                                                " went to the storage, but its sector " +
                                                                std::to_string(removed->SectorId().Value()) +
                                                                " has no map to take it off");
                }
            }
            // The storage was replaced at the top of this handler and the building is off its map
            // by now, so listeners to these two signals find both up to date.
            DispatchHappiness(answer.Happiness);
            DispatchStorageUpdate();
        });
}

void EditModeService::RestoreBuilding(const std::shared_ptr<IMapObject>& mapObject,
                                      engine::Vector2Int newPosition) {
    if (mapObject == nullptr) {
        return;
    }
    const int mapId = mapObject->MapID().Value();
    // A loaded layout is enough here; no entry is asked for, because a building in the storage may
    // have none. LogNoEntry therefore always reports the missing layout in this case.
    if (!m_layoutData.has_value()) {
        LogNoEntry("The restore", mapId);
        return;
    }
    const std::weak_ptr<IMapObject> weak = mapObject;
    // A stored building is named by the layout's id and the player's map id, not by a layout
    // object id: the answer brings the entry that holds the new one.
    jEditModeEndpoints->EditModeRestoreBuilding(
        m_layoutData->LayoutId, mapId, newPosition, [this, weak, mapId](const EditModeHappinessMap& answer) {
            const EditModeMapBuildingData& placed = answer.BuildingData;
            // The object takes the position from the answer, not the one asked for, so model and
            // entry agree. If the object is gone, the layout's entry and storage are still
            // updated.
            if (const auto restored = weak.lock()) {
                restored->IsConnectedToGeneralRoad(placed.ExitMainRoad);
                restored->MapPosition(placed.Position);
                restored->CommitBuilding(Id_IMapObject(mapId));
                restored->IsVerificated(true);
            }
            // The entry the building had before it went to the storage names a layout object the
            // layout no longer holds: the new one takes its place, so that later changes of the
            // building name the new object.
            if (EditModeMapBuildingData* earlier = EntryOf(placed.BuildingId)) {
                *earlier = placed;
            } else {
                m_layoutData->MapBuildingData.push_back(placed);
            }
            // The stored list is edited in place rather than taken from the answer as in
            // RemoveBuilding. With 12 and 15 stored in a sector, placing 12 leaves 15, and placing
            // 15 then removes the sector's record too, so no empty record remains.
            auto& storage = m_layoutData->StorageBuildingData;
            const auto sector = std::find_if(storage.begin(), storage.end(), [&placed](const auto& entry) {
                return entry.BusinessSectorsType == placed.BusinessSectorsType;
            });
            if (sector != storage.end()) {
                auto& buildings = sector->Buildings;
                const auto stored = std::find(buildings.begin(), buildings.end(), placed.BuildingId);
                if (stored != buildings.end()) {
                    buildings.erase(stored);
                }
                if (buildings.empty()) {
                    storage.erase(sector);
                }
            }
            DispatchHappiness(answer.Happiness);
            DispatchStorageUpdate();
        });
}

void EditModeService::ChangeAOE(Id_IMapObject mapId, int aoeType,
                                std::function<void(const EditModeHappinessMap&)> onComplete) {
    const EditModeMapBuildingData* entry = EntryOf(mapId.Value());
    if (entry == nullptr) {
        LogNoEntry("The area change", mapId.Value());
        return;
    }
    jEditModeEndpoints->EditModeChangeAOE(
        entry->LayoutObjectId, aoeType,
        [this, onComplete = std::move(onComplete)](const EditModeHappinessMap& answer) {
            // The callback gets the whole answer before the happiness is stored and sent; the two
            // road methods below do it the other way round.
            if (onComplete) {
                onComplete(answer);
            }
            DispatchHappiness(answer.Happiness);
        });
}

void EditModeService::AddRoad(const std::vector<engine::Vector2Int>& positions, BusinessSectorsTypes sector,
                              std::function<void(const EditModeCreateRoadResponse&)> onComplete) {
    if (!m_layoutData.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[EditMode] The roads are not sent: no layout is loaded");
        return;
    }
    jEditModeEndpoints->EditModeAddRoad(
        m_layoutData->LayoutId, SectorText(sector), positions,
        [this, onComplete = std::move(onComplete)](const EditModeCreateRoadResponse& answer) {
            // Happiness goes first, so the layout already holds the new value when onComplete
            // runs. The answer's roads are not entered into the map or the layout here; the
            // callback receives them.
            DispatchHappiness(answer.Happiness);
            if (onComplete) {
                onComplete(answer);
            }
        });
}

void EditModeService::RemoveRoad(const std::vector<Id_IMapObject>& roads, BusinessSectorsTypes sector,
                                 std::function<void(const EditModeDeleteRoadResponse&)> onComplete) {
    if (!m_layoutData.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[EditMode] The road removal is not sent: no layout is loaded");
        return;
    }
    // The roads are named by their map ids without a look at the entries. For a road made from the
    // layout that id is its layout object id.
    jEditModeEndpoints->EditModeRemoveRoad(
        m_layoutData->LayoutId, SectorText(sector), roads,
        [this, onComplete = std::move(onComplete)](const EditModeDeleteRoadResponse& answer) {
            DispatchHappiness(answer.Happiness);
            if (onComplete) {
                onComplete(answer);
            }
        });
}

// Leaving the edit mode.

void EditModeService::RequestScreenshot(std::function<void(const std::string&)> then) const {
    // The picture is taken once, however often a listener answers.
    auto pending = std::make_shared<std::function<void(const std::string&)>>(std::move(then));
    // The function waits behind a shared pointer, so all copies of the answer handler see whether
    // it has been used. If no listener answers, it never runs, and the request that depends on the
    // picture is not sent.
    jGetScreenshotSignal->Dispatch([pending](const std::string& image) {
        // The function is taken out and the shared one emptied before the call, so a second
        // answer, even one that arrives during the call, finds nothing to run.
        if (*pending) {
            auto next = std::move(*pending);
            *pending = nullptr;
            next(image);
        }
    });
}

void EditModeService::ApplyLayout(std::function<void(bool)> onComplete, int layoutId) {
    // The city's real map is restored whether the server accepted the layout or not, and the
    // restoring is started before the caller hears the result.
    auto onApplied = [this, onComplete = std::move(onComplete)](bool applied) {
        RestoreCityMapFromServer();
        if (onComplete) {
            onComplete(applied);
        }
    };
    // An id of -1 stands for the loaded layout. Any other id is applied directly, without a loaded
    // layout and without taking a picture.
    if (layoutId != -1) {
        jEditModeEndpoints->EditModeApplyLayout(layoutId, std::string(), std::move(onApplied));
        return;
    }
    if (!m_layoutData.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[EditMode] The layout is not applied: no layout is loaded");
        return;
    }
    // The id is copied now, so the request names this layout even if another is loaded before the
    // picture arrives.
    const int current = m_layoutData->LayoutId;
    // The handler gives onApplied away when it runs, so it can serve a single answer;
    // RequestScreenshot makes sure of that.
    RequestScreenshot([this, current, onApplied = std::move(onApplied)](const std::string& image) mutable {
        jEditModeEndpoints->EditModeApplyLayout(current, image, std::move(onApplied));
    });
}

void EditModeService::CancelEditMode() {
    if (!m_layoutData.has_value()) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[EditMode] The layout is not cancelled: no layout is loaded");
        return;
    }
    const int current = m_layoutData->LayoutId;
    RequestScreenshot([this, current](const std::string& image) {
        // The result is only logged: the city's map is restored from the server even when the
        // cancelling is refused.
        jEditModeEndpoints->EditModeCancelLayout(current, image, [this](bool cancelled) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           std::string("Cancel edit mode ") + (cancelled ? "True" : "False"));
            RestoreCityMapFromServer();
        });
    });
}

}  // namespace fd

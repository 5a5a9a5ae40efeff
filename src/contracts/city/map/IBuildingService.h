#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/city/map/BuildingsShopItemData.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class ICityMap;
class IMapBuilding;
class IMapObject;
class WorthData;
struct CreateRoadResponse;
struct MapObjectData;
struct SyncBuildingResponse;

// The city's building service: building, moving and removing map objects with the server, the
// player's building swaps and the unlock conditions of mergeable levels. Main thread only.
class IBuildingService {
public:
    IBuildingService() = default;
    IBuildingService(const IBuildingService&) = delete;
    IBuildingService& operator=(const IBuildingService&) = delete;
    virtual ~IBuildingService() = default;

    // Whether the product was withdrawn by a building swap (the wallet no longer adds it).
    virtual bool IsRemovedSwapBuildingProduct(int productId) const = 0;
    // What a reward, requirement or offer naming `buildingId` names after the player's swaps: -1
    // when the type has no swap done; 0 when its item is dropped; else the target type.
    virtual int GetSwapRuleByWorthId(int buildingId) const = 0;
    // Whether the type has a swap done (its buildings and offers are gone from the game).
    virtual bool IsSwapMapBuilding(int /*buildingId*/) const { return false; }
    // Whether a reward item is dropped because of the player's swaps (true = drop it). A building
    // item of a replaced type is rewritten in place to name the target, its level capped at the
    // target's last catalogue level; a product item is dropped when a swap withdrew it. Other items
    // are kept as they are.
    virtual bool IsSwapReward(WorthData& /*worthData*/) { return false; }
    // Asks the server for the swaps already done to the player's buildings and calls `onComplete`
    // at once, without waiting for the answer. The building service overrides this; until it
    // does, nothing is asked.
    virtual void InitSwapBuildingsData(std::function<void()> onComplete) {
        if (onComplete) {
            onComplete();
        }
    }

    using SyncCallback = std::function<void(const SyncBuildingResponse&)>;
    // Clears the building's verified flag; a building without a server id yet (or restored from
    // storage) waits for its construction to be verified. Sends nothing; `successCallback` is the
    // answer handler of the building (not called here).
    virtual void FinalizeMapObjectConstruction(IMapBuilding& mapObject, SyncCallback successCallback) = 0;
    // Clears the verified flag and asks the server for its copy of the building; on the answer the
    // flag is set again and the answer handed to `callback`.
    virtual void SyncBuilding(IMapBuilding& building, SyncCallback callback) = 0;
    // The construction seconds of the building's next level (its own level for mergeables and
    // generator houses); 0, with a warning, without a catalogue entry.
    virtual int GetBuildingConstructionTime(Id_IMapObject mapId) = 0;

    using ConstructedCallback = std::function<void(std::shared_ptr<IMapObject> constructed)>;
    // Puts `mapObject` on `map` without a server call: at `cell` when given, else at the free
    // position the building constructor finds for it. `callback` gets the object on the map, or
    // null when it found no place. The building service overrides this; until it does, nothing is
    // constructed and the callback gets null at once.
    virtual void ConstructMapObjectLocal(ICityMap& /*map*/, std::shared_ptr<IMapObject> /*mapObject*/,
                                         std::optional<engine::Vector2Int> /*cell*/,
                                         ConstructedCallback callback) {
        if (callback) {
            callback(nullptr);
        }
    }

    // Starts the construction of a building just put on its map and sends it to the server;
    // `successCallback` gets the server's map id. The building service overrides this; until it
    // does, nothing is sent.
    virtual void ConstructMapObject(const std::shared_ptr<IMapObject>& /*mapObject*/,
                                    std::function<void(int mapId)> /*successCallback*/) {}
    using RoadCallback = std::function<void(const CreateRoadResponse&)>;
    // Confirms a run of roads or adornments just put on a map (`oldMapIds`: the roads they
    // replace): their construction ends at once and the server, or the layout in edit mode, is
    // told. `onSuccess` (may be none) gets the server's answer. The building service overrides
    // this; without it nothing is sent.
    virtual void ConstructRoad(int /*sectorId*/, int /*type*/,
                               const std::vector<std::shared_ptr<IMapObject>>& /*roads*/,
                               const std::vector<int>& /*oldMapIds*/, RoadCallback /*onSuccess*/) {}

    // Buildings put on a map locally, by cell.
    struct CellOrder {
        bool operator()(engine::Vector2Int a, engine::Vector2Int b) const {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        }
    };
    using SpawnedBuildings = std::map<engine::Vector2Int, std::shared_ptr<IMapBuilding>, CellOrder>;

    // What the building shop shows for the building's type: the player's unlock level, the copies
    // in the city, the limit, the next copy's price and whether one more can be built.
    virtual BuildingsShopItemData GetBuildingShopItemData(const std::shared_ptr<IMapObject>& mapObject) {
        BuildingsShopItemData data;
        data.MapObjectData = mapObject;
        return data;
    }
    // Gives `mapBuilding` the map id of `mapObject`.
    virtual void SyncBuilding(IMapBuilding& /*mapBuilding*/, const IMapObject& /*mapObject*/) {}
    // Hands the server's map ids to buildings put on a map locally: each record's building is found
    // by the cell of the record's position; a record without one is logged and skipped.
    virtual void SyncBuildings(const SpawnedBuildings& /*spawnedBuildings*/,
                               const std::vector<MapObjectData>& /*serverMapObjects*/) {}
    // Removes the object from the map of its sector.
    virtual void RemoveMapObject(const std::shared_ptr<IMapObject>& /*objectToRemove*/) {}
    // The construction seconds of that level of that instance of the type; none when the instance
    // tables do not have it.
    virtual std::optional<int> GetBuildingConstructionTime(int /*buildingId*/, int /*buildingLevel*/,
                                                           int /*instanceIndex*/) {
        return std::nullopt;
    }
    // The experience the catalogue gives for constructing that building id at its level; 0 without
    // an entry.
    virtual int GetBuildingConstructionReward(const MapObjectId& /*buildingId*/) { return 0; }
    // Removes the building on the server, then from its sector map; `callback` (may be none) runs
    // after that. A developer's tool.
    virtual void DebugRemoveBuilding(const std::shared_ptr<IMapObject>& /*building*/,
                                     std::function<void()> /*callback*/) {}
};

}  // namespace fd

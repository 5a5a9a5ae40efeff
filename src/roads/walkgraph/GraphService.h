#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "roads/walkgraph/IGraphService.h"
#include "roads/walkgraph/WalkGraph.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class FinishApplicationInitSignal;
class ICityLockedSector;
class ICityMap;
class ICityMapSettings;
class IGameManager;
class IGridBlockerService;
class IMapObject;
class MapObjectAddedSignal;
class SignalOnMapObjectMoved;
class SignalOnMapObjectRemoved;
class SignalOnSubSectorUnlocked;
class SignalReloadApplication;
class UpdateGraphStateSignal;

// The walk graphs of the Town, Farm and HeavyIndustry maps that walking city characters move
// over: one node per cell of a sector's grid, locked where a building, a locked sub-sector or the
// grid blocker stands. Built one frame after the start-up, then kept current as Town buildings
// are added, moved and removed and as Town sub-sectors open. Main thread only.
class GraphService final : public IGraphService, public IGameService {
public:
    GraphService() = default;
    ~GraphService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // The sectors with walk graphs, in build order.
    static const std::vector<BusinessSectorsTypes>& Sectors();

    // The sector's graph; empty before its build or without a map.
    const WalkGraph& Graph(BusinessSectorsTypes sector) const override;
    WalkGraph& Graph(BusinessSectorsTypes sector) override;
    // The state of every cell of the sector's map from its objects, locked sub-sectors and blocker.
    WalkStateGrid GetGridMapState(BusinessSectorsTypes sector) const override;
    void UpdateNodesAvailables(BusinessSectorsTypes sector) override;
    // Marks the object's footprint at the cell: Empty when clean or when the object does not block
    // walking on a free cell, else Locked. Ignored off the map.
    void UpdateGridMap(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& object,
                       BusinessSectorsTypes sector, bool clean) override;
    // Sets the cells of an opened sub-sector; the objects standing on it are marked again.
    void UpdateGridMap(const std::shared_ptr<ICityLockedSector>& lockedSector, bool clean) override;
    engine::Vector2Int GetMapSize(BusinessSectorsTypes sector) const override;
    // Builds the sector's graph anew from its map.
    void UpdateGrid(BusinessSectorsTypes sector) override;
    void UpdateNeighbors(BusinessSectorsTypes sector) override;
    std::vector<Point*> GetNeighbors(BusinessSectorsTypes sector, int nodeId) override;

    // Road pieces, tiles, debris and crop fields can be walked over; every other object not.
    static bool BlocksWalking(const IMapObject& object);

private:
    void OnApplicationInitFinished();
    ICityMap* MapOf(BusinessSectorsTypes sector) const;
    bool IsBlocked(BusinessSectorsTypes sector, engine::Vector2Int cell) const;

    IGameManager* jGameManager = nullptr;
    IGridBlockerService* jGridBlockerService = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    FinishApplicationInitSignal* jFinishApplicationInitSignal = nullptr;
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;
    UpdateGraphStateSignal* jUpdateGraphStateSignal = nullptr;
    SignalOnMapObjectMoved* jSignalOnMapObjectMoved = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    SignalOnSubSectorUnlocked* jSignalOnSubSectorUnlocked = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;

    std::map<BusinessSectorsTypes, WalkGraph> m_graphs;
    signals::ConnectionGroup m_connections;
    signals::ScopedConnection m_initConnection;
    signals::ScopedConnection m_removedConnection;
    rx::Disposable m_buildWait;
    bool m_initialized = false;
};

}  // namespace fd

/*
 * Keeps a walk graph per sector in step with the city map by two routes. A full build reads a
 * sector's map into a grid of cell states, hands it to BuildWalkGraph with a callback that places
 * each node in the world, and replaces what the graph held. Afterwards the signal listeners change
 * only the cells an event touches, and only for Town. Both routes end in UpdateNodesAvailables,
 * which asks the grid blocker again. Listeners are connected before any graph is built, so updates
 * to a graph without nodes are dropped and the later build picks the objects up from the map.
 */
#include "roads/walkgraph/GraphService.h"

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "city/map/CitySectors.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "core/logging/Logging.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewSignals.h"
#include "vocabulary/SignalReloadApplication.h"
#include "vocabulary/Vector2F.h"

namespace fd {

using engine::Vector2Int;
using engine::Vector3;

namespace {

// Turns the enum's numeric value into the id, so the comparisons here and the blocker's lookups
// hold only while enum values and sector ids agree.
Id<IBusinessSector> SectorIdOf(BusinessSectorsTypes sector) {
    return Id<IBusinessSector>(static_cast<int>(sector));
}

// Keeps objects of other sectors out of the Town graph: cell coordinates carry no sector, so a
// Farm object at (3, 4) would otherwise mark Town's cell (3, 4).
bool IsTownObject(const std::shared_ptr<IMapObject>& object) {
    return object != nullptr && object->SectorId() == SectorIdOf(BusinessSectorsTypes::Town);
}

}  // namespace

GraphService::~GraphService() = default;

void GraphService::Inject(ioc::Injector& in) {
    in(jGameManager)(jGridBlockerService)(jCityMapSettings)(jFrameHooks)(jFinishApplicationInitSignal)(jMapObjectAddedSignal)(jUpdateGraphStateSignal)(jSignalOnMapObjectMoved)(jSignalOnMapObjectRemoved)(jSignalOnSubSectorUnlocked)(jSignalReloadApplication);
}

const std::vector<BusinessSectorsTypes>& GraphService::Sectors() {
    static const std::vector<BusinessSectorsTypes> kSectors = {
        BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm, BusinessSectorsTypes::HeavyIndustry};
    return kSectors;
}

// An object blocks unless it casts to one of these three interfaces, so a new kind of object
// blocks by default. The full build and the single-object updates both decide through this method,
// which keeps their results alike.
bool GraphService::BlocksWalking(const IMapObject& object) {
    return engine::CachedDynamicCast<const IRoad>(&object) == nullptr &&
           engine::CachedDynamicCast<const IDebrisBuilding>(&object) == nullptr &&
           engine::CachedDynamicCast<const ICropBuilding>(&object) == nullptr;
}

void GraphService::Init() {
    for (BusinessSectorsTypes sector : Sectors()) {
        // Indexing creates the empty entry, so every listed sector has a graph to look up before
        // its build.
        m_graphs[sector];
    }
    m_initConnection = jFinishApplicationInitSignal->AddOnce([this] { OnApplicationInitFinished(); });
    // Shared by the added signal and the graph state signal; the callback that comes with them is
    // neither needed nor called here.
    auto onAdded = [this](Vector2Int cell, const std::shared_ptr<IMapObject>& object,
                          const std::function<void()>&) {
        if (IsTownObject(object)) {
            UpdateGridMap(cell, object, BusinessSectorsTypes::Town, false);
        }
    };
    m_connections += jMapObjectAddedSignal->AddListener(onAdded);
    m_connections += jUpdateGraphStateSignal->AddListener(onAdded);
    m_connections += jSignalOnMapObjectMoved->AddListener(
        [this](Vector2Int from, Vector2Int to, const std::shared_ptr<IMapObject>& object) {
            if (IsTownObject(object)) {
                // The old footprint is cleared before the new one is marked because the two can
                // overlap. A 2x2 building moved from (3, 3) to (4, 3) covers x 3 to 4, then 4 to
                // 5; clearing last would open column 4 under the building.
                UpdateGridMap(from, object, BusinessSectorsTypes::Town, true);
                UpdateGridMap(to, object, BusinessSectorsTypes::Town, false);
            }
        });
    // Held apart from the connection group so that a reload can drop this listener alone while the
    // others stay connected.
    m_removedConnection =
        jSignalOnMapObjectRemoved->AddListener([this](const std::shared_ptr<IMapObject>& object) {
            if (IsTownObject(object)) {
                UpdateGridMap(CellOf(object->MapPosition()), object, BusinessSectorsTypes::Town, true);
            }
        });
    // A reload clears the maps: their removals leave the graphs as they are.
    m_connections += jSignalReloadApplication->AddListener([this] { m_removedConnection.Disconnect(); });
    m_connections +=
        jSignalOnSubSectorUnlocked->AddListener([this](const std::shared_ptr<ICityLockedSector>& locked) {
            if (locked != nullptr &&
                locked->GetBusinessSectorId() == SectorIdOf(BusinessSectorsTypes::Town)) {
                // Clean is true here, so cells of the opened area with no object on them become
                // Empty.
                UpdateGridMap(locked, true);
            }
        });
}

// The listeners and the waiting build capture this object, so all of them are dropped here; the
// graphs themselves are kept.
void GraphService::Dispose() {
    m_initConnection.Disconnect();
    m_connections.DisconnectAll();
    m_removedConnection.Disconnect();
    m_buildWait.Dispose();
}

std::vector<Point*> GraphService::GetNeighbors(BusinessSectorsTypes sector, int nodeId) {
    WalkGraph& graph = Graph(sector);
    // The id is used as an index into Nodes. The negative check comes first, since a negative id
    // cast to an unsigned type would become a huge index.
    if (nodeId < 0 || static_cast<std::size_t>(nodeId) >= graph.Nodes.size()) {
        return {};
    }
    const WalkNeighbors neighbors = graph.Neighbors(graph.Nodes[static_cast<std::size_t>(nodeId)]);
    return {neighbors.begin(), neighbors.end()};
}

void GraphService::UpdateNeighbors(BusinessSectorsTypes sector) {
    UpdateWalkNeighbors(Graph(sector));
}

void GraphService::OnApplicationInitFinished() {
    // UpdateGrid does nothing until this flag is set, so it must be set before the scheduled
    // builds run.
    m_initialized = true;
    // The builds run on the next frame, once every sector has been asked for.
    m_buildWait = rx::NextFrame(*jFrameHooks).Subscribe([this](rx::Unit) {
        for (BusinessSectorsTypes sector : Sectors()) {
            UpdateGrid(sector);
        }
    });
}

// A const lookup cannot insert, so an unknown sector gets one shared empty graph; the non-const
// overload adds an entry instead.
const WalkGraph& GraphService::Graph(BusinessSectorsTypes sector) const {
    static const WalkGraph kNone;
    auto found = m_graphs.find(sector);
    return found != m_graphs.end() ? found->second : kNone;
}

WalkGraph& GraphService::Graph(BusinessSectorsTypes sector) {
    return m_graphs[sector];
}

ICityMap* GraphService::MapOf(BusinessSectorsTypes sector) const {
    return jGameManager != nullptr ? jGameManager->GetMap(sector) : nullptr;
}

bool GraphService::IsBlocked(BusinessSectorsTypes sector, Vector2Int cell) const {
    return jGridBlockerService != nullptr && jGridBlockerService->IsBlocked(SectorIdOf(sector), cell);
}

Vector2Int GraphService::GetMapSize(BusinessSectorsTypes sector) const {
    const ICityMap* map = MapOf(sector);
    if (map == nullptr) {
        return {0, 0};
    }
    return {map->CityGrid().Width(), map->CityGrid().Height()};
}

// The locks of three sources are added up: objects, locked sub-sectors and the grid blocker. None
// of them unlocks a cell, so their order does not matter. Without a map the size is (0, 0) and the
// grid has no cells.
WalkStateGrid GraphService::GetGridMapState(BusinessSectorsTypes sector) const {
    const ICityMap* map = MapOf(sector);
    Vector2Int size = GetMapSize(sector);
    WalkStateGrid states(size.x, size.y);
    if (map == nullptr) {
        return states;
    }
    for (const std::shared_ptr<IMapObject>& object : map->GetMapObjects()) {
        if (object == nullptr || !BlocksWalking(*object)) {
            continue;
        }
        Vector2F position = object->MapPosition();
        // An object at (-1, -1) is left out. Otherwise a 2x2 one would cover -1 to 0 on both axes
        // and lock the real cell (0, 0).
        if (position.X == -1.0f && position.Y == -1.0f) {
            continue;
        }
        Vector2Int origin = CellOf(position);
        Vector2Int dimensions = CellOf(object->Dimensions());
        for (int i = 0; i < dimensions.x; ++i) {
            for (int j = 0; j < dimensions.y; ++j) {
                states.Lock(origin.x + i, origin.y + j);
            }
        }
    }
    if (map->SubLockedMap() != nullptr) {
        map->SubLockedMap()->ForEachLockedCell(size.x, size.y,
                                               [&states](int x, int y) { states.Lock(x, y); });
    }
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (IsBlocked(sector, {x, y})) {
                states.Lock(x, y);
            }
        }
    }
    return states;
}

// Rebuilds one sector from its current map. The early returns leave the existing graph untouched.
void GraphService::UpdateGrid(BusinessSectorsTypes sector) {
    if (!m_initialized) {
        return;
    }
    const ICityMap* map = MapOf(sector);
    if (map == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "No map of sector " + std::to_string(static_cast<int>(sector)) +
                                                ": it has no walk graph");
        return;
    }
    const ICityGrid& grid = map->CityGrid();
    // Half a cell moves a node from the cell's corner to its middle: with a scale of 1, a cell at
    // (3, 4) gives the local point (3.5, 0, 4.5). Missing settings count as a scale of 1.
    const float half = jCityMapSettings != nullptr ? jCityMapSettings->GridCellScale() * 0.5f : 0.5f;
    CityMapView* view = jGameManager->GetMapView(sector);
    WalkStateGrid states = GetGridMapState(sector);
    BuildWalkGraph(m_graphs[sector], states, [&](int x, int y) {
        const CityGridCellRef cell = grid.Cell(x, y);
        // A missing grid cell falls back to its indices as the position, so each node still gets a
        // place.
        Vector2F global =
            cell != nullptr ? cell->GlobalPosition : Vector2F(static_cast<float>(x), static_cast<float>(y));
        Vector3 local{global.X + half, 0.0f, global.Y + half};
        // Without a view there is no transform to apply, and the local point serves as the world
        // point.
        Vector3 world = view != nullptr ? view->GetGameObject().GetTransform().TransformPoint(local) : local;
        return MapObjectGeometry::PlaceObjectInDepth(world, 1.0f, 0.0f);
    });
    UpdateNodesAvailables(sector);
}

void GraphService::UpdateNodesAvailables(BusinessSectorsTypes sector) {
    UpdateWalkNodesAvailables(m_graphs[sector],
                              [this, sector](Vector2Int cell) { return IsBlocked(sector, cell); });
}

void GraphService::UpdateGridMap(Vector2Int cell, const std::shared_ptr<IMapObject>& object,
                                 BusinessSectorsTypes sector, bool clean) {
    if (object == nullptr) {
        return;
    }
    WalkGraph& graph = m_graphs[sector];
    // Nothing to mark before the build, which reads this object from the map itself.
    if (graph.Nodes.empty()) {
        return;
    }
    // The blocker is asked about the given cell only, and the answer goes for the whole footprint.
    // A road on a free cell leaves its footprint Empty, a road on a blocked cell locks it, and a
    // building locks it either way. With clean set, the footprint becomes Empty whatever the
    // object is.
    const bool walkable = !BlocksWalking(*object) && !IsBlocked(sector, cell);
    if (!MarkWalkFootprint(graph, cell, CellOf(object->Dimensions()), clean || walkable)) {
        return;
    }
    UpdateNodesAvailables(sector);
}

// Free cells of the rectangle are set directly, while cells with an object are left to the
// object's own marking, so clean does not open the ground under a building.
void GraphService::UpdateGridMap(const std::shared_ptr<ICityLockedSector>& lockedSector, bool clean) {
    const BusinessSectorsTypes sector = BusinessSectorsTypes::Town;
    ICityMap* map = MapOf(sector);
    std::shared_ptr<ILockedSector> rectangle =
        lockedSector != nullptr ? lockedSector->GetLockedSector() : nullptr;
    if (map == nullptr || rectangle == nullptr) {
        return;
    }
    WalkGraph& graph = m_graphs[sector];
    const Vector2Int leftBottom = rectangle->LeftBottomGridPos();
    const Vector2Int dimensions = rectangle->GridDimensions();
    std::vector<std::shared_ptr<IMapObject>> standing;
    std::set<int> seen;
    for (int x = leftBottom.x; x < leftBottom.x + dimensions.x; ++x) {
        for (int y = leftBottom.y; y < leftBottom.y + dimensions.y; ++y) {
            std::shared_ptr<IMapObject> object =
                map->GetMapObject(Vector2F(static_cast<float>(x), static_cast<float>(y)));
            if (object != nullptr) {
                // A large object is found once per cell it covers; the id set keeps it from being
                // marked again, so a 2x2 building met on four cells is marked once.
                if (seen.insert(object->MapID().Value()).second) {
                    standing.push_back(std::move(object));
                }
            } else if (Point* node = graph.NodeAt({x, y})) {
                node->State = clean ? CellState::Empty : CellState::Locked;
            }
        }
    }
    for (const std::shared_ptr<IMapObject>& object : standing) {
        // Marks the whole footprint from the object's own position, including any part beyond the
        // rectangle; clean is false so that the object's kind decides.
        UpdateGridMap(CellOf(object->MapPosition()), object, sector, false);
    }
    // Needed even when no object stands here, because the loop above writes node states directly.
    UpdateNodesAvailables(sector);
}

}  // namespace fd

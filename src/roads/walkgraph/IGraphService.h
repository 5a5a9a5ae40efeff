#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class ICityLockedSector;
class IMapObject;
struct Point;
struct WalkGraph;
struct WalkStateGrid;

// The walk graphs of the Town, Farm and HeavyIndustry maps, kept current by the graph service.
class IGraphService {
public:
    IGraphService() = default;
    IGraphService(const IGraphService&) = delete;
    IGraphService& operator=(const IGraphService&) = delete;
    virtual ~IGraphService() = default;

    // The sector's graph (its nodes, edges, neighbours and available nodes); empty before its build.
    virtual const WalkGraph& Graph(BusinessSectorsTypes sector) const = 0;
    virtual WalkGraph& Graph(BusinessSectorsTypes sector) = 0;
    virtual WalkStateGrid GetGridMapState(BusinessSectorsTypes sector) const = 0;
    virtual void UpdateNodesAvailables(BusinessSectorsTypes sector) = 0;
    virtual void UpdateGridMap(const std::shared_ptr<ICityLockedSector>& lockedSector, bool clean) = 0;
    virtual void UpdateGridMap(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& object,
                               BusinessSectorsTypes sector, bool clean) = 0;
    virtual void UpdateGrid(BusinessSectorsTypes sector) = 0;
    virtual void UpdateNeighbors(BusinessSectorsTypes sector) = 0;
    virtual std::vector<Point*> GetNeighbors(BusinessSectorsTypes sector, int nodeId) = 0;
    // The sector map's grid width and height.
    virtual engine::Vector2Int GetMapSize(BusinessSectorsTypes sector) const = 0;
};

}  // namespace fd

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/utilities/RandomRangeUnique.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "roads/walkgraph/WalkGraph.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::input {
class PointerInput;
}
namespace fd::ioc {
class Injector;
}
namespace fd::engine {
class Transform;
}

namespace fd {

class IGameManager;
class IGraphService;
class IGridBlockerService;

// Whether `position` lies inside the convex polygon `corners` of the ground plane: for each side
// the axis across it (the side crossed with the world's up), on which the point's projection
// must lie within the corners' projections. A side shorter than 1e-5 rejects nothing.
bool IsInsideRotatedRectangle(const std::vector<engine::Vector3>& corners, const engine::Vector3& position);

// A graph a walking character moves over: its nodes, the nodes free to walk to, and where it
// starts.
class IGraph {
public:
    IGraph() = default;
    IGraph(const IGraph&) = delete;
    IGraph& operator=(const IGraph&) = delete;
    virtual ~IGraph() = default;

    virtual int Height() const = 0;
    virtual int Width() const = 0;
    virtual std::vector<Point*> NodesAvailables() = 0;
    virtual Point* StartPoint() const = 0;
    virtual std::vector<BusinessSectorsTypes>& Sectors() = 0;
    virtual void UpdateNeighbors() = 0;
    virtual std::vector<Point*> GetNeighbors(int nodeId) = 0;
    // An available node, each drawn once before any is drawn again; null when none is available.
    virtual Point* GetRandomTarget() = 0;
    virtual void InitRangeUnique() = 0;
    virtual void UpdateNodesAvailables() = 0;
    virtual void UpdateStartPoint(const engine::Vector3& origin) = 0;
    virtual void GenerateGraph() = 0;
    virtual void InitRectangleAreaPoints() = 0;
    virtual bool IsInsideRectangle(const engine::Vector3& position, engine::Vector2Int gridOffset) = 0;
};

// The drawer of available nodes both graphs share.
class GraphTargetDrawer {
public:
    // An index below `count`, each once before any again; -1 when `count` is 0.
    int Draw(int count);
    void Reset(int count);

private:
    std::optional<RandomRangeUnique> m_drawer;
};

// One sector's walk graph of the graph service, seen as an IGraph (sector = Sectors()[0]). Its
// Height is the sector map's width in cells and its Width the map's height.
class GridGraph final : public engine::CloneableComponent<GridGraph>, public IGraph {
public:
    GridGraph() = default;
    GridGraph(const GridGraph& other);

    void Inject(ioc::Injector& in);

    int Height() const override;
    int Width() const override;
    std::vector<Point*> NodesAvailables() override;
    Point* StartPoint() const override { return m_startPoint; }
    std::vector<BusinessSectorsTypes>& Sectors() override { return m_sectors; }
    void UpdateNeighbors() override;
    std::vector<Point*> GetNeighbors(int nodeId) override;
    Point* GetRandomTarget() override;
    void InitRangeUnique() override;
    void UpdateNodesAvailables() override;
    void UpdateStartPoint(const engine::Vector3& origin) override;
    void GenerateGraph() override {}
    void InitRectangleAreaPoints() override;
    // The cell under the pointer on the ground, less `gridOffset`, must hold an Empty node the grid
    // blocker leaves free; it becomes the start point. The position is not used.
    bool IsInsideRectangle(const engine::Vector3& position, engine::Vector2Int gridOffset) override;
    // The same test for a cell of the sector map: x within the map's width, y within its height.
    bool IsCellInside(engine::Vector2Int cell);
    const std::vector<engine::Vector3>& Corners() const { return m_corners; }

    IGameManager* jGameManager = nullptr;
    IGraphService* jGraphService = nullptr;
    IGridBlockerService* jGridBlockerService = nullptr;
    input::PointerInput* jPointerInput = nullptr;

private:
    BusinessSectorsTypes Sector() const;
    WalkGraph* Graph() const;

    std::vector<BusinessSectorsTypes> m_sectors;
    Point* m_startPoint = nullptr;
    GraphTargetDrawer m_drawer;
    // Left bottom, right bottom, left top, right top.
    std::vector<engine::Vector3> m_corners = std::vector<engine::Vector3>(4);
};

// A graph of hand-placed way points: one node per way point, in list order.
class CustomGraph final : public engine::CloneableComponent<CustomGraph>, public IGraph {
public:
    CustomGraph() = default;
    CustomGraph(const CustomGraph& other);

    std::vector<engine::Transform*> WayPoints;
    // Filled only by its setter; empty leaves every node without neighbours.
    std::vector<Edge> Edges;

    int Height() const override { return m_height; }
    int Width() const override { return m_width; }
    std::vector<Point*> NodesAvailables() override { return m_available; }
    Point* StartPoint() const override { return m_startPoint; }
    std::vector<BusinessSectorsTypes>& Sectors() override { return m_sectors; }
    void UpdateNeighbors() override;
    std::vector<Point*> GetNeighbors(int nodeId) override;
    Point* GetRandomTarget() override;
    void InitRangeUnique() override;
    void UpdateNodesAvailables() override;
    void UpdateStartPoint(const engine::Vector3& origin) override;
    void GenerateGraph() override;
    void InitRectangleAreaPoints() override {}
    // The rotated-rectangle test over its corners (left top, right top, right bottom, left bottom).
    bool IsInsideRectangle(const engine::Vector3& position, engine::Vector2Int gridOffset) override;

private:
    WalkGraph m_graph;
    std::vector<Point*> m_available;
    Point* m_startPoint = nullptr;
    std::vector<BusinessSectorsTypes> m_sectors;
    int m_height = 0;
    int m_width = 0;
    GraphTargetDrawer m_drawer;
    // Left top, right top, right bottom, left bottom: never set.
    std::vector<engine::Vector3> m_corners = std::vector<engine::Vector3>(4);
};

}  // namespace fd

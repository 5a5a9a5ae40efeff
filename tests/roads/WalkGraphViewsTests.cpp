#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/random/Random.h"
#include "roads/walkgraph/Graphs.h"
#include "roads/walkgraph/IGraphService.h"
#include "roads/walkgraph/WalkGraph.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace walk_graph_views_tests {

using engine::Vector2Int;
using engine::Vector3;

// One Town graph of a width x height map whose cell (x, y) lies at (x, 0, y); 'x' cells locked.
class FakeGraphService final : public IGraphService {
public:
    FakeGraphService(int width, int height, const std::vector<Vector2Int>& locked = {})
        : m_size{width, height} {
        WalkStateGrid states(width, height);
        for (const Vector2Int cell : locked) {
            states.Lock(cell.x, cell.y);
        }
        BuildWalkGraph(m_graph, states, [](int x, int y) {
            return Vector3{static_cast<float>(x), 0.0f, static_cast<float>(y)};
        });
        UpdateNodesAvailables(BusinessSectorsTypes::Town);
    }

    const WalkGraph& Graph(BusinessSectorsTypes /*sector*/) const override { return m_graph; }
    WalkGraph& Graph(BusinessSectorsTypes /*sector*/) override { return m_graph; }
    WalkStateGrid GetGridMapState(BusinessSectorsTypes /*sector*/) const override {
        return WalkStateGrid(m_size.x, m_size.y);
    }
    void UpdateNodesAvailables(BusinessSectorsTypes /*sector*/) override {
        UpdateWalkNodesAvailables(m_graph, [](Vector2Int) { return false; });
    }
    void UpdateGridMap(const std::shared_ptr<ICityLockedSector>& /*locked*/, bool /*clean*/) override {}
    void UpdateGridMap(Vector2Int /*cell*/, const std::shared_ptr<IMapObject>& /*object*/,
                       BusinessSectorsTypes /*sector*/, bool /*clean*/) override {}
    void UpdateGrid(BusinessSectorsTypes /*sector*/) override {}
    void UpdateNeighbors(BusinessSectorsTypes /*sector*/) override { UpdateWalkNeighbors(m_graph); }
    std::vector<Point*> GetNeighbors(BusinessSectorsTypes /*sector*/, int nodeId) override {
        const WalkNeighbors neighbors = m_graph.Neighbors(m_graph.Nodes[static_cast<std::size_t>(nodeId)]);
        return {neighbors.begin(), neighbors.end()};
    }
    Vector2Int GetMapSize(BusinessSectorsTypes /*sector*/) const override { return m_size; }

private:
    WalkGraph m_graph;
    Vector2Int m_size;
};

class GridGraphTest : public ::testing::Test {
protected:
    GridGraph& Make(FakeGraphService& service) {
        GridGraph& graph = engine.CreateGameObject("Graph").AddComponent<GridGraph>();
        graph.jGraphService = &service;
        graph.Sectors() = {BusinessSectorsTypes::Town};
        return graph;
    }

    engine::Engine engine;
};

// On a map wider than it is high, a cell is inside when x is within the width and y within the
// height (the graph's Height is the map's width, its Width the map's height); the cell's node
// must be free, and it becomes the start point.
TEST_F(GridGraphTest, ACellIsInsideByTheMapsWidthAndHeightOnANonSquareMap) {
    FakeGraphService service(5, 2, {{2, 1}});
    GridGraph& graph = Make(service);
    EXPECT_EQ(graph.Height(), 5);
    EXPECT_EQ(graph.Width(), 2);
    struct Row {
        Vector2Int cell;
        bool inside;
    };
    const Row rows[] = {
        {{0, 0}, true},  {{4, 1}, true},   {{4, 0}, true},   {{2, 0}, true},  {{5, 0}, false},
        {{0, 2}, false}, {{-1, 0}, false}, {{0, -1}, false}, {{2, 1}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.cell.x) + ", " + std::to_string(row.cell.y));
        EXPECT_EQ(graph.IsCellInside(row.cell), row.inside);
        if (row.inside) {
            ASSERT_NE(graph.StartPoint(), nullptr);
            EXPECT_EQ(graph.StartPoint()->GridX, static_cast<float>(row.cell.x));
            EXPECT_EQ(graph.StartPoint()->GridY, static_cast<float>(row.cell.y));
        }
    }
    graph.InitRectangleAreaPoints();
    // Left bottom, right bottom, left top, right top, by (x along the width, y along the height).
    EXPECT_EQ(graph.Corners(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {4, 0, 0}, {4, 0, 1}}));
}

// Targets are the available nodes, each once before any again; the start point is the nearest
// free node (node 0 stands unless a free node is strictly nearer).
TEST_F(GridGraphTest, TargetsAreDrawnOnceEachAndTheStartIsTheNearestFreeNode) {
    random::Random::InitState(3);
    FakeGraphService service(3, 2, {{1, 1}});
    GridGraph& graph = Make(service);
    std::multiset<const Point*> drawn;
    for (int i = 0; i < 10; ++i) {
        drawn.insert(graph.GetRandomTarget());
    }
    for (const Point* point : graph.NodesAvailables()) {
        EXPECT_EQ(drawn.count(point), 2u);
    }
    EXPECT_EQ(drawn.count(nullptr), 0u);
    EXPECT_EQ(graph.NodesAvailables().size(), 5u);

    graph.UpdateStartPoint({1.2f, 0.0f, 1.1f});
    ASSERT_NE(graph.StartPoint(), nullptr);
    EXPECT_NE(graph.StartPoint()->State, CellState::Locked) << "the locked (1, 1) is passed over";

    FakeGraphService none(1, 1, {{0, 0}});
    GridGraph& empty = Make(none);
    EXPECT_EQ(empty.GetRandomTarget(), nullptr);
}

// The rotated-rectangle test: a diamond keeps its inside and its edges, rejects what lies past a
// side; degenerate corners reject nothing (the way-point graph's corners are never set).
TEST(RotatedRectangleTest, PointsInsideAConvexPolygonOfTheGround) {
    const std::vector<Vector3> diamond = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    struct Row {
        Vector3 point;
        bool inside;
    };
    const Row rows[] = {
        {{0, 0, 0}, true},     {{0.4f, 0, 0.4f}, true}, {{0.5f, 0, 0.5f}, true}, {{0.6f, 0, 0.6f}, false},
        {{-0.9f, 0, 0}, true}, {{0, 0, -1.1f}, false},  {{0, 5, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.point.x) + ", " + std::to_string(row.point.z));
        EXPECT_EQ(IsInsideRotatedRectangle(diamond, row.point), row.inside);
    }
    EXPECT_TRUE(IsInsideRotatedRectangle(std::vector<Vector3>(4), {100, 0, -3}));
}

// A way-point graph: a node per way point in order (GridY = its index), no neighbours without
// edges, its start the nearest way point, every position inside.
TEST(CustomGraphTest, WayPointsBecomeNodesInOrder) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateGameObject("WayPoints");
    CustomGraph& graph = root.AddComponent<CustomGraph>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& point = root.CreateChild("Point" + std::to_string(i));
        point.GetTransform().SetPosition({static_cast<float>(i * 2), 0.0f, 0.0f});
        graph.WayPoints.push_back(&point.GetTransform());
    }
    graph.GenerateGraph();
    ASSERT_EQ(graph.NodesAvailables().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Point& node = *graph.NodesAvailables()[static_cast<std::size_t>(i)];
        EXPECT_EQ(node.GridY, static_cast<float>(i));
        EXPECT_EQ(node.Position.x, static_cast<float>(i * 2));
        EXPECT_TRUE(graph.GetNeighbors(i).empty());
    }
    graph.UpdateStartPoint({3.1f, 0.0f, 0.0f});
    EXPECT_EQ(graph.StartPoint(), graph.NodesAvailables()[2]);
    graph.UpdateStartPoint({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(graph.StartPoint(), graph.NodesAvailables()[1]) << "a tie keeps the earlier node";
    EXPECT_TRUE(graph.IsInsideRectangle({50, 0, 50}, {0, 0}));

    graph.Edges = {{0, 1}, {1, 0}, {1, 2}};
    graph.GenerateGraph();
    EXPECT_EQ(graph.GetNeighbors(1),
              (std::vector<Point*>{graph.NodesAvailables()[0], graph.NodesAvailables()[2]}));
}

}  // namespace walk_graph_views_tests
}  // namespace fd::test

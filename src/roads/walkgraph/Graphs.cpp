/*
 * Gives walking characters two kinds of graph behind one interface. The grid graph holds no nodes:
 * it looks up its sector's graph in the graph service on each call and keeps for itself a start
 * point, a round of random draws and four corners. The way-point graph owns its nodes, which
 * GenerateGraph builds and links before the queries have anything to answer with. Both hand out
 * pointers into a node list, so a start point or target lasts as long as the graph it came from.
 * Random targets are drawn as indexes into the available nodes, which ties the drawer's range to
 * that list's length.
 */
#include "roads/walkgraph/Graphs.h"

#include <algorithm>
#include <limits>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/views/map/ICityMapView.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "roads/walkgraph/IGraphService.h"

namespace fd {

using engine::Vector2Int;
using engine::Vector3;

bool IsInsideRotatedRectangle(const std::vector<Vector3>& corners, const Vector3& position) {
    const std::size_t count = corners.size();
    // The modulo below joins the last corner to the first, so the corners must run round the
    // outline in order. With no corners the loop does not run and the answer is true.
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& from = corners[i];
        const Vector3 side = corners[(i + 1) % count] - from;
        const Vector3 across = Vector3::Cross(side, Vector3::Up());
        const float length = across.Magnitude();
        if (length < 1e-5f) {
            continue;
        }
        // For corners (0,0,0), (4,0,0), (4,0,2), (0,0,2) the first side gives the axis (0,0,1) and
        // the range 0 to 2, so a point with z = 3 is rejected here. The axis is horizontal, so a
        // point's height plays no part.
        const Vector3 axis = across / length;
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        for (const Vector3& corner : corners) {
            const float projection = Vector3::Dot(corner - from, axis);
            low = std::min(low, projection);
            high = std::max(high, projection);
        }
        const float point = Vector3::Dot(position - from, axis);
        // A point exactly on the border counts as inside.
        if (point < low || point > high) {
            return false;
        }
    }
    return true;
}

// --- Drawer ---

int GraphTargetDrawer::Draw(int count) {
    if (!m_drawer.has_value()) {
        Reset(count);
    }
    int index = m_drawer->GetUniqueRandom(true);
    // A drawer filled for a longer list can give an index past the end of a shorter one. Filled
    // for 10 with 6 nodes left, a draw of 8 refills it for 6 and draws again, which also starts a
    // new round.
    if (index >= count) {
        Reset(count);
        index = m_drawer->GetUniqueRandom(true);
    }
    return index;
}

void GraphTargetDrawer::Reset(int count) {
    m_drawer.emplace(0, std::max(count, 0));
}

// --- Grid graph ---

GridGraph::GridGraph(const GridGraph& other)
    : engine::CloneableComponent<GridGraph>(other), IGraph(), m_sectors(other.m_sectors) {}

void GridGraph::Inject(ioc::Injector& in) {
    in(jGameManager)(jGraphService)(jGridBlockerService);
    // The pointer input is optional: where none is bound the field stays null and
    // IsInsideRectangle answers false.
    in.IfBound(jPointerInput);
}

// The sector is read anew on each call, so a change made through Sectors() switches the graph at
// once, while the start point and the draw round still belong to the earlier one.
BusinessSectorsTypes GridGraph::Sector() const {
    return m_sectors.empty() ? BusinessSectorsTypes::Unsupported : m_sectors.front();
}

WalkGraph* GridGraph::Graph() const {
    return jGraphService != nullptr ? &jGraphService->Graph(Sector()) : nullptr;
}

// For a map 30 cells wide and 20 high this gives 30 and Width() gives 20. Without a service both
// are 0, so IsCellInside rejects whatever cell it is given.
int GridGraph::Height() const {
    return jGraphService != nullptr ? jGraphService->GetMapSize(Sector()).x : 0;
}

int GridGraph::Width() const {
    return jGraphService != nullptr ? jGraphService->GetMapSize(Sector()).y : 0;
}

std::vector<Point*> GridGraph::NodesAvailables() {
    WalkGraph* graph = Graph();
    return graph != nullptr ? graph->NodesAvailables : std::vector<Point*>{};
}

void GridGraph::UpdateNeighbors() {
    if (jGraphService != nullptr) {
        jGraphService->UpdateNeighbors(Sector());
    }
}

std::vector<Point*> GridGraph::GetNeighbors(int nodeId) {
    return jGraphService != nullptr ? jGraphService->GetNeighbors(Sector(), nodeId) : std::vector<Point*>{};
}

void GridGraph::InitRangeUnique() {
    m_drawer.Reset(static_cast<int>(NodesAvailables().size()));
}

void GridGraph::UpdateNodesAvailables() {
    if (jGraphService != nullptr) {
        jGraphService->UpdateNodesAvailables(Sector());
    }
    // The drawer holds indexes into the list just rebuilt, so its round restarts, and it must do
    // so after the update because it reads the new length.
    InitRangeUnique();
}

Point* GridGraph::GetRandomTarget() {
    // One copy of the list serves both the count and the lookup, so the drawn index fits it.
    const std::vector<Point*> available = NodesAvailables();
    const int index = m_drawer.Draw(static_cast<int>(available.size()));
    return index < 0 ? nullptr : available[static_cast<std::size_t>(index)];
}

void GridGraph::UpdateStartPoint(const Vector3& origin) {
    WalkGraph* graph = Graph();
    if (graph == nullptr || graph->Nodes.empty()) {
        m_startPoint = nullptr;
        return;
    }
    // The first node is the opening candidate whatever its state, so a graph with nodes gets a
    // start point. A later node must be Empty and strictly nearer; on a tie the earlier one stays.
    Point* best = &graph->Nodes.front();
    float bestDistance = (best->Position - origin).Magnitude();
    for (Point& node : graph->Nodes) {
        const float distance = (node.Position - origin).Magnitude();
        if (node.State == CellState::Empty && distance < bestDistance) {
            best = &node;
            bestDistance = distance;
        }
    }
    m_startPoint = best;
}

void GridGraph::InitRectangleAreaPoints() {
    WalkGraph* graph = Graph();
    const int height = Height();
    const int width = Width();
    const auto at = [graph](int x, int y) {
        const Point* node = graph != nullptr ? graph->NodeAt({x, y}) : nullptr;
        return node != nullptr ? node->Position : Vector3{};
    };
    // For a 30 by 20 map these are the cells (0,0), (0,19), (29,0) and (29,19); one without a node
    // gives the zero vector. The order does not run round the outline, as IsInsideRotatedRectangle
    // would need.
    m_corners = {at(0, 0), at(0, width - 1), at(height - 1, 0), at(height - 1, width - 1)};
}

bool GridGraph::IsInsideRectangle(const Vector3& /*position*/, Vector2Int gridOffset) {
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr || jPointerInput == nullptr || jGameManager == nullptr) {
        return false;
    }
    input::RaycastHit hit;
    // The ray is tested against the Ground layer alone, so objects standing on the map do not hide
    // the cell beneath them.
    if (!input::Physics::Raycast(camera->ScreenPointToRay(jPointerInput->MousePosition()), hit,
                                 std::numeric_limits<float>::max(), input::LayerMask::GetMask({"Ground"}))) {
        return false;
    }
    const ICityMapView* view = jGameManager->GetCityMapView(Sector());
    if (view == nullptr) {
        return false;
    }
    const Vector2F cell = view->ConvertToGridPosOnMap(hit.point);
    // The casts drop the fraction: a hit at (7.9, 3.2) with the offset (2, 1) tests the cell (5,
    // 2).
    return IsCellInside(Vector2Int{static_cast<int>(cell.X), static_cast<int>(cell.Y)} - gridOffset);
}

// A rejected cell leaves the start point as it was; an accepted one replaces it.
bool GridGraph::IsCellInside(Vector2Int cell) {
    // Height() is the map's width and Width() its height: x runs along the width.
    if (cell.x < 0 || cell.y < 0 || cell.x >= Height() || cell.y >= Width()) {
        return false;
    }
    WalkGraph* graph = Graph();
    const Point* node = graph != nullptr ? graph->NodeAt(cell) : nullptr;
    if (node == nullptr || node->State != CellState::Empty) {
        return false;
    }
    if (jGridBlockerService != nullptr &&
        jGridBlockerService->IsBlocked(Id<IBusinessSector>(static_cast<int>(Sector())), cell)) {
        return false;
    }
    // The start point is taken from the available list as last updated, so it stays null when that
    // list lacks the accepted cell.
    m_startPoint = nullptr;
    for (Point* available : NodesAvailables()) {
        if (static_cast<int>(available->GridX) == cell.x && static_cast<int>(available->GridY) == cell.y) {
            m_startPoint = available;
            break;
        }
    }
    return true;
}

// --- Way-point graph ---

CustomGraph::CustomGraph(const CustomGraph& other)
    : engine::CloneableComponent<CustomGraph>(other),
      IGraph(),
      Edges(other.Edges),
      m_sectors(other.m_sectors) {}

void CustomGraph::GenerateGraph() {
    // This destroys the old nodes, so a start point or target taken from them must be chosen again
    // afterwards.
    m_graph = WalkGraph{};
    for (std::size_t index = 0; index < WayPoints.size(); ++index) {
        Point node;
        node.Id = 0;
        // A null way point still gets a node, at the zero vector, so that node indexes match the
        // list positions the edges refer to.
        node.Position = WayPoints[index] != nullptr ? WayPoints[index]->Position() : Vector3{};
        node.GridX = 0.0f;
        node.GridY = static_cast<float>(index);
        node.State = CellState::Empty;
        m_graph.Nodes.push_back(std::move(node));
    }
    m_graph.Edges = Edges;
    // Linking resolves the edges' ids to node addresses, so both the nodes and the edges must be
    // in place by now.
    UpdateNeighbors();
    UpdateNodesAvailables();
}

void CustomGraph::UpdateNeighbors() {
    UpdateWalkNeighbors(m_graph);
}

std::vector<Point*> CustomGraph::GetNeighbors(int nodeId) {
    // The id is the way point's place in the list, not the node's Id field, which is 0 throughout
    // this graph.
    if (nodeId < 0 || static_cast<std::size_t>(nodeId) >= m_graph.Nodes.size()) {
        return {};
    }
    const WalkNeighbors neighbors = m_graph.Neighbors(m_graph.Nodes[static_cast<std::size_t>(nodeId)]);
    return {neighbors.begin(), neighbors.end()};
}

void CustomGraph::UpdateNodesAvailables() {
    m_available.clear();
    for (Point& node : m_graph.Nodes) {
        m_available.push_back(&node);
    }
}

// Starts a new draw round. UpdateNodesAvailables does not do this here, unlike in the grid graph.
void CustomGraph::InitRangeUnique() {
    m_drawer.Reset(static_cast<int>(m_available.size()));
}

Point* CustomGraph::GetRandomTarget() {
    const int index = m_drawer.Draw(static_cast<int>(m_available.size()));
    return index < 0 ? nullptr : m_available[static_cast<std::size_t>(index)];
}

void CustomGraph::UpdateStartPoint(const Vector3& origin) {
    // Stays null when there are no nodes; otherwise the nearest is taken without regard to its
    // state.
    m_startPoint = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Point& node : m_graph.Nodes) {
        const float distance = (node.Position - origin).Magnitude();
        if (distance < bestDistance) {
            m_startPoint = &node;
            bestDistance = distance;
        }
    }
}

bool CustomGraph::IsInsideRectangle(const Vector3& position, Vector2Int /*gridOffset*/) {
    return IsInsideRotatedRectangle(m_corners, position);
}

}  // namespace fd

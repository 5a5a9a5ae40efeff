/*
 * Drives a car along a path of cells, one waypoint at a time. SetDestination takes or finds the
 * path and aims at its first cell; Update then asks the controller to move towards the waypoint
 * and, once there, aims at the next or ends the run. Paths and targets are in navigation map cells
 * while the view keeps a sector cell, so cells are converted wherever the two meet.
 */
#include "roads/traffic/MapCharacterNavigator.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/MapCarView.h"

namespace fd {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// The path, the traffic service and the looked-up components are not copied, so a clone does not
// drive its source's route.
MapCharacterNavigator::MapCharacterNavigator(const MapCharacterNavigator& other)
    : engine::CloneableComponent<MapCharacterNavigator>(other),
      ICharacterNavigator(),
      _movementSpeed(other._movementSpeed),
      _stoppingDistance(other._stoppingDistance),
      _roadOffset(other._roadOffset),
      offset(other.offset) {}

Vector2Int MapCharacterNavigator::GridToMap(Vector2Int cell) const {
    const std::shared_ptr<AStarNavigationMap> map =
        m_traffic != nullptr ? m_traffic->NavigationMap() : nullptr;
    // With a map offset of (10, 0) and an origin of (8, -2), sector cell (3, 4) is map cell (5,
    // 6); MapToGrid undoes this.
    return cell + m_mapOffset - (map != nullptr ? map->Origin() : Vector2Int{0, 0});
}

Vector2Int MapCharacterNavigator::MapToGrid(Vector2Int mapCell) const {
    const std::shared_ptr<AStarNavigationMap> map =
        m_traffic != nullptr ? m_traffic->NavigationMap() : nullptr;
    return mapCell + (map != nullptr ? map->Origin() : Vector2Int{0, 0}) - m_mapOffset;
}

Vector3 MapCharacterNavigator::WorldPositionOf(Vector2Int sectorCell) const {
    if (m_traffic == nullptr) {
        return offset + m_directionOffset;
    }
    return m_traffic->TransformCoordToPositionOnMap(sectorCell + m_mapOffset) + offset + m_directionOffset;
}

Vector2Int MapCharacterNavigator::SectorCellOf(const Vector3& position) const {
    if (m_traffic == nullptr) {
        return {0, 0};
    }
    // Takes off the offsets WorldPositionOf adds, so driving beside the middle of the road does
    // not shift the cell.
    return m_traffic->TransformPositionOnMapToCoord(position - (offset + m_directionOffset)) - m_mapOffset;
}

MapCarView* MapCharacterNavigator::View() {
    if (_view == nullptr && HasGameObject()) {
        _view = GetComponent<MapCarView>();
    }
    return _view;
}

ICharacterController* MapCharacterNavigator::Controller() {
    if (m_controller == nullptr && HasGameObject()) {
        m_controller = GetComponent<ICharacterController>();
    }
    return m_controller;
}

void MapCharacterNavigator::MoveController(Vector2 delta) {
    if (ICharacterController* controller = Controller()) {
        controller->Move(delta);
    }
}

void MapCharacterNavigator::SetDestination(Vector2Int target, const std::vector<Vector2Int>* path) {
    MapCarView* view = View();
    const std::shared_ptr<AStarNavigationMap> map =
        m_traffic != nullptr ? m_traffic->NavigationMap() : nullptr;
    if (view == nullptr || map == nullptr) {
        m_running = false;
        m_onNoPath.Dispatch(this);
        Stop();
        return;
    }
    // Puts the car on its cell once; with the flag clear it drives on from where it stands.
    if (m_needsToSetPosition) {
        GetTransform().SetPosition(WorldPositionOf(view->CityGridPosition()));
        m_needsToSetPosition = false;
    }
    // A given path is copied and used without a search. The target is already a map cell, so only
    // the car's own cell is converted.
    m_path = path != nullptr ? *path : map->FindPath(GridToMap(view->CityGridPosition()), target);
    if (m_path.empty()) {
        m_running = false;
        m_onNoPath.Dispatch(this);
        return;
    }
    m_destination = target;
    m_index = 0;
    m_lastPosition = GetTransform().Position();
    SetNextTarget(m_path.front());
    m_running = true;
    m_onStarted.Dispatch(this);
}

void MapCharacterNavigator::SetNextTarget(Vector2Int mapCell) {
    // Needs the previous cell, so it comes before m_nextCell is replaced.
    m_direction = mapCell - m_nextCell;
    m_nextCell = mapCell;
    m_nextPosition = WorldPositionOf(MapToGrid(mapCell));
}

void MapCharacterNavigator::Stop() {
    m_running = false;
    m_onEnded.Dispatch(this);
}

void MapCharacterNavigator::Start() {
    Controller();
}

void MapCharacterNavigator::Update() {
    if (!m_running) {
        // The zero move lets the controller bring the animator's speed down to 0 while the car
        // stands.
        MoveController({0.0f, 0.0f});
        return;
    }
    const Vector3 position = GetTransform().Position();
    const float dx = m_nextPosition.x - position.x;
    const float dz = m_nextPosition.z - position.z;
    // Squared ground distance, height left out: a stopping distance of 0.1 compares against 0.01.
    if (dx * dx + dz * dz > _stoppingDistance * _stoppingDistance) {
        const Vector3 toTarget = m_nextPosition - position;
        const float length = toTarget.Magnitude();
        m_forward = length < 1e-5f ? Vector3::Zero() : toTarget / length;
        m_right = Vector3::Cross(Vector3::Up(), m_forward);
        // The side offset follows the heading: driving along +z with _roadOffset 0.2 gives (0.2,
        // 0, 0). The current waypoint keeps the offset it was made with.
        m_directionOffset = m_right * _roadOffset;
        MoveController({m_forward.x * _movementSpeed, m_forward.z * _movementSpeed});
        if (MapCarView* view = View()) {
            view->CityGridPosition(SectorCellOf(GetTransform().Position()));
        }
        return;
    }
    ++m_index;
    if (m_index < m_path.size()) {
        m_lastPosition = m_nextPosition;
        SetNextTarget(m_path[m_index]);
        m_onStep.Dispatch(this);
    } else {
        m_onStep.Dispatch(this);
        if (MapCarView* view = View()) {
            view->CityGridPosition(MapToGrid(m_nextCell));
        }
        // Cleared before the signal, so a listener that sets a new destination from it leaves the
        // car running.
        m_running = false;
        m_onEnded.Dispatch(this);
    }
    MoveController({0.0f, 0.0f});
}

}  // namespace fd

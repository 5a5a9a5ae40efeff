#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "roads/traffic/CharacterNavigation.h"

namespace fd {

class MapCarView;

// Follows a path of navigation map cells waypoint by waypoint: each frame it steers the object's
// controller towards the next waypoint (on the right lane) until it lies within the stopping
// distance, then takes the next one. Main thread only.
class MapCharacterNavigator final : public engine::CloneableComponent<MapCharacterNavigator>,
                                    public ICharacterNavigator {
public:
    MapCharacterNavigator() = default;
    MapCharacterNavigator(const MapCharacterNavigator& other);

    // The car it moves (found on its object when not set).
    MapCarView* _view = nullptr;
    // The speed the character moves towards its target.
    float _movementSpeed = 1.0f;
    // Distance from the target the agent can stop: a waypoint counts as reached at this distance
    // or nearer.
    float _stoppingDistance = 0.0f;
    // Distance on the right lane from the center.
    float _roadOffset = 0.5f;
    // Offset from the grid position.
    engine::Vector3 offset{0.0f, 1.0f, 0.0f};

    bool IsRunning() const override { return m_running; }
    engine::Vector3 Forward() const override { return m_forward; }
    engine::Vector3 Right() const override { return m_right; }
    engine::Vector2Int Destination() const override { return m_destination; }
    NavigatorSignal& OnStarted() override { return m_onStarted; }
    NavigatorSignal& OnStep() override { return m_onStep; }
    NavigatorSignal& OnEnded() override { return m_onEnded; }
    NavigatorSignal& OnNoPath() override { return m_onNoPath; }
    void SetDestination(engine::Vector2Int target, const std::vector<engine::Vector2Int>* path) override;
    void Stop() override;
    void Init(ITrafficNavigation* traffic) override { m_traffic = traffic; }
    engine::Vector2Int GetLastDirection() const override { return m_direction; }
    void SetMapOffset(engine::Vector2Int value) override { m_mapOffset = value; }
    engine::Vector2Int GridToMap(engine::Vector2Int cell) const override;
    engine::Vector2Int MapToGrid(engine::Vector2Int mapCell) const;

    // The world position a car on `sectorCell` stands at (with the current lane offset), and the
    // sector cell of a world position.
    engine::Vector3 WorldPositionOf(engine::Vector2Int sectorCell) const;
    engine::Vector2Int SectorCellOf(const engine::Vector3& position) const;

    // The path being driven (map cells) and the index of the next waypoint.
    const std::vector<engine::Vector2Int>& Path() const { return m_path; }
    std::size_t PathIndex() const { return m_index; }
    engine::Vector2Int NextTargetCell() const { return m_nextCell; }
    engine::Vector3 NextTargetPosition() const { return m_nextPosition; }

protected:
    void OnEnable() override { m_needsToSetPosition = true; }
    void OnDisable() override { m_running = false; }
    void Start() override;
    void Update() override;

private:
    void SetNextTarget(engine::Vector2Int mapCell);
    MapCarView* View();
    ICharacterController* Controller();
    void MoveController(engine::Vector2 delta);

    ITrafficNavigation* m_traffic = nullptr;
    ICharacterController* m_controller = nullptr;
    engine::Vector2Int m_mapOffset;
    bool m_running = false;
    engine::Vector2Int m_destination;
    std::vector<engine::Vector2Int> m_path;
    std::size_t m_index = 0;
    engine::Vector3 m_lastPosition;
    engine::Vector2Int m_nextCell;
    engine::Vector2Int m_direction;
    engine::Vector3 m_nextPosition;
    bool m_needsToSetPosition = true;
    engine::Vector3 m_directionOffset;
    engine::Vector3 m_forward;
    engine::Vector3 m_right;
    NavigatorSignal m_onStarted;
    NavigatorSignal m_onStep;
    NavigatorSignal m_onEnded;
    NavigatorSignal m_onNoPath;
};

}  // namespace fd

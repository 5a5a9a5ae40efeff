#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class RoadIsland;
class TrafficService;

// What a car is: its server id (also its character id), its look and the sector it drives in.
struct MapCarModel {
    int Id = 0;
    int ArtId = 0;
    BusinessSectorsTypes SectorId = BusinessSectorsTypes::Unsupported;
};

// The states of a car: it finds a destination, drives there cell by cell, idles a moment and finds
// the next; a car stopped behind another is blocked until its destination is found anew.
enum class CarState { FindDestination, Drive, Idle, Blocked };

// A car on the roads: the component of a pooled car object. It drives by itself on the traffic's
// navigation map from one corner of its island to another. Positions are city cells (floats while
// between cells). Main thread only.
class MapCarView final : public engine::Component {
public:
    // Cells per second.
    static constexpr float kSpeed = 2.0f;
    // A waypoint counts as reached within this many cells: above half of one frame's step at 30
    // frames per second, so a car never steps past a waypoint it cannot reach exactly.
    static constexpr float kStoppingDistance = 0.05f;
    // Seconds a car idles at its destination.
    static constexpr float kIdleSeconds = 1.0f;

    MapCarView() = default;

    void Setup(TrafficService& traffic, MapCarModel model);
    // Forgets the service and the path (the view goes back to its pool).
    void Release();

    const MapCarModel& Model() const { return m_model; }
    int CharacterId() const { return m_model.Id; }

    // The sector map's origin in city cells, set when the car is put on a cell.
    engine::Vector2Int Offset() const { return m_offset; }
    void Offset(engine::Vector2Int value) { m_offset = value; }
    // A sector cell as a navigation map cell (city cell minus the map's origin).
    engine::Vector2Int GridToMap(engine::Vector2Int sectorCell) const;

    // The car's cell in its sector map, and its exact position there.
    engine::Vector2Int CityGridPosition() const { return m_cell; }
    Vector2F Position() const { return m_position; }
    void PlaceAt(engine::Vector2Int sectorCell);

    std::shared_ptr<const RoadIsland> Island() const { return m_island; }
    void Island(std::shared_ptr<const RoadIsland> value) { m_island = std::move(value); }

    float Alpha() const { return m_alpha; }
    void Alpha(float value) { m_alpha = value; }
    // Fades to `target` over `seconds` of frame time.
    void FadeTo(float target, float seconds);

    CarState State() const { return m_state; }
    // The cells still to drive (sector cells), the next one first.
    const std::vector<engine::Vector2Int>& Path() const { return m_path; }
    // The destination reached last (sector cells); none before the first.
    bool DestinationReached() const { return m_destinationReached; }

protected:
    void Update() override;

private:
    void FindDestination();
    void Drive(float delta);
    void MoveView();

    TrafficService* m_traffic = nullptr;
    MapCarModel m_model;
    engine::Vector2Int m_offset;
    engine::Vector2Int m_cell;
    Vector2F m_position;
    std::shared_ptr<const RoadIsland> m_island;
    CarState m_state = CarState::FindDestination;
    std::vector<engine::Vector2Int> m_path;
    bool m_destinationReached = false;
    float m_idleLeft = 0.0f;
    float m_alpha = 1.0f;
    float m_fadeTarget = 1.0f;
    float m_fadeSpeed = 0.0f;
};

}  // namespace fd

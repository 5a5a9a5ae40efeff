#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"

namespace fd {

class AStarNavigationMap;
class ICharacterNavigator;
class MapCarView;
class MapCharacterTrigger;
namespace input {
class Collider;
}

// What cars ask of the traffic: the navigation map they search now, the corners of their island,
// and the conversions between city cells and world positions (through the Town's map view).
class ITrafficNavigation {
public:
    ITrafficNavigation() = default;
    ITrafficNavigation(const ITrafficNavigation&) = delete;
    ITrafficNavigation& operator=(const ITrafficNavigation&) = delete;
    virtual ~ITrafficNavigation() = default;

    // Null before the first rebuild.
    virtual std::shared_ptr<AStarNavigationMap> NavigationMap() const = 0;
    // A corner of the car's island, in navigation map cells; false with (0, 0) when there is none.
    virtual bool GetRandomTarget(const MapCarView& view, engine::Vector2Int& cell) const = 0;
    virtual engine::Vector3 TransformCoordToPositionOnMap(engine::Vector2Int cell) const = 0;
    virtual engine::Vector2Int TransformPositionOnMapToCoord(const engine::Vector3& position) const = 0;
    // A car's trigger touches, or stops touching, another car's collider (the overlap groups).
    virtual void AddCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) = 0;
    virtual void RemoveCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) = 0;
};

// A notice of a navigator, with the navigator.
class NavigatorSignal : public signals::Signal<ICharacterNavigator*> {};

// What drives a character along a path of navigation map cells.
class ICharacterNavigator {
public:
    ICharacterNavigator() = default;
    ICharacterNavigator(const ICharacterNavigator&) = delete;
    ICharacterNavigator& operator=(const ICharacterNavigator&) = delete;
    virtual ~ICharacterNavigator() = default;

    // It has a target.
    virtual bool IsRunning() const = 0;
    // The world direction it steers in, and the right of it.
    virtual engine::Vector3 Forward() const = 0;
    virtual engine::Vector3 Right() const = 0;
    // The target, in navigation map cells.
    virtual engine::Vector2Int Destination() const = 0;
    virtual NavigatorSignal& OnStarted() = 0;
    virtual NavigatorSignal& OnStep() = 0;
    virtual NavigatorSignal& OnEnded() = 0;
    virtual NavigatorSignal& OnNoPath() = 0;
    // Drives to `target` along `path` (map cells), or along the navigation map's path when null.
    virtual void SetDestination(engine::Vector2Int target, const std::vector<engine::Vector2Int>* path) = 0;
    // Drops the target; always reports the end.
    virtual void Stop() = 0;
    virtual void Init(ITrafficNavigation* traffic) = 0;
    // The step between the last two waypoints.
    virtual engine::Vector2Int GetLastDirection() const = 0;
    // The car's sector offset in city cells.
    virtual void SetMapOffset(engine::Vector2Int offset) = 0;
    // A sector cell as a navigation map cell.
    virtual engine::Vector2Int GridToMap(engine::Vector2Int cell) const = 0;
};

// What moves a character's object and turns its picture.
class ICharacterController {
public:
    ICharacterController() = default;
    ICharacterController(const ICharacterController&) = delete;
    ICharacterController& operator=(const ICharacterController&) = delete;
    virtual ~ICharacterController() = default;

    // The smoothed direction of movement.
    virtual engine::Vector2 MovementDirection() const = 0;
    // -1 when heading right (or straight up or down), 1 when heading left.
    virtual float DirectionOffsetValue() const = 0;
    // Moves by `delta` (world x, z) per second of frame time.
    virtual void Move(engine::Vector2 delta) = 0;
    virtual engine::Vector2Int GetAnimatorDirection() const = 0;
};

}  // namespace fd

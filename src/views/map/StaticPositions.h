#pragma once

#include <memory>

#include "platform/engine/Vector3.h"
#include "views/mapobjects/IStaticPosition.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd {

// Points in the world for things that are not scene objects: what the camera follows while a
// building is moved, where a placed building lands, a spot the tutorial points at. Main thread only.

// A fixed point, moved only by SetPosition.
class StaticPosition final : public IStaticPosition {
public:
    explicit StaticPosition(engine::Vector3 position) : _position(position) {}

    engine::Vector3 GetPosition() override { return _position; }
    void SetPosition(engine::Vector3 position) { _position = position; }

private:
    engine::Vector3 _position;
};

// A point that slides towards its target by linear interpolation: each Update(dt) covers the share
// `smoothness` x dt (clamped to 0..1) of the way that is left, so smoothness x dt >= 1 arrives at
// once and dt 0 stays put. SetPosition moves only the target; the point follows at the next Update.
class InterpolatedStaticPosition final : public IStaticPosition {
public:
    InterpolatedStaticPosition(float smoothness, engine::Vector3 position)
        : _position(position), _target(position), _smoothness(smoothness) {}

    engine::Vector3 GetPosition() override { return _position; }
    void SetPosition(engine::Vector3 nextPosition) { _target = nextPosition; }
    void Update(float dt);
    // The target as a point of its own: the same object on every call, set to the present target
    // by each call (a holder sees a later target only when it asks again).
    std::shared_ptr<StaticPosition> TargetAsStaticPosition();

private:
    engine::Vector3 _position;
    engine::Vector3 _target;
    float _smoothness;
    std::shared_ptr<StaticPosition> _cachedStaticPosition;
};

// A point that slides towards its target by critically damped smoothing, carrying its velocity
// from one Update to the next. Update(dt) smooths over `smoothness` x dt seconds (the factor times
// the step the owner passes, not the factor alone) with no speed limit, stepping by the frame time
// of `frames`. A step of no time moves nothing and keeps the velocity: with dt <= 0, or a frame of
// no time, the point stays where it is. A smoothing time of 0 with time passing (smoothness <= 0)
// puts the point on its target at once. The frames must outlive the position.
class SmoothDampStaticPosition final : public IStaticPosition {
public:
    SmoothDampStaticPosition(float smoothness, engine::Vector3 position, const engine::IFrameHooks& frames)
        : _position(position), _target(position), _smoothness(smoothness), _frames(&frames) {}

    engine::Vector3 GetPosition() override { return _position; }
    void SetPosition(engine::Vector3 nextPosition) { _target = nextPosition; }
    void Update(float dt);
    // As InterpolatedStaticPosition::TargetAsStaticPosition.
    std::shared_ptr<StaticPosition> TargetAsStaticPosition();

    engine::Vector3 Velocity() const { return _velocity; }

private:
    engine::Vector3 _position;
    engine::Vector3 _target;
    float _smoothness;
    engine::Vector3 _velocity;
    std::shared_ptr<StaticPosition> _cachedStaticPosition;
    const engine::IFrameHooks* _frames;  // not owned
};

// Another position moved by a fixed offset, read anew on every call. The wrapped position must
// outlive this one.
class PositionWithOffset final : public IStaticPosition {
public:
    PositionWithOffset(IStaticPosition& staticPosition, engine::Vector3 offset)
        : _staticPosition(&staticPosition), _offset(offset) {}

    engine::Vector3 GetPosition() override { return _staticPosition->GetPosition() + _offset; }

private:
    IStaticPosition* _staticPosition;  // not owned
    engine::Vector3 _offset;
};

}  // namespace fd

#include "views/map/StaticPositions.h"

#include <algorithm>

#include "platform/engine/FrameTime.h"

namespace fd {

namespace {

std::shared_ptr<StaticPosition> TargetPoint(std::shared_ptr<StaticPosition>& cached, engine::Vector3 target) {
    if (cached == nullptr) {
        cached = std::make_shared<StaticPosition>(target);
    } else {
        cached->SetPosition(target);
    }
    return cached;
}

}  // namespace

void InterpolatedStaticPosition::Update(float dt) {
    const float t = std::clamp(_smoothness * dt, 0.0f, 1.0f);
    _position = _position + (_target - _position) * t;
}

std::shared_ptr<StaticPosition> InterpolatedStaticPosition::TargetAsStaticPosition() {
    return TargetPoint(_cachedStaticPosition, _target);
}

void SmoothDampStaticPosition::Update(float dt) {
    const float step = _frames->Time().deltaTime;
    // No time passed: the spring's rate 2 / smoothTime would be infinite and every value NaN.
    if (!(dt > 0.0f) || !(step > 0.0f)) {
        return;
    }
    const float smoothTime = _smoothness * dt;
    if (!(smoothTime > 0.0f)) {
        _position = _target;
        _velocity = {};
        return;
    }
    // The critically damped spring, its exponential decay approximated by a polynomial that is
    // exact enough for any step.
    const float omega = 2.0f / smoothTime;
    const float x = omega * step;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vector3 change = _position - _target;
    const engine::Vector3 temp = (_velocity + change * omega) * step;
    _velocity = (_velocity - temp * omega) * decay;
    engine::Vector3 next = _target + (change + temp) * decay;
    // Never past the target.
    if (engine::Vector3::Dot(_target - _position, next - _target) > 0.0f) {
        next = _target;
        _velocity = {};
    }
    _position = next;
}

std::shared_ptr<StaticPosition> SmoothDampStaticPosition::TargetAsStaticPosition() {
    return TargetPoint(_cachedStaticPosition, _target);
}

}  // namespace fd

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace fd::engine {

// A physics body in 3D, headless: there is no simulation; the game reads and writes its flags and
// velocity.
class Rigidbody final : public CloneableComponent<Rigidbody> {
public:
    bool IsKinematic = false;
    bool UseGravity = true;
    Vector3 Velocity;
};

// A physics body in 2D, headless like Rigidbody.
class Rigidbody2D final : public CloneableComponent<Rigidbody2D> {
public:
    bool IsKinematic = false;
    float GravityScale = 1.0f;
    Vector2 Velocity;
};

}  // namespace fd::engine

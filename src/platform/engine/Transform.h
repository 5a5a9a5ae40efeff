#pragma once

#include <cstdint>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace fd::engine {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent (the "local" values), and the
// same in world space computed through the chain of parents on each call.
//
// Points map as world = parent(localPosition + localRotation * (localScale * point)). World
// rotation is the product of the rotations up the chain; LossyScale() is the component-wise product
// of the scales, exact unless a rotated parent is scaled unevenly.
class Transform final {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return m_owner; }

    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position) {
        m_localPosition = position;
        ++m_version;
    }
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation) {
        m_localRotation = rotation;
        ++m_version;
    }
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale) {
        m_localScale = scale;
        ++m_version;
    }

    // Counts the writes of the local values (any setter, equal value or not; it wraps). With the
    // parent chain it tells a reader that cached a world value whether it still holds: the same
    // parents with the same versions give the same world values.
    std::uint32_t Version() const { return m_version; }

    Vector3 Position() const;
    // Sets the local position so that the world position becomes `position`.
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    // Sets the local rotation so that the world rotation becomes `rotation`.
    void SetRotation(const Quaternion& rotation);
    Vector3 LossyScale() const;

    // A point in this transform's space, in world space.
    Vector3 TransformPoint(const Vector3& point) const;
    // A world point in this transform's space (a zero scale component maps to 0).
    Vector3 InverseTransformPoint(const Vector3& point) const;

private:
    const Transform* ParentTransform() const;

    GameObject& m_owner;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    std::uint32_t m_version = 0;
};

}  // namespace fd::engine

#pragma once

#include <cstdint>

#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace fd::engine {

class Engine;
class GameObject;

// Position, rotation and scale of a GameObject relative to its parent (the "local" values), and the
// same in world space computed through the chain of parents on each call.
//
// Points map as world = parent(localPosition + localRotation * (localScale * point)). World
// rotation is the product of the rotations up the chain; LossyScale() is the component-wise product
// of the scales, exact unless a rotated parent is scaled unevenly.
//
// A reader that caches world values can watch a transform (Changes()) instead of comparing the
// chain of versions every frame: the watch hears every write that changes a local value of the
// transform or of one of its parents, and every move of either under another parent. Each
// transform counts the watches on it and below it, so a write where nothing below is watched costs
// one comparison, and a notice visits only the branches that hold watches.
class Transform final {
public:
    explicit Transform(GameObject& owner) : m_owner(owner), m_changes(&Transform::CountWatches, this) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return m_owner; }

    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position) {
        const bool notify = m_watchedBelow != 0 && !(position == m_localPosition);
        m_localPosition = position;
        ++m_version;
        if (notify) {
            NotifyChanged();
        }
    }
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation) {
        const bool notify = m_watchedBelow != 0 && !(rotation == m_localRotation);
        m_localRotation = rotation;
        ++m_version;
        if (notify) {
            NotifyChanged();
        }
    }
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale) {
        const bool notify = m_watchedBelow != 0 && !(scale == m_localScale);
        m_localScale = scale;
        ++m_version;
        if (notify) {
            NotifyChanged();
        }
    }

    // Counts the writes of the local values (any setter, equal value or not; it wraps). With the
    // parent chain it tells a reader that cached a world value whether it still holds: the same
    // parents with the same versions give the same world values.
    std::uint32_t Version() const { return m_version; }

    // What a watch of this transform listens to (see the class comment).
    ChangeSource& Changes() { return m_changes; }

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
    friend class Engine;  // moves the counts of watches with the objects it detaches and attaches

    const Transform* ParentTransform() const;
    static void CountWatches(void* transform, int delta);
    // Adds `delta` to the count of watches below of `from` and each of its parents.
    static void AddWatchedBelow(Transform* from, std::int64_t delta);
    // Tells the watches on this transform and below it.
    void NotifyChanged() const;

    GameObject& m_owner;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    std::uint32_t m_version = 0;
    std::uint32_t m_watchedBelow = 0;  // watches on this transform and on those below it
    ChangeSource m_changes;
};

}  // namespace fd::engine

/*
 * Computes world values by recursing up the parents and nothing is cached here, so each call costs
 * one step per ancestor. World setters convert into the parent's space and go through the local
 * setters, which raise the version and send notices. Watch counts travel up the chain, and notices
 * travel down it, guided by those counts.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace fd::engine {
namespace {

// A zero divisor gives 0, so a flattened axis yields no infinity or NaN.
float SafeDivide(float value, float divisor) {
    return divisor != 0.0f ? value / divisor : 0.0f;
}

Vector3 InverseScale(const Vector3& v, const Vector3& scale) {
    return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

}  // namespace

void Transform::CountWatches(void* transform, int delta) {
    AddWatchedBelow(static_cast<Transform*>(transform), delta);
}

// The sum is made in 64 bits so that a negative delta can lower the unsigned count: 3 with -1
// becomes 2.
void Transform::AddWatchedBelow(Transform* from, std::int64_t delta) {
    for (Transform* link = from; link != nullptr;) {
        link->m_watchedBelow =
            static_cast<std::uint32_t>(static_cast<std::int64_t>(link->m_watchedBelow) + delta);
        GameObject* parent = link->m_owner.Parent();
        link = parent != nullptr ? &parent->GetTransform() : nullptr;
    }
}

void Transform::NotifyChanged() const {
    m_changes.NotifyWatches();
    const std::size_t count = m_owner.ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Transform& child = m_owner.GetChild(i).GetTransform();
        // A zero count means that nothing in the child's whole branch is watched, so it is
        // skipped. This relies on every ancestor's count including the watches below it.
        if (child.m_watchedBelow != 0) {
            child.NotifyChanged();
        }
    }
}

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = m_owner.Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    // The parent's rotation stands on the left because the local one applies first; SetRotation
    // cancels it with the inverse on the same side.
    return parent != nullptr ? parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // Scale, then rotate, then move: with local position (1, 0, 0), scale 2 and no rotation, point
    // (3, 0, 0) becomes (7, 0, 0).
    const Vector3 inParent = m_localPosition + m_localRotation * Vector3::Scale(m_localScale, point);
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Transform* parent = ParentTransform();
    // The ancestors are undone first, outermost first, then this transform's own steps in reverse:
    // (7 - 1) / 2 gives back 3.
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    return InverseScale(m_localRotation.Inverse() * (inParent - m_localPosition), m_localScale);
}

}  // namespace fd::engine

#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace fd::engine {
struct Mesh;
}

namespace fd::input {

struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction;  // unit length

    engine::Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Collider;

namespace detail {
struct RunningColliderList;
}

// A component that hears the trigger contacts of the trigger colliders on its object: an enter
// when one of them starts to overlap another running trigger collider, an exit when they stop
// overlapping or the other stops running (see Physics::UpdateTriggerContacts).
class ITriggerListener {
public:
    ITriggerListener() = default;
    ITriggerListener(const ITriggerListener&) = delete;
    ITriggerListener& operator=(const ITriggerListener&) = delete;
    virtual ~ITriggerListener() = default;

    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

struct RaycastHit {
    Collider* collider = nullptr;  // nullptr: nothing was hit
    engine::Vector3 point;
    float distance = 0.0f;
};

// The 32 named layers of scene objects (engine::GameObject::Layer()) and masks of them.
// Process-wide, like the project's layer settings: tests that rename layers call ResetNames.
class LayerMask final {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or invalid layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (0..31); other indexes are refused with a logged error.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
    // 5 "UI".
    static void ResetNames();
};

// A shape of a scene object that rays hit, centred on the object's world position plus `center`
// (rotation and scale are not applied; MeshCollider differs). Only colliders that are active and
// enabled are hit: while running, a collider is listed with the others of its engine and its
// object's layer (it moves to another list when the layer changes), so a cast reads the lists of
// its mask's layers alone, without searching the scene.
class Collider : public engine::Component {
public:
    Collider() = default;
    // A copy (a clone) is listed only once it runs itself.
    Collider(const Collider& other)
        : engine::Component(other), center(other.center), isTrigger(other.isTrigger) {}
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    engine::Vector3 center;
    // A trigger collider takes part in trigger contacts (rays hit it as any collider).
    bool isTrigger = false;

    // The world box around the shape; false for a shape without one (a mesh), which has no
    // trigger contacts.
    virtual bool WorldBounds(engine::Vector3& min, engine::Vector3& max) const;

    // The distance along `ray` at which a sphere of `radius` moving along it first touches this
    // shape, or a negative number when it does not within `maxDistance`. A ray starting inside
    // hits at distance 0.
    virtual float Cast(const Ray& ray, float radius, float maxDistance) const = 0;

protected:
    engine::Vector3 WorldCenter() const;
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged(int previousLayer) override;

private:
    friend class Physics;
    friend struct detail::RunningColliderList;
    // `tellPartners`: the colliders it touched hear an exit (not while it is being destroyed).
    void Unlist(bool tellPartners);

    // The list it is in while it runs, and when it started running (ties of a cast go by it).
    detail::RunningColliderList* m_list = nullptr;
    std::uint64_t m_runOrder = 0;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    float Cast(const Ray& ray, float castRadius, float maxDistance) const override;
    bool WorldBounds(engine::Vector3& min, engine::Vector3& max) const override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<SphereCollider>(*this);
    }
};

// An axis-aligned box. A sphere cast widens the box by the sphere's radius (rounded corners are
// counted as square: slightly generous at the corners, which suits touch targets).
class BoxCollider final : public Collider {
public:
    engine::Vector3 size = engine::Vector3::One();
    float Cast(const Ray& ray, float castRadius, float maxDistance) const override;
    bool WorldBounds(engine::Vector3& min, engine::Vector3& max) const override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }
};

// A triangle mesh that rays hit. Unlike the other colliders it follows the whole transform: each
// vertex of the shared mesh is a point in the object's local space (position, rotation and scale
// apply); `center` is not used. Both faces of a triangle are hit, so a tap does not depend on the
// winding of the mesh. Without a shared mesh, or with an empty one, nothing is hit; triangles with
// an index outside the vertices are left out. A sphere cast is exact: the sphere touches a face, an
// edge or a corner. The mesh is shared (the views of one kind use one cached mesh) and never
// changed through the collider.
class MeshCollider final : public Collider {
public:
    std::shared_ptr<const engine::Mesh> sharedMesh;

    float Cast(const Ray& ray, float castRadius, float maxDistance) const override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<MeshCollider>(*this);
    }
};

// Ray and sphere casts against the running colliders of engine::Engine::Current(). No cast
// allocates, and a cast costs what its mask can hit: the colliders are listed by engine and layer
// as they start and stop running and as their objects change layers.
class Physics final {
public:
    // Fills `hits` with the nearest hits of objects on a layer of `layerMask`, nearest first, at most
    // hits.size(), and returns their number.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask);
    // The nearest hit, or false.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    // RaycastNonAlloc for a sphere of `radius` moving along the ray: every hit up to hits.size(),
    // nearest first (equal distances in the order the colliders started running).
    static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> hits, float maxDistance,
                                  int layerMask);
    // The nearest hit of a sphere of `radius` moving along the ray, or false.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask);

    // Compares the overlaps of the current engine's running trigger colliders (their world boxes)
    // with the last call's, and tells the ITriggerListener components of both objects of each pair
    // that stopped overlapping (exits first), then of each pair that started, in the order the
    // colliders started running. The engine calls it once a frame, after the components' Update,
    // while a trigger collider runs.
    static void UpdateTriggerContacts();
    // The trigger colliders `collider` overlaps now, in the order their contacts began.
    static std::vector<Collider*> TriggerContactsOf(const Collider& collider);
};

}  // namespace fd::input

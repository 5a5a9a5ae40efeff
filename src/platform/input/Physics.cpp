#include "platform/input/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"
#include "platform/signals/Signal.h"

namespace fd::input {

namespace {

std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> initial;
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return names;
}

}  // namespace

namespace detail {

struct EngineColliders;

// The running colliders of one engine on one layer, in the order they started running. A collider
// that stops leaves a hole (null) that keeps its order, so the list stays sorted by order and a
// collider is found in it by a binary search; the holes are closed up, in order, once they are
// half the list.
struct RunningColliderList {
    struct Entry {
        std::uint64_t order = 0;
        Collider* collider = nullptr;
    };

    std::vector<Entry> entries;
    std::size_t holes = 0;
    EngineColliders* owner = nullptr;
    std::size_t index = 0;  // the layer, or kLayerCount for an object on no layer a mask names

    // Where the entry of `order` is, or would go.
    std::vector<Entry>::iterator Find(std::uint64_t order) {
        return std::lower_bound(
            entries.begin(), entries.end(), order,
            [](const Entry& entry, std::uint64_t wanted) { return entry.order < wanted; });
    }
    void Insert(Collider& collider);
    void Remove(const Collider& collider);
};

// The lists of one engine, one a layer, and which layers' lists have entries.
struct EngineColliders {
    const engine::Engine* engine = nullptr;
    std::array<RunningColliderList, LayerMask::kLayerCount + 1> layers;
    std::uint32_t filled = 0;
    std::size_t listed = 0;
};

}  // namespace detail

namespace {

using detail::EngineColliders;
using detail::RunningColliderList;

// The lists of every engine that has a running collider.
std::map<const engine::Engine*, EngineColliders>& RunningColliders() {
    static std::map<const engine::Engine*, EngineColliders> colliders;
    return colliders;
}

EngineColliders& CollidersOf(const engine::Engine* engine) {
    const auto [found, added] = RunningColliders().try_emplace(engine);
    EngineColliders& colliders = found->second;
    if (added) {
        colliders.engine = engine;
        for (std::size_t i = 0; i < colliders.layers.size(); ++i) {
            colliders.layers[i].owner = &colliders;
            colliders.layers[i].index = i;
        }
    }
    return colliders;
}

std::size_t ListIndex(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount ? static_cast<std::size_t>(layer)
                                                        : static_cast<std::size_t>(LayerMask::kLayerCount);
}

std::uint32_t LayerBit(std::size_t index) {
    return index < static_cast<std::size_t>(LayerMask::kLayerCount) ? std::uint32_t{1} << index : 0;
}

// Orders of colliders that start running, never used twice in a process.
std::uint64_t NextRunOrder() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

namespace detail {

void RunningColliderList::Insert(Collider& collider) {
    entries.insert(Find(collider.m_runOrder), Entry{collider.m_runOrder, &collider});
    owner->filled |= LayerBit(index);
    ++owner->listed;
    collider.m_list = this;
}

// Out of the list: the others keep their order. The engine's lists go once none is left.
void RunningColliderList::Remove(const Collider& collider) {
    const auto at = Find(collider.m_runOrder);
    if (at == entries.end() || at->collider != &collider) {
        return;
    }
    at->collider = nullptr;
    ++holes;
    while (!entries.empty() && entries.back().collider == nullptr) {
        entries.pop_back();
        --holes;
    }
    if (holes * 2 > entries.size()) {
        std::erase_if(entries, [](const Entry& entry) { return entry.collider == nullptr; });
        holes = 0;
    }
    if (entries.empty()) {
        owner->filled &= ~LayerBit(index);
    }
    if (--owner->listed == 0) {
        RunningColliders().erase(owner->engine);
    }
}

}  // namespace detail

namespace {

// Two trigger colliders that overlapped at the last contact update, in running order.
struct TriggerContact {
    Collider* a = nullptr;
    Collider* b = nullptr;
    friend bool operator==(const TriggerContact&, const TriggerContact&) = default;
};

std::vector<TriggerContact>& Contacts() {
    static std::vector<TriggerContact> contacts;
    return contacts;
}

std::vector<TriggerContact>& NewContacts() {
    static std::vector<TriggerContact> contacts;
    return contacts;
}

struct TriggerBoxStorage {
    Collider* collider;
    engine::Vector3 min;
    engine::Vector3 max;
};

std::vector<TriggerBoxStorage>& TriggerBoxes() {
    static std::vector<TriggerBoxStorage> boxes;
    return boxes;
}

// Per engine: its running trigger colliders, in the order they started running, and the hook that
// updates their contacts each frame (so a frame looks at the triggers alone, not every collider).
struct TriggerWatch {
    std::vector<Collider*> triggers;
    signals::ScopedConnection hook;
};

std::map<const engine::Engine*, TriggerWatch>& TriggerWatches() {
    static std::map<const engine::Engine*, TriggerWatch> watches;
    return watches;
}

void WatchTrigger(engine::Engine* engine, Collider& trigger) {
    if (engine == nullptr) {
        return;
    }
    TriggerWatch& watch = TriggerWatches()[engine];
    watch.triggers.push_back(&trigger);
    if (!watch.hook.IsConnected()) {
        watch.hook = engine->OnPhase(engine::FramePhase::Update)
                         .AddListener([engine, &watch](const engine::FrameTime&) {
                             // One running trigger (a town's one car) and no contact anywhere to
                             // end: the frame has nothing to do, and looks up nothing to say so.
                             if (watch.triggers.size() < 2 && Contacts().empty() &&
                                 engine::Engine::Current() == engine) {
                                 return;
                             }
                             Physics::UpdateTriggerContacts();
                         });
    }
}

void UnwatchTrigger(const engine::Engine* engine, Collider& trigger) {
    std::map<const engine::Engine*, TriggerWatch>& watches = TriggerWatches();
    const auto watch = watches.find(engine);
    if (watch == watches.end()) {
        return;
    }
    std::vector<Collider*>& triggers = watch->second.triggers;
    if (const auto found = std::find(triggers.begin(), triggers.end(), &trigger); found != triggers.end()) {
        triggers.erase(found);
    }
    if (triggers.empty()) {
        watches.erase(watch);
    }
}

// Calls the trigger listeners of `collider`'s object about `other`.
void TellTrigger(Collider& collider, Collider& other, bool entered) {
    if (!collider.HasGameObject()) {
        return;
    }
    for (ITriggerListener* listener : collider.GetGameObject().GetComponents<ITriggerListener>()) {
        try {
            if (entered) {
                listener->OnTriggerEnter(other);
            } else {
                listener->OnTriggerExit(other);
            }
        } catch (...) {
            engine::Log::Exception(std::current_exception(), nullptr);
        }
    }
}

// Calls `found(hit)` for each hit of a running collider of the current engine on a layer of
// `layerMask`, in the order the colliders started running: the lists of the mask's layers are
// merged by that order.
template <typename Found>
void ForEachHit(const Ray& ray, float radius, float maxDistance, int layerMask, Found&& found) {
    const engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) {
        return;
    }
    const auto& all = RunningColliders();
    const auto mine = all.find(current);
    if (mine == all.end()) {
        return;
    }
    const EngineColliders& colliders = mine->second;
    std::uint32_t wanted = static_cast<std::uint32_t>(layerMask) & colliders.filled;
    const auto visit = [&](Collider* collider) {
        // A collider of an object being torn down with its scene stops running before it leaves.
        if (collider == nullptr || !collider->IsActiveAndEnabled()) {
            return;
        }
        const float distance = collider->Cast(ray, radius, maxDistance);
        if (distance >= 0.0f) {
            found(RaycastHit{collider, ray.GetPoint(distance), distance});
        }
    };
    using Entry = RunningColliderList::Entry;
    if ((wanted & (wanted - 1)) == 0) {
        if (wanted != 0) {
            for (const Entry& entry :
                 colliders.layers[static_cast<std::size_t>(std::countr_zero(wanted))].entries) {
                visit(entry.collider);
            }
        }
        return;
    }
    std::array<const Entry*, LayerMask::kLayerCount> next{};
    std::array<const Entry*, LayerMask::kLayerCount> ends{};
    std::size_t lists = 0;
    for (; wanted != 0; wanted &= wanted - 1) {
        const std::vector<Entry>& entries =
            colliders.layers[static_cast<std::size_t>(std::countr_zero(wanted))].entries;
        next[lists] = entries.data();
        ends[lists] = entries.data() + entries.size();
        ++lists;
    }
    while (lists > 0) {
        std::size_t first = 0;
        for (std::size_t i = 1; i < lists; ++i) {
            if (next[i]->order < next[first]->order) {
                first = i;
            }
        }
        visit(next[first]->collider);
        if (++next[first] == ends[first]) {
            --lists;
            next[first] = next[lists];
            ends[first] = ends[lists];
        }
    }
}

// The nearest hit, or an empty one; of hits at the same distance the earlier listed wins.
bool NearestHit(const Ray& ray, float radius, float maxDistance, int layerMask, RaycastHit& nearest) {
    bool any = false;
    ForEachHit(ray, radius, maxDistance, layerMask, [&](const RaycastHit& hit) {
        if (!any || hit.distance < nearest.distance) {
            nearest = hit;
            any = true;
        }
    });
    if (!any) {
        nearest = RaycastHit{};
    }
    return any;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    const auto& names = LayerNames();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return LayerNames()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (const std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        engine::Log::Error("[Input] There is no layer " + std::to_string(layer));
        return;
    }
    LayerNames()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
    auto& names = LayerNames();
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

engine::Vector3 Collider::WorldCenter() const {
    return GetTransform().Position() + center;
}

float SphereCollider::Cast(const Ray& ray, float castRadius, float maxDistance) const {
    const float r = radius + castRadius;
    const engine::Vector3 toOrigin = ray.origin - WorldCenter();
    const float b = engine::Vector3::Dot(toOrigin, ray.direction);
    const float c = engine::Vector3::Dot(toOrigin, toOrigin) - r * r;
    if (c <= 0.0f) {
        return 0.0f;  // starts inside
    }
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f) {
        return -1.0f;
    }
    const float distance = -b - std::sqrt(discriminant);
    return distance <= maxDistance ? distance : -1.0f;
}

float BoxCollider::Cast(const Ray& ray, float castRadius, float maxDistance) const {
    const engine::Vector3 middle = WorldCenter();
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float low[3] = {middle.x - size.x / 2 - castRadius, middle.y - size.y / 2 - castRadius,
                          middle.z - size.z / 2 - castRadius};
    const float high[3] = {middle.x + size.x / 2 + castRadius, middle.y + size.y / 2 + castRadius,
                           middle.z + size.z / 2 + castRadius};
    float enter = 0.0f;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-9f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return -1.0f;
            }
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / direction[axis];
        float t2 = (high[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) {
            return -1.0f;
        }
    }
    return enter;
}

namespace {

using engine::Vector3;

constexpr float kParallel = 1e-9f;

// The distance at which the centre of a sphere of `radius` moving along the ray comes within
// `radius` of `middle`, or a negative number. A ray starting that near is left to the caller.
float SweepToSphere(const Ray& ray, const Vector3& middle, float radius) {
    const Vector3 toOrigin = ray.origin - middle;
    const float b = Vector3::Dot(toOrigin, ray.direction);
    const float c = Vector3::Dot(toOrigin, toOrigin) - radius * radius;
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f) {
        return -1.0f;
    }
    return -b - std::sqrt(discriminant);
}

// The same against the side of a capsule of `radius` around the segment from `p` to `q` (its
// rounded ends are the corner spheres).
float SweepToEdge(const Ray& ray, const Vector3& p, const Vector3& q, float radius) {
    const Vector3 edge = q - p;
    const float length2 = Vector3::Dot(edge, edge);
    if (length2 <= kParallel) {
        return -1.0f;
    }
    const Vector3 m = ray.origin - p;
    const Vector3 dPerp = ray.direction - edge * (Vector3::Dot(ray.direction, edge) / length2);
    const Vector3 mPerp = m - edge * (Vector3::Dot(m, edge) / length2);
    const float a = Vector3::Dot(dPerp, dPerp);
    if (a <= kParallel) {
        return -1.0f;  // along the edge: the corner spheres decide
    }
    const float b = 2.0f * Vector3::Dot(mPerp, dPerp);
    const float c = Vector3::Dot(mPerp, mPerp) - radius * radius;
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f) {
        return -1.0f;
    }
    const float distance = (-b - std::sqrt(discriminant)) / (2.0f * a);
    if (distance < 0.0f) {
        return -1.0f;
    }
    const float along = Vector3::Dot(m + ray.direction * distance, edge) / length2;
    return along >= 0.0f && along <= 1.0f ? distance : -1.0f;
}

// Whether `point`, on the plane of the triangle whose (unnormalised) normal is `normal`, lies in
// the triangle or on its edges.
bool InTriangle(const Vector3& point, const Vector3& a, const Vector3& b, const Vector3& c,
                const Vector3& normal) {
    return Vector3::Dot(Vector3::Cross(b - a, point - a), normal) >= 0.0f &&
           Vector3::Dot(Vector3::Cross(c - b, point - b), normal) >= 0.0f &&
           Vector3::Dot(Vector3::Cross(a - c, point - c), normal) >= 0.0f;
}

float DistanceToSegment(const Vector3& point, const Vector3& p, const Vector3& q) {
    const Vector3 edge = q - p;
    const float length2 = Vector3::Dot(edge, edge);
    const float along =
        length2 > 0.0f ? std::clamp(Vector3::Dot(point - p, edge) / length2, 0.0f, 1.0f) : 0.0f;
    return (point - (p + edge * along)).Magnitude();
}

// The distance at which a sphere of `radius` (0 for a ray) moving along `ray` first touches the
// triangle (a, b, c) from either side; 0 when it starts touching it; negative when it never does.
float SweepToTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c, float radius) {
    const Vector3 cross = Vector3::Cross(b - a, c - a);
    const float area2 = cross.Magnitude();
    float best = -1.0f;
    const auto consider = [&best](float distance) {
        if (distance >= 0.0f && (best < 0.0f || distance < best)) {
            best = distance;
        }
    };
    if (area2 > kParallel) {
        const Vector3 normal = cross / area2;
        const float height = Vector3::Dot(ray.origin - a, normal);
        if (std::abs(height) <= radius && InTriangle(ray.origin - normal * height, a, b, c, cross)) {
            return 0.0f;
        }
        const float approach = Vector3::Dot(ray.direction, normal);
        if (std::abs(approach) > kParallel) {
            const float side = height >= 0.0f ? radius : -radius;  // the face towards the origin
            const float distance = (side - height) / approach;
            if (distance >= 0.0f && InTriangle(ray.GetPoint(distance) - normal * side, a, b, c, cross)) {
                consider(distance);
            }
        }
    }
    if (radius <= 0.0f) {
        return best;
    }
    const Vector3* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const Vector3& p = *corners[i];
        const Vector3& q = *corners[(i + 1) % 3];
        if (DistanceToSegment(ray.origin, p, q) <= radius) {
            return 0.0f;
        }
        consider(SweepToEdge(ray, p, q, radius));
        consider(SweepToSphere(ray, p, radius));
    }
    return best;
}

}  // namespace

float MeshCollider::Cast(const Ray& ray, float castRadius, float maxDistance) const {
    if (sharedMesh == nullptr || sharedMesh->Empty()) {
        return -1.0f;
    }
    // Each corner is moved to world space as its triangle is tested: a cast allocates nothing.
    const engine::Transform& transform = GetTransform();
    const std::vector<Vector3>& vertices = sharedMesh->vertices;
    const std::vector<int>& triangles = sharedMesh->triangles;
    const auto count = static_cast<int>(vertices.size());
    float best = -1.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int ia = triangles[i];
        const int ib = triangles[i + 1];
        const int ic = triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) {
            continue;
        }
        const float distance =
            SweepToTriangle(ray, transform.TransformPoint(vertices[static_cast<std::size_t>(ia)]),
                            transform.TransformPoint(vertices[static_cast<std::size_t>(ib)]),
                            transform.TransformPoint(vertices[static_cast<std::size_t>(ic)]), castRadius);
        if (distance >= 0.0f && distance <= maxDistance && (best < 0.0f || distance < best)) {
            best = distance;
        }
    }
    return best;
}

namespace {

// The nearest hits of a sphere of `radius` (0: a ray) in the caller's buffer, nearest first; a later
// hit at the same distance goes after the earlier ones. Insertion into the buffer allocates nothing.
int CastIntoBuffer(const Ray& ray, float radius, std::span<RaycastHit> hits, float maxDistance,
                   int layerMask) {
    std::size_t count = 0;
    if (hits.empty()) {
        return 0;
    }
    ForEachHit(ray, radius, maxDistance, layerMask, [&](const RaycastHit& hit) {
        std::size_t at = count;
        while (at > 0 && hit.distance < hits[at - 1].distance) {
            --at;
        }
        if (at >= hits.size()) {
            return;
        }
        const std::size_t last = std::min(count, hits.size() - 1);
        for (std::size_t i = last; i > at; --i) {
            hits[i] = hits[i - 1];
        }
        hits[at] = hit;
        count = std::min(count + 1, hits.size());
    });
    return static_cast<int>(count);
}

}  // namespace

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
    return CastIntoBuffer(ray, 0.0f, hits, maxDistance, layerMask);
}

int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> hits, float maxDistance,
                                int layerMask) {
    return CastIntoBuffer(ray, radius, hits, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return NearestHit(ray, 0.0f, maxDistance, layerMask, hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
    return NearestHit(ray, radius, maxDistance, layerMask, hit);
}

Collider::~Collider() {
    Unlist(false);
}

void Collider::OnEnable() {
    if (m_list == nullptr) {
        m_runOrder = NextRunOrder();
        CollidersOf(GetEngine()).layers[ListIndex(GetGameObject().Layer())].Insert(*this);
    }
    if (isTrigger) {
        WatchTrigger(GetEngine(), *this);
    }
}

// A running collider keeps its place in the order among the colliders of its new layer.
void Collider::OnLayerChanged(int /*previousLayer*/) {
    if (m_list == nullptr) {
        return;
    }
    RunningColliderList& from = *m_list;
    RunningColliderList& to = from.owner->layers[ListIndex(GetGameObject().Layer())];
    if (&to == &from) {
        return;
    }
    to.Insert(*this);  // first: the engine's lists stay while the collider moves
    from.Remove(*this);
}

void Collider::OnDisable() {
    Unlist(true);
}

bool Collider::WorldBounds(engine::Vector3& /*min*/, engine::Vector3& /*max*/) const {
    return false;
}

bool SphereCollider::WorldBounds(engine::Vector3& min, engine::Vector3& max) const {
    const engine::Vector3 middle = WorldCenter();
    const engine::Vector3 extent{radius, radius, radius};
    min = middle - extent;
    max = middle + extent;
    return true;
}

bool BoxCollider::WorldBounds(engine::Vector3& min, engine::Vector3& max) const {
    const engine::Vector3 middle = WorldCenter();
    min = middle - size * 0.5f;
    max = middle + size * 0.5f;
    return true;
}

void Physics::UpdateTriggerContacts() {
    const engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) {
        return;
    }
    using Box = TriggerBoxStorage;
    const auto& watches = TriggerWatches();
    const auto watch = watches.find(current);
    // One running trigger (a town's one car) touches nothing: without a contact of this engine
    // left to end there is nothing to do, and its bounds are not worked out.
    if (watch == watches.end() || watch->second.triggers.size() < 2) {
        const std::vector<TriggerContact>& listed = Contacts();
        if (std::none_of(listed.begin(), listed.end(), [current](const TriggerContact& contact) {
                return contact.a->GetEngine() == current;
            })) {
            return;
        }
    }
    std::vector<Box>& boxes = TriggerBoxes();
    boxes.clear();
    if (watch != watches.end()) {
        for (Collider* collider : watch->second.triggers) {
            Box box{collider, {}, {}};
            if (collider->isTrigger && collider->IsActiveAndEnabled() && collider->GetEngine() == current &&
                collider->WorldBounds(box.min, box.max)) {
                boxes.push_back(box);
            }
        }
    }
    std::vector<TriggerContact>& now = NewContacts();
    now.clear();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
                a.min.z <= b.max.z && b.min.z <= a.max.z) {
                now.push_back({a.collider, b.collider});
            }
        }
    }
    std::vector<TriggerContact>& before = Contacts();
    const auto has = [](const std::vector<TriggerContact>& list, const TriggerContact& contact) {
        return std::find(list.begin(), list.end(), contact) != list.end();
    };
    std::vector<TriggerContact> ended;
    for (const TriggerContact& contact : before) {
        if (contact.a->GetEngine() == current && !has(now, contact)) {
            ended.push_back(contact);
        }
    }
    std::vector<TriggerContact> begun;
    for (const TriggerContact& contact : now) {
        if (!has(before, contact)) {
            begun.push_back(contact);
        }
    }
    // The contacts of other engines stay as they were.
    std::erase_if(before, [&](const TriggerContact& contact) { return has(ended, contact); });
    before.insert(before.end(), begun.begin(), begun.end());
    // A listener may switch colliders off: each call checks that the pair is still listed.
    for (const TriggerContact& contact : ended) {
        TellTrigger(*contact.a, *contact.b, false);
        TellTrigger(*contact.b, *contact.a, false);
    }
    for (const TriggerContact& contact : begun) {
        if (has(before, contact)) {
            TellTrigger(*contact.a, *contact.b, true);
        }
        if (has(before, contact)) {
            TellTrigger(*contact.b, *contact.a, true);
        }
    }
}

std::vector<Collider*> Physics::TriggerContactsOf(const Collider& collider) {
    std::vector<Collider*> found;
    for (const TriggerContact& contact : Contacts()) {
        if (contact.a == &collider) {
            found.push_back(contact.b);
        } else if (contact.b == &collider) {
            found.push_back(contact.a);
        }
    }
    return found;
}

// Out of its list: the remaining colliders keep their order.
void Collider::Unlist(bool tellPartners) {
    if (m_list == nullptr) {
        return;
    }
    if (isTrigger) {
        std::vector<TriggerContact>& contacts = Contacts();
        std::vector<Collider*> partners;
        for (const TriggerContact& contact : contacts) {
            if (contact.a == this || contact.b == this) {
                partners.push_back(contact.a == this ? contact.b : contact.a);
            }
        }
        std::erase_if(contacts, [this](const TriggerContact& contact) {
            return contact.a == this || contact.b == this;
        });
        // The engine it started running in: an object torn down with its scene has none any more.
        UnwatchTrigger(m_list->owner->engine, *this);
        if (tellPartners) {
            for (Collider* partner : partners) {
                TellTrigger(*partner, *this, false);
            }
        }
    }
    RunningColliderList& list = *m_list;
    m_list = nullptr;
    list.Remove(*this);
}

}  // namespace fd::input

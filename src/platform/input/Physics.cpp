#include "platform/input/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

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

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < LayerMask::kLayerCount && (mask & (1 << layer)) != 0;
}

int CollectHits(const Ray& ray, float radius, float maxDistance, int layerMask,
                std::vector<RaycastHit>& hits) {
    const engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) {
        return 0;
    }
    for (Collider* collider : current->FindObjectsOfType<Collider>()) {
        if (!collider->IsActiveAndEnabled() || !InMask(collider->GetGameObject().Layer(), layerMask)) {
            continue;
        }
        const float distance = collider->Cast(ray, radius, maxDistance);
        if (distance >= 0.0f) {
            hits.push_back(RaycastHit{collider, ray.GetPoint(distance), distance});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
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

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
    std::vector<RaycastHit> found;
    CollectHits(ray, 0.0f, maxDistance, layerMask, found);
    const std::size_t count = std::min(found.size(), hits.size());
    std::copy_n(found.begin(), count, hits.begin());
    return static_cast<int>(count);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return SphereCast(ray, 0.0f, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
    std::vector<RaycastHit> found;
    if (CollectHits(ray, radius, maxDistance, layerMask, found) == 0) {
        hit = RaycastHit{};
        return false;
    }
    hit = found.front();
    return true;
}

}  // namespace fd::input

/*
 * Clones a component's scene object and finds the matching component in the clone. The match is
 * made by exact runtime class and rank within that class, which relies on the clone listing its
 * components in the same order as the original.
 */
#include "core/pools/CloneLookup.h"

#include <cstddef>
#include <memory>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fd::pools::internal {
namespace {

// Position of `component` among the components of its own class on `owner`, or -1.
int RankOf(const engine::GameObject& owner, const engine::Component& component) {
    int rank = 0;
    for (const std::unique_ptr<engine::Component>& each : engine::detail::ComponentsOf(owner)) {
        if (each.get() == &component) {
            return rank;
        }
        const engine::Component& candidate = *each;
        // Compares dynamic types, so a derived class does not count. With components A, B, B the
        // second B has rank 1.
        if (typeid(candidate) == typeid(component)) {
            ++rank;
        }
    }
    return -1;
}

}  // namespace

engine::Component* CloneOwnerOf(const engine::Component& source) {
    if (source.IsDestroyed()) {
        return nullptr;
    }
    const engine::GameObject& owner = source.GetGameObject();
    // Ranked before cloning, so a source its owner does not list returns without a clone being
    // made.
    const int rank = RankOf(owner, source);
    if (rank < 0) {
        return nullptr;
    }
    engine::GameObject* clone = engine::Instantiate(owner);
    if (clone == nullptr) {
        return nullptr;
    }
    int seen = 0;
    for (const std::unique_ptr<engine::Component>& each : engine::detail::ComponentsOf(*clone)) {
        const engine::Component& candidate = *each;
        if (typeid(candidate) == typeid(source)) {
            if (seen == rank) {
                return each.get();
            }
            ++seen;
        }
    }
    return nullptr;
}

}  // namespace fd::pools::internal

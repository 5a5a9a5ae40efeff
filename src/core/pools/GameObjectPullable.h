#pragma once

#include <memory>

#include "core/pools/IObjectsPull.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "vocabulary/IPullableObject.h"

namespace fd {

// Base of scene components that an MObjectsPull holds: idle in the pool means disabled and its
// scene object inactive; out of the pool means enabled and active. Derived classes get cloning from
// engine::CloneableComponent<Derived, GameObjectPullable>. Base is engine::Component, or ioc::View
// for a pooled view the context mediates (GameObjectPullableView).
template <typename Base>
class BasicGameObjectPullable : public Base, public IPullableObject {
public:
    ~BasicGameObjectPullable() override = default;

    // Its own scene object, looked up on first use and kept; nullptr once that object is gone.
    virtual engine::GameObject* CacheGameObject();
    // Clones the whole scene object (as a root of the active scene) and returns the clone's
    // counterpart of this component.
    IPullableObject* CloneObject() override;
    IObjectsPull* pullSource() const override { return m_pullSource; }
    void pullSource(IObjectsPull* source) override { m_pullSource = source; }
    void OnPop() override;
    void OnPush() override;
    void FreeObject() override;
    void DestroyObject() override;

protected:
    BasicGameObjectPullable() = default;
    // A copy keeps neither the cached object nor the pool: the clone finds its own object and is
    // given its pool by the pool that made it.
    BasicGameObjectPullable(const BasicGameObjectPullable& other) : Base(other), IPullableObject(other) {}

private:
    engine::ObjectRef<engine::GameObject> m_cacheGameObject;
    bool m_cached = false;
    IObjectsPull* m_pullSource = nullptr;
};

extern template class BasicGameObjectPullable<engine::Component>;
extern template class BasicGameObjectPullable<ioc::View>;

using GameObjectPullable = BasicGameObjectPullable<engine::Component>;
// A pooled view: a clone registers with its context once, when it first wakes (which gives it its
// mediators); popping and pushing it later costs no registration.
using GameObjectPullableView = BasicGameObjectPullable<ioc::View>;

}  // namespace fd

/*
 * Hands out the parts of one component's object, searching only while the matching slot reads as
 * null. The transform has no slot of its own and is reached through the cached object on each
 * call.
 */
#include "ui/framework/ComponentCache.h"

#include <stdexcept>

#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

namespace fd {

ComponentCache::ComponentCache(engine::Component* component) : m_cachedComponent(component) {
    if (component == nullptr) {
        throw std::invalid_argument("Value cannot be null. Parameter name: component");
    }
}

engine::Transform* ComponentCache::CachedTransform() {
    // This call is virtual, so a subclass that overrides CachedSceneObject also changes which
    // transform is returned.
    engine::GameObject* object = CachedSceneObject();
    return object != nullptr ? &object->GetTransform() : nullptr;
}

engine::Renderer* ComponentCache::CachedRender() {
    return Lookup(m_cachedRenderer);
}

engine::Rigidbody* ComponentCache::CachedRigidbody() {
    return Lookup(m_cachedRigidbody);
}

engine::Rigidbody2D* ComponentCache::CachedRigidbody2D() {
    return Lookup(m_cachedRigidbody2D);
}

engine::GameObject* ComponentCache::CachedSceneObject() {
    // Covers both the first request and an object gone since; the result is null when the
    // component itself is gone.
    if (m_cachedSceneObject.Get() == nullptr) {
        engine::Component* component = m_cachedComponent.Get();
        m_cachedSceneObject = engine::ObjectRef<engine::GameObject>(
            component != nullptr ? &component->GetGameObject() : nullptr);
    }
    return m_cachedSceneObject.Get();
}

}  // namespace fd

#pragma once

#include <map>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ioc/TypeName.h"

namespace fd::engine {
class Renderer;
class Rigidbody;
class Rigidbody2D;
class Transform;
}  // namespace fd::engine

namespace fd {

// Looks the parts of one component's scene object up on first use and keeps them: its transform,
// renderer, rigid bodies and scene object, and components by type. Held parts are not owned and
// read as null once gone (the transform is the scene object's own). Made without a component it throws
// std::invalid_argument naming the "component" argument. Main thread only.
class ComponentCache {
public:
    explicit ComponentCache(engine::Component* component);
    ComponentCache(const ComponentCache&) = delete;
    ComponentCache& operator=(const ComponentCache&) = delete;
    virtual ~ComponentCache() = default;

    virtual engine::Transform* CachedTransform();
    virtual engine::Renderer* CachedRender();
    virtual engine::Rigidbody* CachedRigidbody();
    virtual engine::Rigidbody2D* CachedRigidbody2D();
    virtual engine::GameObject* CachedSceneObject();

    // Looks T up on the component's object and holds it under T; null, and nothing held, when the
    // object has none. A T already held gives the warning "You can't cached component <T> twice!"
    // and the held one is returned.
    template <typename T>
    T* AddCacheComponent() {
        const std::type_index type(typeid(T));
        if (const auto held = m_cachedComponents.find(type); held != m_cachedComponents.end()) {
            engine::Log::Warning("You can't cached component " + ioc::TypeName(type) + " twice!");
            return dynamic_cast<T*>(held->second.Get());
        }
        engine::Component* component = m_cachedComponent.Get();
        T* found = component != nullptr ? component->GetGameObject().GetComponent<T>() : nullptr;
        if (found != nullptr) {
            m_cachedComponents.emplace(type, engine::ObjectRef<engine::Component>(found));
        }
        return found;
    }

    // The component held for T, else AddCacheComponent<T>().
    template <typename T>
    T* GetCacheComponent() {
        if (const auto held = m_cachedComponents.find(std::type_index(typeid(T)));
            held != m_cachedComponents.end()) {
            return dynamic_cast<T*>(held->second.Get());
        }
        return AddCacheComponent<T>();
    }

private:
    // Looks a part up while none is held (so one added later is found), then keeps it.
    template <typename T>
    T* Lookup(engine::ObjectRef<T>& slot) {
        if (slot.Get() == nullptr) {
            engine::Component* component = m_cachedComponent.Get();
            slot = engine::ObjectRef<T>(component != nullptr ? component->GetGameObject().GetComponent<T>()
                                                             : nullptr);
        }
        return slot.Get();
    }

    engine::ObjectRef<engine::Component> m_cachedComponent;
    engine::ObjectRef<engine::Renderer> m_cachedRenderer;
    engine::ObjectRef<engine::Rigidbody> m_cachedRigidbody;
    engine::ObjectRef<engine::Rigidbody2D> m_cachedRigidbody2D;
    engine::ObjectRef<engine::GameObject> m_cachedSceneObject;
    std::map<std::type_index, engine::ObjectRef<engine::Component>> m_cachedComponents;
};

}  // namespace fd

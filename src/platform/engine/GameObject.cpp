#include "platform/engine/GameObject.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {

namespace detail {

std::span<const std::unique_ptr<Component>> ComponentsOf(const GameObject& gameObject) {
    return gameObject.m_components;
}

}  // namespace detail

GameObject::GameObject(std::string name) : Object(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    Engine::HierarchyChanged(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
    return Engine::CreateChild(*this, std::move(name));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = this; object != nullptr; object = object->m_parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    return Engine::Reparent(*this, parent, worldPositionStays);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (component == nullptr) {
        Log::Error("AddComponent on '" + Name() + "': no component given", this);
        return nullptr;
    }
    if (component->m_gameObject != nullptr) {
        Log::Error("AddComponent on '" + Name() + "': the component already belongs to '" +
                       component->m_gameObject->Name() + "'",
                   this);
        // Its object owns it; the handle given here must not free it.
        static_cast<void>(component.release());
        return nullptr;
    }
    Component& attached = *component;
    attached.m_gameObject = this;
    m_components.push_back(std::move(component));
    Engine::ComponentChanged(attached);
    return &attached;
}

}  // namespace fd::engine

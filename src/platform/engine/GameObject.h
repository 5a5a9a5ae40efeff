#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace fd::engine {

class Scene;

// A scene object: a node of a hierarchy with a Transform, components, a layer, a tag and an active
// flag. A parent owns its children and a scene owns its root objects, so objects of a scene are
// made through Scene::CreateGameObject, Engine::CreateGameObject, CreateChild or Instantiate, and
// ended through Destroy / DestroyImmediate.
//
// An object constructed directly belongs to no scene: a template (prefab) that its creator owns.
// Its components get no engine callbacks; Instantiate puts live copies of it into a scene.
//
// Activity: ActiveInHierarchy() is ActiveSelf() of the object and of every ancestor. Changes run the
// components' OnEnable / OnDisable (and first Awake) at once, parents before children, components
// in the order they were added; objects that stop being active also stop their routines.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const override { return *m_name; }
    void SetName(std::string name) override;

    // The scene it belongs to; nullptr for templates and destroyed objects.
    Scene* GetScene() const { return m_scene; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return m_layer; }
    // Only this object's layer: its children keep theirs. Its components hear of a change
    // (Component::OnLayerChanged).
    void SetLayer(int layer);
    const std::string& Tag() const { return *m_tag; }
    // Tags are few and shared: each object keeps a reference to the one text of its tag.
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return *m_tag == tag; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    // Hierarchy. Children are kept in the order they were added.
    GameObject* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    // Throws std::out_of_range for a bad index.
    GameObject& GetChild(std::size_t index) const { return *m_children.at(index); }
    // The first child named `name`, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    // The first object named `name` below this one, depth first (a child before its children, and
    // those before the next child), or nullptr.
    GameObject* FindInChildren(std::string_view name) const;
    // A new active child with an identity local transform.
    GameObject& CreateChild(std::string name = "GameObject");
    // The place among its parent's children (0 first, drawn first); 0 for a scene root.
    std::size_t GetSiblingIndex() const;
    // Moves the object to that place among its parent's children (past the end: last); the others
    // keep their order. Does nothing for a scene root.
    void SetSiblingIndex(std::size_t index);
    // Puts the listed children first, in the listed order, and the others after them in their
    // present order (one pass, for re-ordering many children at once). Entries that are not
    // children of this object, and repeats, are skipped.
    void SetChildrenOrder(std::span<GameObject* const> first);
    // True when `ancestor` is this object or one of its ancestors.
    bool IsChildOf(const GameObject& ancestor) const;
    // Moves the object under `parent` (nullptr: to the root of its scene), last among its siblings.
    // With `worldPositionStays` the world position, rotation and scale are kept by adjusting the
    // local values; otherwise the local values are kept. Refused, with a logged error and false,
    // when it would create a cycle, cross scenes, move an object that is being destroyed, or make a
    // template part lose its owner.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);

    // Adds a new `T` built from `args`. On an object active in a loaded scene, its Awake and (when
    // enabled) OnEnable run before this returns; Start follows at the start of the next frame.
    template <typename T, typename... Args>
    requires std::derived_from<T, Component> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AddComponent(std::unique_ptr<Component>(std::move(component)));
        return added;
    }

    // The same for a component made elsewhere (by a factory). Returns it, or nullptr with a logged
    // error when `component` is empty or already belongs to an object (which keeps it).
    Component* AddComponent(std::unique_ptr<Component> component);

    // Look-ups by dynamic_cast (so `T` may be an interface), in the order components were added.
    // Disabled components are found; components already destroyed are not.
    template <typename T>
    T* GetComponent() const {
        for (const std::unique_ptr<Component>& component : m_components) {
            if (T* match = component->template As<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }

    // This object, then its descendants depth first. Without `includeInactive`, objects that are
    // not active in the hierarchy are skipped (with their subtrees).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (T* match = GetComponent<T>()) {
            return match;
        }
        for (const std::unique_ptr<GameObject>& child : m_children) {
            if (T* match = child->GetComponentInChildren<T>(includeInactive)) {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponentsInChildren(found, includeInactive);
        return found;
    }

    // This object, then its ancestors from the parent up; inactive ones are skipped unless
    // `includeInactive`.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object != nullptr; object = object->m_parent) {
            if (!includeInactive && !object->m_activeInHierarchy) {
                continue;
            }
            if (T* match = object->GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

private:
    friend class Engine;
    friend class Scene;
    friend std::span<const std::unique_ptr<Component>> detail::ComponentsOf(const GameObject&);

    template <typename T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const std::unique_ptr<Component>& component : m_components) {
            if (T* match = component->template As<T>()) {
                found.push_back(match);
            }
        }
    }

    template <typename T>
    void CollectComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        CollectComponents(found);
        for (const std::unique_ptr<GameObject>& child : m_children) {
            child->CollectComponentsInChildren(found, includeInactive);
        }
    }

    // A clone shares its original's name until it is given another (a grown city has hundreds of
    // thousands of cloned objects, most of them named as their template's parts).
    struct SharedName {};
    GameObject(std::shared_ptr<const std::string> name, SharedName);

    std::shared_ptr<const std::string> m_name;
    Transform m_transform;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    const std::string* m_tag;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
};

}  // namespace fd::engine

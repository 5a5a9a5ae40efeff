#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace fd::engine {

class Engine;

// The loaded world: an ordered list of root objects, each owning its subtree. Scenes are made and
// replaced by the SceneManager; a scene is never copied.
class Scene final {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return m_name; }
    // Position in the scene manager's registration order; -1 for the empty scene an engine starts
    // with.
    int BuildIndex() const { return m_buildIndex; }
    Engine& GetEngine() const { return m_engine; }
    // True while the scene's builder runs; its objects get Awake/OnEnable when it returns.
    bool IsBuilding() const { return m_building; }

    // A new active root object, last among the roots.
    GameObject& CreateGameObject(std::string name = "GameObject");

    std::size_t RootCount() const { return m_roots.size(); }
    // Throws std::out_of_range for a bad index.
    GameObject& GetRoot(std::size_t index) const { return *m_roots.at(index); }

    // The first component that is a `T` (by dynamic_cast) in hierarchy order: roots in order, each
    // depth first, components in the order they were added. Components of objects that are not
    // active in the hierarchy are found only with `includeInactive`.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const std::unique_ptr<GameObject>& root : m_roots) {
            if (T* match = root->GetComponentInChildren<T>(includeInactive)) {
                return match;
            }
        }
        return nullptr;
    }

    // Every such component, in the same order.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const std::unique_ptr<GameObject>& root : m_roots) {
            std::vector<T*> inRoot = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), inRoot.begin(), inRoot.end());
        }
        return found;
    }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;

    Scene(Engine& engine, std::string name, int buildIndex);

    Engine& m_engine;
    std::string m_name;
    int m_buildIndex;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_building = false;
};

}  // namespace fd::engine

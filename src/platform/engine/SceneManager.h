#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Scene.h"

namespace fd::engine {

class Engine;

// The scenes a game can load, registered by name with a builder that creates the scene's objects.
// Exactly one scene is loaded at a time (the active scene); an engine starts with an empty one
// named "" with build index -1.
//
// Loading a scene destroys every object of the active scene (OnDisable for all, then OnDestroy for
// all), makes a new scene the active one, runs its builder and, when the builder returns, runs
// Awake/OnEnable of the new objects in hierarchy order. Objects created while the builder runs
// belong to the new scene. Main thread only.
class SceneManager final {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // Returns the build index (registration order from 0), or -1 with a logged error when the name
    // is empty or taken or the builder is empty.
    int RegisterScene(std::string name, Builder builder);
    int SceneCount() const { return static_cast<int>(m_entries.size()); }
    // -1 when no scene has that name.
    int BuildIndexOf(std::string_view name) const;

    // Requests a load. During a frame (Engine::Tick) it takes effect at the end of that frame, and a
    // later request in the same frame replaces an earlier one; between frames it takes effect before
    // returning. A request made while a load is being carried out follows that load (at the end of
    // the next frame when the load is the end step of a frame). Returns false, with a logged error,
    // for an unknown scene. Loading the active scene's name reloads it.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    bool IsLoadPending() const { return m_pending.has_value(); }

    Scene& ActiveScene() const { return *m_active; }

private:
    friend class Engine;

    struct Entry {
        std::string name;
        Builder builder;
    };

    explicit SceneManager(Engine& engine);

    void CarryOutLoads(int buildIndex);
    void LoadNow(int buildIndex);
    void CarryOutPendingLoad();

    Engine& m_engine;
    std::vector<Entry> m_entries;
    std::unique_ptr<Scene> m_active;
    std::vector<std::unique_ptr<Scene>> m_unloaded;  // freed with the destroyed objects
    std::optional<int> m_pending;
    bool m_loading = false;
};

}  // namespace fd::engine

/*
 * Keeps the registered scene builders and swaps the active scene for a newly built one. LoadScene
 * either stores the request in m_pending, when a frame or another load is running, or carries it
 * out through CarryOutLoads, which calls LoadNow once per scene to load. LoadNow unloads the old
 * scene, runs the builder and then syncs the new roots, with m_loading set throughout so that
 * requests from callbacks are postponed.
 */
#include "platform/engine/SceneManager.h"

#include <exception>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {

// The first scene is made with new because Scene's constructor is private, which std::make_unique
// couldn't reach.
SceneManager::SceneManager(Engine& engine) : m_engine(engine), m_active(new Scene(engine, "", -1)) {}

SceneManager::~SceneManager() = default;

int SceneManager::RegisterScene(std::string name, Builder builder) {
    if (name.empty()) {
        Log::Error("RegisterScene: a scene needs a name");
        return -1;
    }
    if (!builder) {
        Log::Error("RegisterScene: scene '" + name + "' has no builder");
        return -1;
    }
    if (BuildIndexOf(name) >= 0) {
        Log::Error("RegisterScene: a scene named '" + name + "' is already registered");
        return -1;
    }
    m_entries.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(m_entries.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("LoadScene: no scene has build index " + std::to_string(buildIndex));
        return false;
    }
    if (m_engine.m_shuttingDown) {
        Log::Warning("LoadScene: the engine is shutting down; ignored");
        return false;
    }
    if (m_engine.m_inFrame || m_loading) {
        m_pending = buildIndex;
        return true;
    }
    CarryOutLoads(buildIndex);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int buildIndex = BuildIndexOf(name);
    if (buildIndex < 0) {
        Log::Error("LoadScene: no scene is named '" + std::string(name) + "'");
        return false;
    }
    return LoadScene(buildIndex);
}

void SceneManager::CarryOutPendingLoad() {
    if (m_pending.has_value()) {
        CarryOutLoads(*m_pending);
    }
}

void SceneManager::CarryOutLoads(int buildIndex) {
    std::optional<int> next = buildIndex;
    while (next.has_value()) {
        // Cleared before the load, so whatever m_pending holds afterwards was requested during it.
        // Between frames, loading 2 whose builder asks for 3 runs the loop twice; inside a frame 3
        // stays in m_pending.
        m_pending.reset();
        LoadNow(*next);
        // Inside a frame, a load requested by this one waits for the end of the next frame.
        next = m_engine.m_inFrame ? std::nullopt : m_pending;
    }
    m_engine.ReleaseIfIdle();
}

void SceneManager::LoadNow(int buildIndex) {
    Engine::BusyScope busy(m_engine);
    m_loading = true;
    m_engine.UnloadActiveScene();

    // Copies: the builder may register scenes, which moves the entries.
    const std::string name = m_entries[static_cast<std::size_t>(buildIndex)].name;
    const Builder builder = m_entries[static_cast<std::size_t>(buildIndex)].builder;
    m_unloaded.push_back(std::move(m_active));
    m_active.reset(new Scene(m_engine, name, buildIndex));
    Scene& scene = *m_active;

    scene.m_building = true;
    // A builder that throws is logged, and the objects it made until then stay in the scene and
    // are synced below.
    try {
        builder(scene);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    scene.m_building = false;

    // Works on a copy of the pointers, because an Awake or OnEnable may add roots and so
    // reallocate m_roots.
    std::vector<GameObject*> roots;
    for (const std::unique_ptr<GameObject>& root : scene.m_roots) {
        roots.push_back(root.get());
    }
    for (GameObject* root : roots) {
        if (!root->IsDestroyed()) {
            m_engine.SyncTree(*root);
        }
    }
    m_loading = false;
}

}  // namespace fd::engine

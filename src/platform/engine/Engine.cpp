#include "platform/engine/Engine.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

namespace fd::engine {
namespace {

Engine* g_current = nullptr;

}  // namespace

Engine::Engine() : m_scenes(*this), m_application(*this) {
    g_current = this;
}

Engine::~Engine() {
    m_shuttingDown = true;
    {
        BusyScope busy(*this);
        UnloadActiveScene();
        ProcessDestroyQueue();
    }
    m_endOfFrameCallbacks.clear();
    ReleaseIfIdle();
    m_routines.clear();
    m_frameWaits.clear();
    m_endOfFrameWaits.clear();
    m_secondsWaits.clear();
    m_realtimeWaits.clear();
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine* Engine::Current() {
    return g_current;
}

FramePhaseSignal& Engine::OnPhase(FramePhase phase) {
    return m_phases[static_cast<int>(phase)];
}

void Engine::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error("SetTimeScale: the time scale must not be negative; " + std::to_string(scale) +
                   " refused");
        return;
    }
    m_time.timeScale = scale;
}

GameObject& Engine::CreateGameObject(std::string name, GameObject* parent) {
    if (parent != nullptr) {
        return parent->CreateChild(std::move(name));
    }
    return m_scenes.ActiveScene().CreateGameObject(std::move(name));
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
    return InstantiateInto(original, parent, parent != nullptr ? nullptr : &m_scenes.ActiveScene());
}

void Engine::CallAtEndOfFrame(std::function<void()> callback) {
    if (callback) {
        m_endOfFrameCallbacks.push_back(std::move(callback));
    }
}

void Engine::Tick(float deltaSeconds) {
    if (m_inFrame) {
        Log::Error("Engine::Tick called during a frame; ignored");
        return;
    }
    if (!(deltaSeconds >= 0.0f)) {
        Log::Error("Engine::Tick: the frame time must not be negative; 0 used instead of " +
                   std::to_string(deltaSeconds));
        deltaSeconds = 0.0f;
    }
    m_inFrame = true;
    {
        // Outlives the frame's work: what the frame saved is written once, when it is over.
        const PlayerPrefs::FrameSaves saves;
        BusyScope busy(*this);
        m_time.unscaledDeltaTime = deltaSeconds;
        m_time.deltaTime = deltaSeconds * m_time.timeScale;
        m_time.unscaledTime += deltaSeconds;
        m_time.time += m_time.deltaTime;
        ++m_time.frameCount;

        // Most frames have no start, end-of-frame callback, destruction or scene load waiting:
        // each of those steps is then a test of the engine's own word here, not a call.
        if (!m_pendingStart.empty()) {
            RunStarts();
        }
        Dispatch(FramePhase::Input);
        RunUpdates(m_updating, &Component::m_updateSlot, &Component::m_noUpdate, &Component::Update);
        Dispatch(FramePhase::Update);
        if (RoutinesMayGoOn()) {
            StepRoutines(false);
        }
        Dispatch(FramePhase::Deferred);
        RunUpdates(m_lateUpdating, &Component::m_lateUpdateSlot, &Component::m_noLateUpdate,
                   &Component::LateUpdate);
        Dispatch(FramePhase::LateUpdate);
        Dispatch(FramePhase::EndOfFrame);
        if (!m_endOfFrameCallbacks.empty()) {
            RunEndOfFrameCallbacks();
        }
        m_endOfFrameRoutinesFrame = m_time.frameCount;
        if (!m_endOfFrameWaits.empty()) {
            StepRoutines(true);
        }
        if (!m_destroyQueue.empty()) {
            ProcessDestroyQueue();
        }
        if (m_scenes.IsLoadPending()) {
            m_scenes.CarryOutPendingLoad();
        }
    }
    m_inFrame = false;
    if (!m_graveyard.empty() || m_listsHaveGaps || m_startsTaken || m_routinesStopped ||
        !m_scenes.m_unloaded.empty()) {
        ReleaseIfIdle();
    }
}

void Engine::Dispatch(FramePhase phase) {
    try {
        m_phases[static_cast<int>(phase)].Dispatch(m_time);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void Engine::RunStarts() {
    const std::size_t count = m_pendingStart.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = m_pendingStart[i];
        if (component == nullptr) {
            continue;
        }
        m_pendingStart[i] = nullptr;
        component->m_startSlot = -1;
        component->m_started = true;
        Invoke(*component, &Component::Start);
    }
    m_startsTaken = true;
    // The first `count` entries are all empty now; keep the ones enabled during the step.
    m_pendingStart.erase(m_pendingStart.begin(), m_pendingStart.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < m_pendingStart.size(); ++i) {
        if (m_pendingStart[i] != nullptr) {
            m_pendingStart[i]->m_startSlot = static_cast<int>(i);
        }
    }
}

void Engine::RunUpdates(std::vector<Component*>& list, int Component::*slot, bool Component::*none,
                        void (Component::*callback)()) {
    // Indexing (not iterators): callbacks may enable components, which appends to the list.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component == nullptr || !component->m_started) {
            continue;
        }
        Invoke(*component, callback);
        // The base's callback ran: the class has none of its own, so it leaves the list. A
        // component disabled or destroyed by its callback has left it already.
        if (list[i] == component && component->*none) {
            list[i] = nullptr;
            component->*slot = -1;
            m_listsHaveGaps = true;
        }
    }
}

void Engine::RunEndOfFrameCallbacks() {
    // The list run is kept, emptied, for the next frame's calls: a canvas asks every frame that
    // one of its graphics changes, and a list made afresh was an allocation a frame.
    std::vector<std::function<void()>> callbacks = std::move(m_spareEndOfFrameCallbacks);
    callbacks.swap(m_endOfFrameCallbacks);
    for (const std::function<void()>& callback : callbacks) {
        try {
            callback();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    callbacks.clear();
    m_spareEndOfFrameCallbacks = std::move(callbacks);
}

void Engine::ForEachSceneComponent(const std::function<void(Component&)>& call) const {
    // Depth first in hierarchy order, with no list of the whole scene (for a grown city that list
    // is megabytes, made at quit): each object's children are taken when it is reached and its
    // components copied just before they are called. A callback may add objects and components
    // (they are newer than `last` and skipped) or destroy some (they are marked destroyed and stay
    // allocated until the engine is idle, so every pointer held here stays valid).
    const std::int64_t last = detail::LastInstanceId();
    const std::vector<std::unique_ptr<GameObject>>& roots = m_scenes.ActiveScene().m_roots;
    std::vector<GameObject*> pending;
    pending.reserve(roots.size());
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        pending.push_back(root->get());
    }
    std::vector<Component*> components;
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        if (object->m_destroyed) {
            continue;
        }
        components.clear();
        for (const std::unique_ptr<Component>& component : object->m_components) {
            if (component->InstanceId() <= last) {
                components.push_back(component.get());
            }
        }
        for (auto child = object->m_children.rbegin(); child != object->m_children.rend(); ++child) {
            pending.push_back(child->get());
        }
        for (Component* component : components) {
            call(*component);
        }
    }
}

void Engine::BroadcastPause(bool paused) {
    BusyScope busy(*this);
    ForEachSceneComponent([paused](Component& component) {
        if (!component.m_destroyed && component.m_running) {
            try {
                component.OnApplicationPause(paused);
            } catch (...) {
                Log::Exception(std::current_exception(), &component);
            }
        }
    });
}

void Engine::BroadcastQuit() {
    BusyScope busy(*this);
    ForEachSceneComponent([this](Component& component) {
        if (!component.m_destroyed && component.m_awoken) {
            Invoke(component, &Component::OnApplicationQuit);
        }
    });
}

void Destroy(Object* object) {
    Engine::DestroyLater(object);
}

void DestroyImmediate(Object* object) {
    Engine::DestroyAtOnce(object);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    if (parent != nullptr) {
        return Engine::InstantiateInto(original, parent, nullptr);
    }
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error("Instantiate: there is no engine to put the clone in; give a parent");
        return nullptr;
    }
    return engine->Instantiate(original, nullptr);
}

}  // namespace fd::engine

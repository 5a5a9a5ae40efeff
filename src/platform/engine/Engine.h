#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ShaderGlobals.h"

namespace fd::engine {

// The headless engine: the scene manager, every object of the loaded scene, the frame loop, the
// routine scheduler and the application state. Main thread only; one Tick at a time.
//
// One Tick(deltaSeconds) runs, in this order:
//   1. time: frameCount + 1, unscaledDeltaTime = deltaSeconds, deltaTime = deltaSeconds * timeScale,
//      time and unscaledTime advance;
//   2. Start of every component active and enabled since before this frame that has not started;
//   3. FramePhase::Input hooks;
//   4. Update of every started, active and enabled component, then FramePhase::Update hooks;
//   5. routines whose NextFrame, WaitForSeconds(Realtime), WaitUntil or WaitWhile is over;
//   6. FramePhase::Deferred hooks;
//   7. LateUpdate of the same components, then FramePhase::LateUpdate hooks;
//   8. FramePhase::EndOfFrame hooks, then the CallAtEndOfFrame callbacks, then routines waiting in
//      WaitForEndOfFrame;
//   9. deferred destruction (Destroy): each queued object gets OnDisable, then OnDestroy, for its
//      whole subtree, then is removed; objects queued meanwhile follow in the same step;
//  10. the pending scene load, if any.
// Components are called in the order they became active and enabled. Work started during a step
// waits for the next frame's turn of that step: a component enabled during a frame starts and
// updates from the next frame on, and a callback registered at the end of a frame runs at the
// end of the next one. Callbacks and hook listeners that throw are logged (Log::Exception) and the
// frame goes on.
//
// Destroyed objects read as gone through their handles at once. Their memory is released when no
// engine work is on the stack any more: at the end of the frame, or, between frames, at the end of
// the DestroyImmediate or scene load that destroyed them (objects destroyed by callbacks that run
// between frames wait for the next of these).
// Destroying the engine destroys the loaded scene's objects with OnDisable/OnDestroy.
class Engine final : public IFrameHooks {
public:
    Engine();
    ~Engine() override;

    // The most recently constructed engine that is still alive (nullptr when it has been
    // destroyed), for the static look-ups below.
    static Engine* Current();

    void Tick(float deltaSeconds);
    // True while Tick runs.
    bool IsInFrame() const { return m_inFrame; }

    FramePhaseSignal& OnPhase(FramePhase phase) override;
    const FrameTime& Time() const override { return m_time; }
    // Applies from the next Tick; negative scales are refused with a logged error.
    void SetTimeScale(float scale);

    SceneManager& Scenes() { return m_scenes; }
    const SceneManager& Scenes() const { return m_scenes; }
    Application& App() { return m_application; }
    const Application& App() const { return m_application; }
    // The global shader values (see Shader for the static access).
    ShaderGlobals& Shaders() { return m_shaders; }
    const ShaderGlobals& Shaders() const { return m_shaders; }

    // A new active object in the active scene, or under `parent`.
    GameObject& CreateGameObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Deep-clones `original` under `parent`, or as a root of the active scene (see ::Instantiate).
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

    // Runs `callback` once at the end of the current frame (the next one when called between
    // frames or from the end-of-frame step itself).
    void CallAtEndOfFrame(std::function<void()> callback);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return m_scenes.ActiveScene().FindObjectOfType<T>(includeInactive);
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return m_scenes.ActiveScene().FindObjectsOfType<T>(includeInactive);
    }

private:
    friend class Application;
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend void Destroy(Object* object);
    friend void DestroyImmediate(Object* object);
    friend GameObject* Instantiate(const GameObject& original, GameObject* parent);

    // Marks a stretch in which callbacks may run: memory of objects destroyed meanwhile is only
    // released once no such stretch is open (ReleaseIfIdle).
    class BusyScope {
    public:
        explicit BusyScope(Engine& engine) : m_engine(engine) { ++m_engine.m_busy; }
        ~BusyScope() { --m_engine.m_busy; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Engine& m_engine;
    };

    static Engine* EngineOf(const Object& object);
    static Engine* EngineOf(const GameObject& object);
    static Engine* EngineOf(const Component& component);
    static bool IsLive(const GameObject& object);
    static bool ShouldBeAwake(const Component& component);

    // Activity and lifecycle.
    static void RefreshActive(GameObject& root);
    static void HierarchyChanged(GameObject& root);
    static void ComponentChanged(Component& component);
    // A running component switched its Update or LateUpdate calls: it joins or leaves the lists.
    static void UpdateCallsChanged(Component& component);
    void SyncTree(GameObject& root);
    void SyncComponent(Component& component);
    void Enlist(Component& component);
    void Delist(Component& component);
    void Invoke(Component& component, void (Component::*callback)());
    void CompactLists();

    // Structure.
    static GameObject& CreateRoot(Scene& scene, std::string name);
    static GameObject& CreateChild(GameObject& parent, std::string name);
    static bool Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
    static GameObject* InstantiateInto(const GameObject& original, GameObject* parent, Scene* scene);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneMap& clones);
    static void SetSceneOfTree(GameObject& root, Scene* scene);
    static std::unique_ptr<GameObject> Detach(GameObject& object);
    static std::vector<std::unique_ptr<GameObject>> DetachAll(const std::vector<GameObject*>& objects);
    static void Unlink(GameObject& object);
    static std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& object);

    // Destruction.
    static void DestroyLater(Object* object);
    static void DestroyAtOnce(Object* object);
    static void DestroyTemplatePart(Object& object);
    void DestroyNow(Object& object);
    void DestroyObjects(const std::vector<GameObject*>& roots);
    void DestroyComponent(Component& component);
    void MarkTreeDestroyed(GameObject& root);
    void MarkComponentDestroyed(Component& component);
    void Bury(std::unique_ptr<Object> object);
    void ProcessDestroyQueue();
    void UnloadActiveScene();
    void ReleaseIfIdle();

    // Routines.
    RoutineHandle StartRoutineOf(Component& owner, Routine routine);
    static void StopSlot(detail::RoutineSlot& slot);
    // The innermost routine of a chain of nested routines: the one that is actually waiting.
    static Routine::Handle Leaf(Routine::Handle root);
    void StepRoutines(bool endOfFrame);
    // Whether the step of routines in the frame may end a wait: one waits for a frame or a
    // predicate, or the soonest timed end has come (read from the engine's own words, not from
    // the heaps, so that most frames pass the step over without a call).
    bool RoutinesMayGoOn() const {
        return !m_frameWaits.empty() || m_secondsWaitsEnd <= m_time.time ||
               m_realtimeWaitsEnd <= m_time.unscaledTime;
    }
    bool IsWaitOver(detail::RoutineSlot& slot, detail::WaitRequest& wait, bool endOfFrame) const;
    void Resume(const std::shared_ptr<detail::RoutineSlot>& slot, std::coroutine_handle<> point);
    void Arm(const detail::RoutineSlot& slot, detail::WaitRequest& wait);
    void CompactRoutines();

    // Frame.
    void Dispatch(FramePhase phase);
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, int Component::*slot, bool Component::*none,
                    void (Component::*callback)());
    void RunEndOfFrameCallbacks();

    // Application.
    // Calls `call` with each component of the active scene that existed when the walk began (none
    // that an earlier call made), root by root, in hierarchy order: a list of every component at
    // once would cost a grown city megabytes at the moment it quits. The caller holds the engine
    // busy, so what a call destroys keeps its memory until the walk is over.
    void ForEachSceneComponent(const std::function<void(Component&)>& call) const;
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // An idle frame reads the engine's members from here to the scene manager, placed together
    // so that they take few cache lines: the hooks, the time, the lists, the flags, the waits'
    // lists and ends, and the queues a frame empties.
    FramePhaseSignal m_phases[5];
    FrameTime m_time;

    // Active and enabled, in enabling order, less those whose class has no Update (or LateUpdate);
    // gaps are null.
    std::vector<Component*> m_updating;
    std::vector<Component*> m_lateUpdating;
    std::vector<Component*> m_pendingStart;  // active and enabled, not started yet; gaps are null
    bool m_listsHaveGaps = false;
    bool m_startsTaken = false;      // RunStarts took entries off m_pendingStart since CompactLists
    bool m_routinesStopped = false;  // since the last CompactRoutines
    bool m_inFrame = false;
    bool m_shuttingDown = false;
    int m_busy = 0;
    // An armed wait a step may have to look at: its entry's place and arming, and for a timed
    // wait its end. The waits of frames and predicates are looked at every step, those of the end
    // of the frame at its end, and the timed ones only once their time is reached (a grown city's
    // routines waiting seconds cost a frame nothing until then).
    struct WaitRecord {
        double until = 0.0;
        std::size_t index = 0;
        std::uint32_t arming = 0;
    };
    std::vector<WaitRecord> m_frameWaits;       // NextFrame, Until, While and none
    std::vector<WaitRecord> m_endOfFrameWaits;  // EndOfFrame
    // The fronts' ends of the two heaps below, kept as they change (infinity for an empty heap).
    double m_secondsWaitsEnd = std::numeric_limits<double>::infinity();
    double m_realtimeWaitsEnd = std::numeric_limits<double>::infinity();
    std::vector<ObjectRef<Object>> m_destroyQueue;
    std::vector<std::function<void()>> m_endOfFrameCallbacks;
    std::vector<std::function<void()>> m_spareEndOfFrameCallbacks;  // empty; its room is reused
    std::vector<std::unique_ptr<Object>> m_graveyard;               // destroyed, memory not yet released
    SceneManager m_scenes;
    Application m_application;
    ShaderGlobals m_shaders;

    // A started routine and, copied when its wait is armed, the earliest it may go on, so that a
    // frame passes over a routine that still waits without reading the routine itself.
    struct RoutineEntry {
        std::shared_ptr<detail::RoutineSlot> slot;
        double until = 0.0;  // for a timed wait: the (scaled or unscaled) time it ends
        std::int64_t frame = 0;
        std::uint32_t arming = 0;  // counts its armings: a wait record of an earlier one is stale
        detail::WaitKind kind = detail::WaitKind::None;
        bool armed = false;
    };
    void FileWait(std::size_t index);
    // The end of the soonest wait of a heap of timed waits; infinity without any.
    static double SoonestEnd(const std::vector<WaitRecord>& heap);
    std::vector<RoutineEntry> m_routines;        // in start order
    std::vector<WaitRecord> m_secondsWaits;      // Seconds: a heap, the soonest end first
    std::vector<WaitRecord> m_realtimeWaits;     // SecondsRealtime: a heap, the soonest end first
    std::vector<WaitRecord> m_dueWaits;          // what the running step looks at
    std::int64_t m_endOfFrameRoutinesFrame = 0;  // frame whose end-of-frame routines ran
};

// Deep-clones `original` (its components through Component::Clone, its children, active flags,
// layer, tag, name and local transform). The clone goes under `parent` (keeping the original's local
// transform), or, with no parent, becomes a root of the active scene of Engine::Current(). Each
// cloned component's OnCloned runs with the map of originals to clones; then, if the clone is
// active in a loaded scene, Awake/OnEnable run as for new objects. Returns nullptr, with a logged
// error, when the original is destroyed, the parent is being destroyed, or there is no engine.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

// FindObjectOfType / FindObjectsOfType on the active scene of Engine::Current() (nullptr / empty
// when there is no engine).
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->FindObjectOfType<T>(includeInactive) : nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace fd::engine

#pragma once

#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace fd::engine {

class Component;
class Engine;
class GameObject;
class Transform;

namespace detail {

// The components of `gameObject`, in the order they were added.
std::span<const std::unique_ptr<Component>> ComponentsOf(const GameObject& gameObject);

// `cast(component)`, remembered by the pair (the component's class, `wanted`) in a table of the
// calling thread, as the distance from the component to the answer (or that there is none).
void* CachedCast(Component& component, const std::type_info& wanted, void* (*cast)(Component&));

}  // namespace detail

// Base of behaviour attached to a GameObject (GameObject::AddComponent). The object owns it.
//
// The engine calls the protected virtual callbacks, each wrapped so that an exception is written to
// the engine log (with the component as context) and the frame goes on:
// - Awake: once, when the component is first part of an active object in a loaded scene: at
//   AddComponent when the object is active, otherwise when the object becomes active. It runs even
//   when the component is disabled.
// - OnEnable / OnDisable: whenever the component starts or stops being active and enabled (object
//   active in the hierarchy and SetEnabled(true)). OnEnable follows Awake directly.
// - Start: once, at the start of the first frame in which the component is active and enabled,
//   before its first Update. A component enabled during a frame starts in the next frame.
// - Update / LateUpdate: every frame while active and enabled, after Start.
// - OnDestroy: when it (or its object) is destroyed, after OnDisable; only if Awake ran.
// - OnApplicationPause / OnApplicationQuit: see Application.
// Any callback may add components, create, instantiate or destroy objects, or change activity.
//
// Cloning: Instantiate clones components through Clone(); derive from CloneableComponent to get it
// from the copy constructor. A copy keeps the enabled flag and the class's own members; everything
// the engine tracks (owner, lifecycle, routines) starts afresh.
class Component : public Object {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    // The owner. Valid from Awake on (and in OnCloned), not in the constructor.
    GameObject& GetGameObject() const { return *m_gameObject; }
    // Whether the component is attached to a game object (a component made on its own is not).
    bool HasGameObject() const { return m_gameObject != nullptr; }
    Transform& GetTransform() const;
    // The engine of the scene its object is in; nullptr for a component of a template.
    Engine* GetEngine() const;

    // A component's name is its object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool IsEnabled() const { return m_enabled; }
    // Enabling calls OnEnable when the object is active; disabling calls OnDisable when it ran.
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return m_running; }

    // The first component of the owner that is a `T` (by dynamic_cast), or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const std::unique_ptr<Component>& component : detail::ComponentsOf(*m_gameObject)) {
            if (T* match = component->As<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    // This component as a `T` (dynamic_cast), or nullptr. The answers are remembered by class: a
    // component's class never changes, so the cast from a class to `T` always moves the pointer by
    // the same amount, and a failed cast through a class with virtual bases compares type names,
    // a cost look-ups made every frame would pay again and again. The memory is one table per
    // thread, not one per component (a grown city has hundreds of thousands of them).
    template <typename T>
    T* As() {
        return static_cast<T*>(detail::CachedCast(*this, typeid(T), [](Component& component) -> void* {
            return const_cast<void*>(static_cast<const void*>(dynamic_cast<T*>(&component)));
        }));
    }

    // Starts `routine` and runs it up to its first suspension before returning. The routine belongs
    // to this component: it is stopped (its frame destroyed) when the component is destroyed or its
    // object stops being active in the hierarchy; disabling the component alone does not stop it.
    // Fails with a logged error (empty handle) when the object is not active in a loaded scene, or
    // when the routine is empty or already started.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this component; a routine stopping itself ends at its next suspension.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A new copy of this component, unattached; nullptr (the default) when the class cannot be
    // cloned, in which case Instantiate leaves it out of the clone with a logged error.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    Component() = default;
    Component(const Component& other);

    // Called on each clone after the whole tree is cloned and attached, before its Awake; use
    // `clones.Remap(...)` to point references into the original tree at their clones.
    virtual void OnCloned(const CloneMap& /*clones*/) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base Update and LateUpdate do nothing, and tell the engine so: once one has run, the
    // engine stops calling it for this component, whose class has no per-frame work of that kind.
    // An override therefore never calls Component::Update or Component::LateUpdate.
    virtual void Update() { m_noUpdate = true; }
    virtual void LateUpdate() { m_noLateUpdate = true; }
    // Switches the engine's calls of this component's Update (LateUpdate) off or on; on by
    // default. A component with no per-frame work for a while (an animator without a state
    // machine) switches them off and costs a frame nothing until it switches them on again; a call
    // switched on during a frame runs from the next one.
    void SetUpdateCalls(bool on);
    void SetLateUpdateCalls(bool on);
    virtual void OnDisable() {}
    // Its object's layer has changed from `previousLayer` (running or not; not wrapped, for the
    // platform's own bookkeeping: the colliders' lists by layer).
    virtual void OnLayerChanged(int /*previousLayer*/) {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* m_gameObject = nullptr;
    // The routines it started; made by the first (most components start none, and a grown city
    // has hundreds of thousands of components).
    std::unique_ptr<std::vector<std::shared_ptr<detail::RoutineSlot>>> m_routines;
    int m_updateSlot = -1;      // index in the engine's list of running components to Update
    int m_lateUpdateSlot = -1;  // index in the engine's list of running components to LateUpdate
    int m_startSlot = -1;       // index in the engine's list of components waiting for Start
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_running = false;
    // The class has no Update (or LateUpdate) of its own: the base's ran once.
    bool m_noUpdate = false;
    bool m_noLateUpdate = false;
    // Switched off by the class (SetUpdateCalls, SetLateUpdateCalls).
    bool m_updateCallsOff = false;
    bool m_lateUpdateCallsOff = false;
};

// Gives `Derived` a Clone() made from its copy constructor:
//   class Spinner : public CloneableComponent<Spinner> { ... };
// `Base` lets a class derive from another component class (which must itself derive from
// Component): `class FastSpinner : public CloneableComponent<FastSpinner, Spinner>`.
template <typename Derived, typename Base = Component>
class CloneableComponent : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace fd::engine

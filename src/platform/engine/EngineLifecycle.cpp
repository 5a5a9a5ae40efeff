// Activity, lifecycle callbacks, hierarchy changes, instantiation and destruction.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/HierarchyLink.h"
#include "platform/engine/Log.h"

namespace fd::engine {
namespace {

// Rounds of destruction a scene unload runs for objects created by the OnDestroy of the previous
// round, before it removes the rest without callbacks.
constexpr int kUnloadRounds = 16;

// Appends in pre-order: an object comes before its children, and siblings keep their order. The
// list is not cleared first, and it holds plain pointers, so it serves only while the objects stay
// in memory.
void CollectTree(GameObject& root, std::vector<GameObject*>& objects) {
    objects.push_back(&root);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        CollectTree(root.GetChild(i), objects);
    }
}

std::string Quoted(const Object& object) {
    return "'" + object.Name() + "'";
}

// A zero divisor gives 0 instead of infinity or NaN, so a parent flattened on one axis cannot put
// such a value into a local scale.
float SafeDivide(float value, float divisor) {
    return divisor != 0.0f ? value / divisor : 0.0f;
}

}  // namespace

// ---- Look-ups -------------------------------------------------------------------------------

Engine* Engine::EngineOf(const GameObject& object) {
    // An object without a scene is part of a template. The null result is how callers know that it
    // gets no callbacks and has no destroy queue or graveyard.
    return object.m_scene != nullptr ? &object.m_scene->m_engine : nullptr;
}

Engine* Engine::EngineOf(const Component& component) {
    return component.m_gameObject != nullptr ? EngineOf(*component.m_gameObject) : nullptr;
}

Engine* Engine::EngineOf(const Object& object) {
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&object)) {
        return EngineOf(*gameObject);
    }
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        return EngineOf(*component);
    }
    return nullptr;
}

bool Engine::IsLive(const GameObject& object) {
    // Nothing in a scene counts as live while that scene is being built, whatever its active flags
    // say, so a sync made during the build runs no Awake.
    return object.m_scene != nullptr && !object.m_scene->m_building && object.m_activeInHierarchy &&
           !object.m_destroying && !object.m_destroyed;
}

// The enabled flag is left out on purpose: a disabled component on a live object still gets its
// Awake. SyncComponent adds the flag for running only.
bool Engine::ShouldBeAwake(const Component& component) {
    return component.m_gameObject != nullptr && !component.m_destroying && !component.m_destroyed &&
           IsLive(*component.m_gameObject);
}

// ---- Activity -------------------------------------------------------------------------------

void Engine::RefreshActive(GameObject& root) {
    // Reads the parent's cached flag instead of walking up, so the parent must be current first;
    // the recursion goes top-down for that reason. With m_activeSelf true under an inactive parent
    // the result is false, and that false then reaches the whole subtree.
    root.m_activeInHierarchy =
        root.m_activeSelf && (root.m_parent == nullptr || root.m_parent->m_activeInHierarchy);
    for (const std::unique_ptr<GameObject>& child : root.m_children) {
        RefreshActive(*child);
    }
}

void Engine::HierarchyChanged(GameObject& root) {
    // The flags of the whole subtree are settled before the first callback runs, so no callback
    // sees a half-updated tree. For a template this is all that happens.
    RefreshActive(root);
    if (Engine* engine = EngineOf(root)) {
        // While the scope lives, ReleaseIfIdle returns early, so objects destroyed by a callback
        // keep their memory and the walk can still read their flags.
        BusyScope busy(*engine);
        engine->SyncTree(root);
    }
}

void Engine::ComponentChanged(Component& component) {
    if (Engine* engine = EngineOf(component)) {
        BusyScope busy(*engine);
        engine->SyncComponent(component);
    }
}

void Engine::UpdateCallsChanged(Component& component) {
    Engine* engine = EngineOf(component);
    if (engine == nullptr || !component.m_running) {
        return;  // Enlist reads the flags when the component starts running
    }
    // A slot is the component's index in the list, or -1 when it is not on it. Testing the slot
    // first makes repeated calls harmless: a component is neither listed twice nor removed twice.
    const auto sync = [engine, &component](std::vector<Component*>& list, int Component::*slot, bool wanted) {
        if (wanted && component.*slot < 0) {
            component.*slot = static_cast<int>(list.size());
            list.push_back(&component);
        } else if (!wanted && component.*slot >= 0) {
            // Leaves a hole instead of erasing, since an erase would shift later components and
            // make their stored slots wrong. CompactLists closes the holes once the engine is
            // idle.
            list[static_cast<std::size_t>(component.*slot)] = nullptr;
            component.*slot = -1;
            engine->m_listsHaveGaps = true;
        }
    };
    sync(engine->m_updating, &Component::m_updateSlot, !component.m_noUpdate && !component.m_updateCallsOff);
    sync(engine->m_lateUpdating, &Component::m_lateUpdateSlot,
         !component.m_noLateUpdate && !component.m_lateUpdateCallsOff);
}

void Engine::SyncTree(GameObject& root) {
    // Callbacks may change the tree under us: walk snapshots and re-check each entry. Entries
    // destroyed meanwhile are still in memory (the engine is busy), so the checks are safe.
    std::vector<GameObject*> objects;
    CollectTree(root, objects);
    std::vector<Component*> components;
    for (GameObject* object : objects) {
        if (object->m_destroyed) {
            continue;
        }
        // Taken when the walk reaches the object, so components that earlier callbacks added to it
        // are included. Objects created under the tree during the walk are not in the snapshot.
        components.clear();
        for (const std::unique_ptr<Component>& component : object->m_components) {
            components.push_back(component.get());
        }
        for (Component* component : components) {
            // An earlier callback may have destroyed this component or taken it off the object;
            // either way it is no longer this walk's to sync.
            if (!component->m_destroyed && component->m_gameObject == object) {
                SyncComponent(*component);
            }
        }
    }
}

// Brings one component's lifecycle in line with its object's state and its enabled flag. Each
// step re-reads the state, since the callback before it may have changed it.
void Engine::SyncComponent(Component& component) {
    if (!component.m_awoken && ShouldBeAwake(component)) {
        // Set before the call, so a sync started from inside Awake does not run Awake again. If
        // Awake throws, it still counts as done and is not retried.
        component.m_awoken = true;
        Invoke(component, &Component::Awake);
    }
    // Worked out after Awake, not before: an Awake that disables its component or deactivates its
    // object makes this false, and OnEnable is then not called.
    const bool shouldRun = component.m_enabled && ShouldBeAwake(component);
    if (shouldRun && !component.m_running) {
        // The flag and the list entries are set before the callback. If OnEnable disables its own
        // component, the nested sync finds it running, takes the other branch and calls OnDisable,
        // so the two calls stay paired.
        component.m_running = true;
        Enlist(component);
        Invoke(component, &Component::OnEnable);
    } else if (!shouldRun && component.m_running) {
        component.m_running = false;
        Delist(component);
        Invoke(component, &Component::OnDisable);
    }
    // Routines follow the object, not the enabled flag: disabling a component leaves them running,
    // while deactivating or destroying its object stops them.
    if (component.m_routines != nullptr && !component.m_routines->empty() && !ShouldBeAwake(component)) {
        component.StopAllRoutines();
    }
}

// Expects a component that has just started running and is on neither update list. These two slots
// are not checked, so a second call without a Delist between would list the component twice and
// lose its first slot.
void Engine::Enlist(Component& component) {
    if (!component.m_noUpdate && !component.m_updateCallsOff) {
        component.m_updateSlot = static_cast<int>(m_updating.size());
        m_updating.push_back(&component);
    }
    if (!component.m_noLateUpdate && !component.m_lateUpdateCallsOff) {
        component.m_lateUpdateSlot = static_cast<int>(m_lateUpdating.size());
        m_lateUpdating.push_back(&component);
    }
    // A component disabled before its Start lost its place here through Delist, so it queues again
    // each time it is enabled until it has started.
    if (!component.m_started && component.m_startSlot < 0) {
        component.m_startSlot = static_cast<int>(m_pendingStart.size());
        m_pendingStart.push_back(&component);
    }
}

// Can be called for a component on no list, because each slot is checked first. Entries become
// null instead of being erased, so code that goes through these lists has to skip nulls until they
// are compacted.
void Engine::Delist(Component& component) {
    if (component.m_updateSlot >= 0) {
        m_updating[static_cast<std::size_t>(component.m_updateSlot)] = nullptr;
        component.m_updateSlot = -1;
        m_listsHaveGaps = true;
    }
    if (component.m_lateUpdateSlot >= 0) {
        m_lateUpdating[static_cast<std::size_t>(component.m_lateUpdateSlot)] = nullptr;
        component.m_lateUpdateSlot = -1;
        m_listsHaveGaps = true;
    }
    if (component.m_startSlot >= 0) {
        m_pendingStart[static_cast<std::size_t>(component.m_startSlot)] = nullptr;
        component.m_startSlot = -1;
        m_listsHaveGaps = true;
    }
}

// An exception ends here and is logged against the component, so one failing callback does not
// stop the walk over the others. Callers set their state flags before calling, and those stay set
// after a throw.
void Engine::Invoke(Component& component, void (Component::*callback)()) {
    try {
        (component.*callback)();
    } catch (...) {
        Log::Exception(std::current_exception(), &component);
    }
}

namespace {

// Room a running list keeps however empty it gets.
constexpr std::size_t kListRoomKept = 1024;

// A frame that makes a grown city's views puts every new component on the lists (waiting for its
// Start, its first Update and LateUpdate), and most leave them again in the next frame: a list
// that holds under a quarter of its room gives the rest back, so that the city does not keep room
// for every component it ever made. The order, and so every component's slot, stays.
void GiveBackRoom(std::vector<Component*>& list) {
    // With room for 8192 and 1000 entries, 1000 is under 2048, so the list moves to a new buffer
    // with room for 2000. With 3000 entries it stays as it is.
    if (list.capacity() > kListRoomKept && list.size() < list.capacity() / 4) {
        std::vector<Component*> kept;
        // Reserving twice the size leaves space to grow and puts the list well above the quarter
        // mark, so the next compaction does not shrink it again.
        kept.reserve(std::max(kListRoomKept, 2 * list.size()));
        kept.assign(list.begin(), list.end());
        list.swap(kept);
    }
}

}  // namespace

// Changes the index of listed components, so it must not run while something walks the lists by
// position. ReleaseIfIdle calls it only when the busy count is zero.
void Engine::CompactLists() {
    // The lists shrink only where they have gaps or where the components waiting to start left
    // theirs: other frames leave them as they are.
    if (!m_listsHaveGaps && !m_startsTaken) {
        return;
    }
    m_startsTaken = false;
    if (m_listsHaveGaps) {
        const auto compact = [](std::vector<Component*>& list, int Component::*slot) {
            // The order of the remaining entries is kept and each slot is then rewritten to match.
            // From A, null, B the list becomes A, B, and B's slot goes from 2 to 1. Without the
            // rewrite, a later Delist would clear another component's entry.
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i) {
                list[i]->*slot = static_cast<int>(i);
            }
        };
        compact(m_updating, &Component::m_updateSlot);
        compact(m_lateUpdating, &Component::m_lateUpdateSlot);
        compact(m_pendingStart, &Component::m_startSlot);
        m_listsHaveGaps = false;
    }
    GiveBackRoom(m_updating);
    GiveBackRoom(m_lateUpdating);
    GiveBackRoom(m_pendingStart);
}

// ---- Structure ------------------------------------------------------------------------------

GameObject& Engine::CreateRoot(Scene& scene, std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    // Taken before the pointer is moved. The list owns the object through a pointer, so this
    // reference stays valid when the list reallocates.
    GameObject& created = *object;
    created.m_scene = &scene;
    scene.m_roots.push_back(std::move(object));
    return created;
}

GameObject& Engine::CreateChild(GameObject& parent, std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& created = *object;
    created.m_parent = &parent;
    // A child of a template part gets a null scene and so becomes part of the template too.
    created.m_scene = parent.m_scene;
    // A child made by a callback of a dying parent dies with it, without callbacks.
    created.m_destroying = parent.m_destroying || parent.m_destroyed;
    parent.m_children.push_back(std::move(object));
    // Needs m_parent to be set already, since a child created under an inactive parent has to
    // start out inactive in the hierarchy.
    RefreshActive(created);
    return created;
}

// Expects an object with a parent or a scene. A template root has neither and would lead to a null
// scene here, so Reparent and DestroyTemplatePart turn it away before they detach.
std::vector<std::unique_ptr<GameObject>>& Engine::Siblings(GameObject& object) {
    return object.m_parent != nullptr ? object.m_parent->m_children : object.m_scene->m_roots;
}

void Engine::Unlink(GameObject& object) {
    if (object.m_parent != nullptr && object.m_transform.m_watchedBelow != 0) {
        // The ancestors' counts include this subtree's, so they must lose it while m_parent still
        // leads to them. With a count of 3, the parent's transform is given -3. The cast comes
        // before the minus so that the negation is signed.
        Transform::AddWatchedBelow(&object.m_parent->m_transform,
                                   -static_cast<std::int64_t>(object.m_transform.m_watchedBelow));
    }
    // m_scene is left set on purpose: Reparent still reads it after the detach to reach the
    // scene's root list.
    object.m_parent = nullptr;
    NoteHierarchyChanged();
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>& siblings = Siblings(object);
    // From the back: objects leave most often soon after they came, or last first.
    const auto it =
        std::find_if(siblings.rbegin(), siblings.rend(),
                     [&object](const std::unique_ptr<GameObject>& s) { return s.get() == &object; });
    // The search result is used unchecked, so the object must really be in its sibling list.
    // Moving the pointer out before the erase keeps the object alive for the caller.
    std::unique_ptr<GameObject> owned = std::move(*it);
    // Turns the reverse iterator into a forward one for the same element. A reverse iterator's
    // base lies one past its element, so for index 2 the base is 3, and stepping once further
    // gives base 2.
    siblings.erase(std::next(it).base());
    Unlink(object);
    return owned;
}

// Expects distinct objects, each held in its sibling list, and returns them in the order given.
// Duplicates would end up with two owners; DestroyObjects rules them out through its marks.
std::vector<std::unique_ptr<GameObject>> Engine::DetachAll(const std::vector<GameObject*>& objects) {
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(objects.size());
    constexpr std::size_t kOneByOne = 16;
    if (objects.size() <= kOneByOne) {
        for (GameObject* object : objects) {
            owned.push_back(Detach(*object));
        }
        return owned;
    }
    // Many at once (a scene's roots, a pool's items): one sweep of each sibling list instead of a
    // search and an erase per object, which made tearing down a large scene quadratic.
    const std::unordered_set<const GameObject*> leaving(objects.begin(), objects.end());
    std::unordered_set<const void*> swept;
    for (GameObject* object : objects) {
        std::vector<std::unique_ptr<GameObject>>& siblings = Siblings(*object);
        // Objects with the same parent share one list. The first of them sweeps out all that are
        // leaving, and the rest find the list's address already noted.
        if (!swept.insert(&siblings).second) {
            continue;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            std::unique_ptr<GameObject>& slot = siblings[i];
            if (leaving.contains(slot.get())) {
                // Owned again below, in the order asked for.
                [[maybe_unused]] GameObject* released = slot.release();
                continue;
            }
            // Closes the gaps in one pass and keeps the order. With A, B, C, D and B leaving, C
            // moves to index 1, D to index 2, and the list is cut to three. The test avoids moving
            // a pointer onto itself.
            if (kept != i) {
                siblings[kept] = std::move(slot);
            }
            ++kept;
        }
        siblings.resize(kept);
    }
    // Unlinking waits until every list is swept, because Siblings finds a list through m_parent.
    // The released objects have no owner until they are added here, and the room reserved at the
    // top means that adding them does not allocate.
    for (GameObject* object : objects) {
        Unlink(*object);
        owned.emplace_back(object);
    }
    return owned;
}

bool Engine::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    if (object.m_parent == parent) {
        return true;
    }
    const std::string what = "SetParent of " + Quoted(object) + ": ";
    if (object.m_destroying || object.m_destroyed) {
        Log::Error(what + "the object is being destroyed", &object);
        return false;
    }
    // Must come before the detach: without a parent or a scene there is no sibling list to take
    // the object from.
    if (object.m_parent == nullptr && object.m_scene == nullptr) {
        Log::Error(what + "a template's root belongs to its creator; instantiate it instead", &object);
        return false;
    }
    if (parent == nullptr && object.m_scene == nullptr) {
        Log::Error(what + "a part of a template cannot become a scene root", &object);
        return false;
    }
    if (parent != nullptr) {
        // Such a move would close the parent chain into a loop, with the object owned from within
        // its own subtree.
        if (parent->IsChildOf(object)) {
            Log::Error(what + "the new parent " + Quoted(*parent) + " is the object or lies under it",
                       &object);
            return false;
        }
        if (parent->m_destroying || parent->m_destroyed) {
            Log::Error(what + "the new parent " + Quoted(*parent) + " is being destroyed", &object);
            return false;
        }
        // Two template parts both have a null scene and pass this test, so parts can be moved
        // within and between templates. A move between a template and a scene is refused.
        if (parent->m_scene != object.m_scene) {
            Log::Error(what + "the new parent " + Quoted(*parent) + " is in another scene", &object);
            return false;
        }
    }

    Transform& transform = object.m_transform;
    // World values depend on the parent chain, so they are read before the detach and written back
    // only once the new parent is in place.
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();

    std::unique_ptr<GameObject> owned = Detach(object);
    if (parent != nullptr) {
        object.m_parent = parent;
        parent->m_children.push_back(std::move(owned));
        // Gives the new ancestors the count that Unlink took from the old ones. Both sides have to
        // match, or the counts above would drift with each move.
        if (transform.m_watchedBelow != 0) {
            Transform::AddWatchedBelow(&parent->m_transform, transform.m_watchedBelow);
        }
    } else {
        object.m_scene->m_roots.push_back(std::move(owned));
    }
    NoteHierarchyChanged();
    // The world values below have changed (unless the writes below put them back).
    if (transform.m_watchedBelow != 0) {
        transform.NotifyChanged();
    }

    if (worldPositionStays) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        const Vector3 parentScale = parent != nullptr ? parent->m_transform.LossyScale() : Vector3::One();
        // Local scale is the world scale divided by the parent's, axis by axis: a world scale of 6
        // under a parent scale of 2 becomes 3. Under a parent scale of 0 it becomes 0, so the
        // world scale cannot be kept on that axis.
        transform.SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                                 SafeDivide(scale.z, parentScale.z)});
    }
    // Comes last because it may run callbacks, which should see the object at its final place and
    // with its final transform.
    HierarchyChanged(object);
    return true;
}

// Builds a detached copy: the top object has no parent, and no object in it has a scene or a
// refreshed active flag yet. InstantiateInto fills these in. No engine callback runs here.
std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original, CloneMap& clones) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(original.m_name, GameObject::SharedName{}));
    copy->m_activeSelf = original.m_activeSelf;
    copy->m_layer = original.m_layer;
    copy->m_tag = original.m_tag;
    copy->m_transform.SetLocalPosition(original.m_transform.LocalPosition());
    copy->m_transform.SetLocalRotation(original.m_transform.LocalRotation());
    copy->m_transform.SetLocalScale(original.m_transform.LocalScale());
    // Pairs each original with its copy, so that OnCloned can later look up the counterpart of an
    // object or component inside the cloned tree.
    clones.Add(original, *copy);

    copy->m_components.reserve(original.m_components.size());
    for (const std::unique_ptr<Component>& component : original.m_components) {
        std::unique_ptr<Component> clone;
        try {
            clone = component->Clone();
        } catch (...) {
            Log::Exception(std::current_exception(), component.get());
        }
        // Reached both when Clone returned nothing and when it threw, so a throw logs two
        // messages. The component is left out and the rest of the tree is still cloned.
        if (clone == nullptr) {
            Log::Error("Instantiate: a component of " + Quoted(original) +
                           " cannot be cloned (no Clone()); the clone is made without it",
                       component.get());
            continue;
        }
        clone->m_gameObject = copy.get();
        clones.Add(*component, *clone);
        copy->m_components.push_back(std::move(clone));
    }
    copy->m_children.reserve(original.m_children.size());
    for (const std::unique_ptr<GameObject>& child : original.m_children) {
        std::unique_ptr<GameObject> childCopy = CloneTree(*child, clones);
        childCopy->m_parent = copy.get();
        copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
}

void Engine::SetSceneOfTree(GameObject& root, Scene* scene) {
    root.m_scene = scene;
    for (const std::unique_ptr<GameObject>& child : root.m_children) {
        SetSceneOfTree(*child, scene);
    }
}

// Expects a parent or a scene. With a parent, the scene argument is ignored and the parent's scene
// is used, which is null for a template; without one, the given scene must not be null.
GameObject* Engine::InstantiateInto(const GameObject& original, GameObject* parent, Scene* scene) {
    // Only a destroyed original is refused; one still in the middle of being destroyed can be
    // cloned.
    if (original.m_destroyed) {
        Log::Error("Instantiate: the original " + Quoted(original) + " is destroyed");
        return nullptr;
    }
    if (parent != nullptr && (parent->m_destroying || parent->m_destroyed)) {
        Log::Error("Instantiate: the parent " + Quoted(*parent) + " is being destroyed", parent);
        return nullptr;
    }
    Scene* target = parent != nullptr ? parent->m_scene : scene;
    Engine* engine = target != nullptr ? &target->m_engine : nullptr;
    std::optional<BusyScope> busy;
    if (engine != nullptr) {
        busy.emplace(*engine);
    }

    CloneMap clones;
    // The copy is finished before it is linked in. If the parent is the original itself or lies
    // under it, linking earlier would let the copying run into its own result.
    std::unique_ptr<GameObject> clone = CloneTree(original, clones);
    GameObject* result = clone.get();
    if (parent != nullptr) {
        result->m_parent = parent;
        parent->m_children.push_back(std::move(clone));
    } else {
        target->m_roots.push_back(std::move(clone));
    }
    // Scene and active flags are set for the whole clone before the first OnCloned, so those calls
    // already find it in its place.
    SetSceneOfTree(*result, target);
    RefreshActive(*result);

    std::vector<GameObject*> objects;
    CollectTree(*result, objects);
    const auto onCloned = [&clones](Component& component) {
        try {
            component.OnCloned(clones);
        } catch (...) {
            Log::Exception(std::current_exception(), &component);
        }
    };
    if (engine != nullptr) {
        // The engine is busy: what an OnCloned destroys keeps its memory (marked destroyed) until
        // the clone is done, so plain pointers serve, and a clone's components get no alive
        // token they may never need (a grown city clones hundreds of thousands of them).
        std::vector<Component*> cloned;
        for (GameObject* object : objects) {
            for (const std::unique_ptr<Component>& component : object->m_components) {
                cloned.push_back(component.get());
            }
        }
        for (Component* component : cloned) {
            if (!component->m_destroyed) {
                onCloned(*component);
            }
        }
    } else {
        // Parts of a template go at once when destroyed: watch them.
        std::vector<ObjectRef<Component>> cloned;
        for (GameObject* object : objects) {
            for (const std::unique_ptr<Component>& component : object->m_components) {
                cloned.emplace_back(component.get());
            }
        }
        for (const ObjectRef<Component>& reference : cloned) {
            if (Component* component = reference.Get()) {
                onCloned(*component);
            }
        }
    }
    // Awake and OnEnable start only after every OnCloned has run, so an early Awake does not meet
    // a component elsewhere in the clone that still has its OnCloned to come. An OnCloned may also
    // have destroyed the clone, and then there is nothing to sync.
    if (engine != nullptr && !result->m_destroyed) {
        engine->SyncTree(*result);
    }
    return result;
}

// ---- Destruction ----------------------------------------------------------------------------

void Engine::DestroyLater(Object* object) {
    // The queued flag keeps an object from entering the queue twice, however often it is asked for
    // before the queue is worked through.
    if (object == nullptr || object->m_destroyed || object->m_destroying || object->m_destroyQueued) {
        return;
    }
    Engine* engine = EngineOf(*object);
    if (engine == nullptr) {
        DestroyTemplatePart(*object);
        return;
    }
    object->m_destroyQueued = true;
    engine->m_destroyQueue.emplace_back(object);
}

void Engine::DestroyAtOnce(Object* object) {
    // An object already in the queue is still accepted here. Its queue entry is passed over later,
    // when ProcessDestroyQueue finds it gone or marked.
    if (object == nullptr || object->m_destroyed || object->m_destroying) {
        return;
    }
    Engine* engine = EngineOf(*object);
    if (engine == nullptr) {
        DestroyTemplatePart(*object);
        return;
    }
    {
        // The inner block ends the busy scope before ReleaseIfIdle, which would otherwise always
        // return early. When called from a callback, an outer scope still counts, and the memory
        // is kept until that one ends.
        BusyScope busy(*engine);
        engine->DestroyNow(*object);
    }
    engine->ReleaseIfIdle();
}

void Engine::DestroyTemplatePart(Object& object) {
    // Parts of templates have never had callbacks, so they go at once.
    const auto markTree = [](auto& self, GameObject& root) -> void {
        root.MarkDestroyed();
        for (const std::unique_ptr<Component>& component : root.m_components) {
            component->MarkDestroyed();
        }
        for (const std::unique_ptr<GameObject>& child : root.m_children) {
            self(self, *child);
        }
    };
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (gameObject->m_parent == nullptr) {
            Log::Error("Destroy: " + Quoted(*gameObject) + " is a template root, which its creator owns",
                       gameObject);
            return;
        }
        // The whole subtree is marked before anything is freed, so a destructor that looks at
        // another part of it already finds that part marked destroyed.
        markTree(markTree, *gameObject);
        std::unique_ptr<GameObject> owned = Detach(*gameObject);
        return;
    }
    if (auto* component = dynamic_cast<Component*>(&object)) {
        GameObject* owner = component->m_gameObject;
        if (owner == nullptr) {
            Log::Error("Destroy: the component is not attached to an object; its creator owns it", component);
            return;
        }
        std::vector<std::unique_ptr<Component>>& components = owner->m_components;
        const auto it =
            std::find_if(components.begin(), components.end(),
                         [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
        component->MarkDestroyed();
        if (it != components.end()) {
            // Moved out first, so the component's destructor runs at the end of this block, when
            // the owner's list is already whole again.
            std::unique_ptr<Component> owned = std::move(*it);
            components.erase(it);
            NoteHierarchyChanged();
        }
    }
}

void Engine::DestroyNow(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyObjects({gameObject});
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*component);
    }
}

// Works in passes over the whole group: mark, then OnDisable for everything, then OnDestroy for
// everything, then detach and bury. No OnDestroy of the group runs before the OnDisable pass is
// through.
void Engine::DestroyObjects(const std::vector<GameObject*>& roots) {
    // Mark everything first, so that callbacks see the whole subtree as dying and cannot revive it.
    std::vector<GameObject*> dying;
    std::vector<GameObject*> dyingRoots;
    const auto mark = [&dying](auto& self, GameObject& object) -> void {
        object.m_destroying = true;
        dying.push_back(&object);
        for (const std::unique_ptr<Component>& component : object.m_components) {
            component->m_destroying = true;
        }
        for (const std::unique_ptr<GameObject>& child : object.m_children) {
            // A child already dying belongs to a destruction further up the stack, which runs its
            // callbacks; taking it again would call OnDestroy twice.
            if (!child->m_destroying && !child->m_destroyed) {
                self(self, *child);
            }
        }
    };
    for (GameObject* root : roots) {
        // Also drops duplicates and objects under an earlier root: given A and then a child of A,
        // the child is already marked and does not become a root of its own.
        if (!root->m_destroying && !root->m_destroyed) {
            dyingRoots.push_back(root);
            mark(mark, *root);
        }
    }

    std::vector<Component*> components;
    const auto snapshot = [&components](const GameObject& object) {
        components.clear();
        for (const std::unique_ptr<Component>& component : object.m_components) {
            components.push_back(component.get());
        }
    };
    for (GameObject* object : dying) {
        snapshot(*object);
        for (Component* component : components) {
            if (!component->m_destroyed && component->m_gameObject == object) {
                // The destroying mark makes ShouldBeAwake false, so the sync can only take the
                // stopping path: a running component is delisted and gets OnDisable, and one that
                // never ran gets nothing.
                SyncComponent(*component);  // OnDisable, stops routines
            }
        }
    }
    for (GameObject* object : dying) {
        snapshot(*object);
        for (Component* component : components) {
            // Only components that had their Awake get OnDestroy. Those on objects that were never
            // live go without either.
            if (!component->m_destroyed && component->m_gameObject == object && component->m_awoken) {
                Invoke(*component, &Component::OnDestroy);
            }
        }
    }
    // Roots removed meanwhile, by a scene unload started from one of their callbacks, are gone.
    std::erase_if(dyingRoots, [](const GameObject* root) { return root->m_destroyed; });
    for (std::unique_ptr<GameObject>& owned : DetachAll(dyingRoots)) {
        // Must follow the detach, because marking clears m_scene, which a root needs to find its
        // sibling list.
        MarkTreeDestroyed(*owned);
        Bury(std::move(owned));
    }
}

void Engine::DestroyComponent(Component& component) {
    if (component.m_destroying || component.m_destroyed) {
        return;
    }
    // Set before the callbacks, so that destroying the component again from its own OnDisable or
    // OnDestroy returns at the check above.
    component.m_destroying = true;
    SyncComponent(component);  // OnDisable, stops routines
    if (component.m_awoken) {
        Invoke(component, &Component::OnDestroy);
    }
    GameObject* owner = component.m_gameObject;
    MarkComponentDestroyed(component);
    std::vector<std::unique_ptr<Component>>& components = owner->m_components;
    const auto it =
        std::find_if(components.begin(), components.end(),
                     [&component](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (it != components.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        components.erase(it);
        NoteHierarchyChanged();
        Bury(std::move(owned));
    }
}

void Engine::MarkTreeDestroyed(GameObject& root) {
    root.MarkDestroyed();
    // Cuts the object off from the engine: EngineOf gives null from here on, so later changes to
    // it cause no callbacks.
    root.m_scene = nullptr;
    for (const std::unique_ptr<Component>& component : root.m_components) {
        MarkComponentDestroyed(*component);
    }
    for (const std::unique_ptr<GameObject>& child : root.m_children) {
        MarkTreeDestroyed(*child);
    }
}

void Engine::MarkComponentDestroyed(Component& component) {
    // Cleared directly, without OnDisable. Normal destruction has already been through
    // SyncComponent, so this matters for objects that an unload removes without callbacks.
    component.m_running = false;
    Delist(component);
    component.StopAllRoutines();
    component.MarkDestroyed();
}

// Keeps the memory until ReleaseIfIdle runs with nothing busy, since walks further up the stack
// may still hold plain pointers to the object.
void Engine::Bury(std::unique_ptr<Object> object) {
    m_graveyard.push_back(std::move(object));
}

void Engine::ProcessDestroyQueue() {
    // Objects queued by the OnDestroy calls of this step are handled in the same step.
    for (std::size_t i = 0; i < m_destroyQueue.size(); ++i) {
        // Copied out of the queue before the destruction, which may append entries and move the
        // queue's storage; the index loop is used for the same reason. The reference gives null if
        // the object has already gone.
        Object* object = m_destroyQueue[i].Get();
        if (object != nullptr && !object->m_destroying && !object->m_destroyed) {
            DestroyNow(*object);
        }
    }
    m_destroyQueue.clear();
}

void Engine::UnloadActiveScene() {
    Scene& scene = m_scenes.ActiveScene();
    for (int round = 0; round < kUnloadRounds; ++round) {
        std::vector<GameObject*> roots;
        for (const std::unique_ptr<GameObject>& root : scene.m_roots) {
            // Roots already dying are left to the call that started on them. If the OnDestroy of
            // root A creates root B, B is not marked and is taken in the next round.
            if (!root->m_destroying) {
                roots.push_back(root.get());
            }
        }
        if (roots.empty()) {
            break;
        }
        DestroyObjects(roots);
    }
    // What is left is either being destroyed by a call further up the stack, which has already
    // run their OnDisable, or was created by every round's OnDestroy again.
    const bool runaway =
        std::any_of(scene.m_roots.begin(), scene.m_roots.end(),
                    [](const std::unique_ptr<GameObject>& root) { return !root->m_destroying; });
    if (runaway) {
        Log::Error("unloading scene '" + scene.Name() +
                   "': objects kept being created while it was destroyed; the rest go without callbacks");
    }
    // Taking the last root each time lets Detach find it at once and erase it without shifting
    // others. Detaching comes before marking because it still needs the root's scene.
    while (!scene.m_roots.empty()) {
        GameObject& root = *scene.m_roots.back();
        root.m_destroying = true;
        std::unique_ptr<GameObject> owned = Detach(root);
        MarkTreeDestroyed(root);
        Bury(std::move(owned));
    }
}

void Engine::ReleaseIfIdle() {
    if (m_busy != 0) {
        return;
    }
    // Destructors may destroy more; repeat until nothing is left.
    while (!m_graveyard.empty()) {
        // Moved out before anything is freed, because a destructor may bury more objects. Those go
        // into the emptied member list, not the one being cleared, and the loop picks them up on
        // its next turn.
        std::vector<std::unique_ptr<Object>> dead = std::move(m_graveyard);
        m_graveyard.clear();
        dead.clear();
    }
    m_scenes.m_unloaded.clear();
    // Compacting waits for this point because no busy scope is open, so closing gaps cannot shift
    // entries under a walk that runs inside one.
    CompactLists();
    CompactRoutines();
}

}  // namespace fd::engine

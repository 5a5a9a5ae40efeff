#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/pools/IObjectsPull.h"

namespace fd {

class IMapObject;
class IPullableObject;

// A pool of clones of one map object model (a catalogue prototype). Map object models are owned by
// shared_ptr, so unlike MObjectsPull this pool owns its idle clones: a clone it hands out belongs
// to whoever took it (the city map, for a placed object), and comes back through its own
// FreeObject, which calls PushInstance here (the pool takes it back through shared_from_this).
//
// A new clone is made with the prototype's Clone(), given this pool as its pullSource, pushed
// (OnPush) and popped (OnPop), as every clone that leaves the pool is. A clone still out when the
// pool goes forgets the pool (its pullSource is cleared), so its FreeObject has nowhere to go
// instead of reaching a destroyed pool. Errors go to the Map channel. Main thread only.
class MapObjectModelsPull final : public IObjectPullWithLevel, public IObjectPullWithPeek {
public:
    MapObjectModelsPull() = default;
    ~MapObjectModelsPull() override;

    bool IsInitialized() const override { return m_isInitialized; }
    void IsInitialized(bool initialized) override { m_isInitialized = initialized; }
    // Tells the pools of one type id apart; the pool itself does not read it.
    int Level() const override { return m_level; }
    void Level(int level) override { m_level = level; }

    // `prototype` must be a map object model owned by shared_ptr; anything else is logged and the
    // pool stays without a prototype. Starts an empty stack and pre-makes `preinstancesCount`
    // idle clones.
    void InstanitePull(IPullableObject* prototype) override;
    void InstanitePull(IPullableObject* prototype, int preinstancesCount) override;
    void InstanitePull(std::shared_ptr<IMapObject> prototype, int preinstancesCount = 0);

    // A clone for the caller to own: the most recently pushed idle one, else a new one; null (with
    // a logged error) when the pool has no prototype or the prototype makes no clone.
    std::shared_ptr<IMapObject> Pop();
    // The untyped form of Pop for users of IObjectsPull, which hold raw pointers: the pool keeps
    // the instance it lends until it comes back through PushInstance or the pool goes.
    IPullableObject* GetInstance() override;
    // Takes a clone of this pool back: OnPush, then idle. Null, a foreign object (another pool's
    // clone, the prototype, an object not owned by shared_ptr) and an instance already idle are
    // left alone (the first ones logged).
    void PushInstance(IPullableObject* instance) override;
    // The prototype.
    IPullableObject* Peek() const override;
    const std::shared_ptr<IMapObject>& Prototype() const { return m_prototype; }
    // Drops the idle clones; clones out of the pool (and lent ones) and the prototype stay.
    void ClearPull() override;

    std::size_t IdleCount() const { return m_idle ? m_idle->size() : 0; }

private:
    std::shared_ptr<IMapObject> MakeClone();
    bool IsIdle(const IMapObject& instance) const;
    void Track(const std::shared_ptr<IMapObject>& clone);

    std::shared_ptr<IMapObject> m_prototype;
    std::optional<std::vector<std::shared_ptr<IMapObject>>> m_idle;  // absent until InstanitePull
    std::vector<std::shared_ptr<IMapObject>> m_lent;                 // handed out by GetInstance
    std::vector<std::weak_ptr<IMapObject>> m_made;                   // every clone made here
    int m_level = 0;
    bool m_isInitialized = false;
};

}  // namespace fd

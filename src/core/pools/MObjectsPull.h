#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/pools/IObjectsPull.h"
#include "platform/engine/Object.h"
#include "vocabulary/IPullableObject.h"

namespace fd {

// A stack of idle clones of one prototype.
//
// InstanitePull(prototype, n) starts a new, empty stack (idle clones of an earlier call are
// forgotten, not destroyed) and fills it with n clones, each sent through OnPush. GetInstance() pops
// the most recently pushed idle clone, making a new one when none is idle, and calls its OnPop.
// ClearPull() destroys the idle clones; clones out of the pool and the prototype stay.
//
// The pool does not own the objects (scene objects belong to their scene). Objects that are engine
// objects are watched, so one destroyed from outside is skipped rather than handed out. When the
// pool goes, every clone it made that still lives and still names it as its pullSource forgets it
// (pullSource becomes null), so a clone out of the pool that is freed later is destroyed instead of
// reaching the gone pool; clones that are not engine objects cannot be watched and are not told.
// Warnings and errors go straight to the engine log. Main thread only.
class MObjectsPull final : public IObjectPullWithLevel, public IObjectPullWithPeek {
public:
    MObjectsPull() = default;
    ~MObjectsPull() override;
    MObjectsPull(const MObjectsPull&) = delete;
    MObjectsPull& operator=(const MObjectsPull&) = delete;

    bool IsInitialized() const override { return m_isInitialized; }
    void IsInitialized(bool initialized) override { m_isInitialized = initialized; }
    // Not read by the pool; owners use it to tell pools of level-specific templates apart.
    int Level() const override { return m_level; }
    void Level(int level) override { m_level = level; }

    void InstanitePull(IPullableObject* prototype) override;
    void InstanitePull(IPullableObject* prototype, int preinstancesCount) override;
    // nullptr, with a logged error, before InstanitePull has run, or when a clone is needed and none
    // can be made.
    IPullableObject* GetInstance() override;
    // Calls the instance's OnPush, then keeps it unless it is idle here already.
    void PushInstance(IPullableObject* instance) override;
    // The prototype, not an idle instance.
    IPullableObject* Peek() const override;
    void ClearPull() override;

    // Number of idle instances (0 before InstanitePull).
    std::size_t IdleCount() const;

private:
    struct Entry {
        IPullableObject* object = nullptr;
        std::shared_ptr<const engine::detail::ObjectToken> token;  // set for engine objects

        bool IsGone() const { return token != nullptr && !token->alive; }
    };

    static Entry Watch(IPullableObject* object);
    IPullableObject* CloneForPool();
    void DropDestroyed();

    std::optional<std::vector<Entry>> m_instancesStack;  // absent until InstanitePull
    std::vector<Entry> m_made;                           // every watched clone made here
    std::size_t m_madeCheckedAt = 0;                     // size of m_made when gone ones were dropped
    Entry m_objectPrototype;
    int m_level = 0;
    bool m_isInitialized = false;
};

}  // namespace fd

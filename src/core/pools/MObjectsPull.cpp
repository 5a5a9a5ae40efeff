/*
 * Keeps a stack of idle clones and makes more from the prototype when it runs out. Each raw
 * pointer is stored with the alive token of its engine object, so a destroyed object is recognised
 * without touching it. Prefilled, newly made and returned instances all enter through PushInstance
 * and leave from the back of the stack in GetInstance. A second list also covers watched clones
 * that are in use, so the destructor can detach them.
 */
#include "core/pools/MObjectsPull.h"

#include <algorithm>

#include "platform/engine/CachedCast.h"
#include "platform/engine/Log.h"

namespace fd {

MObjectsPull::~MObjectsPull() {
    for (const Entry& entry : m_made) {
        // IsGone must come first, as it keeps pullSource from being called on a destroyed object.
        // The comparison leaves clones that now name another pool alone.
        if (!entry.IsGone() && entry.object->pullSource() == this) {
            entry.object->pullSource(nullptr);
        }
    }
}

// An object that is not an engine object gets no token, and its entry never counts as gone.
MObjectsPull::Entry MObjectsPull::Watch(IPullableObject* object) {
    Entry entry;
    entry.object = object;
    // Whether a pooled object is an engine object depends on its class alone.
    if (const auto* engineObject = engine::CachedDynamicCast<const engine::Object>(object)) {
        entry.token = engineObject->AliveToken();
    }
    return entry;
}

void MObjectsPull::InstanitePull(IPullableObject* prototype) {
    InstanitePull(prototype, 0);
}

void MObjectsPull::InstanitePull(IPullableObject* prototype, int preinstancesCount) {
    m_instancesStack.emplace();
    m_objectPrototype = Watch(prototype);
    if (prototype == nullptr) {
        engine::Log::Warning(
            "You try to initialize pull with nullable prototype object. Check your prefab links");
    }
    for (int i = 0; i < preinstancesCount && prototype != nullptr; ++i) {
        IPullableObject* clone = CloneForPool();
        if (clone == nullptr) {
            // The failure is already logged, and further attempts would most likely repeat it. The
            // pool still ends up initialised, with fewer idle clones.
            break;
        }
        PushInstance(clone);
    }
    m_isInitialized = true;
}

IPullableObject* MObjectsPull::CloneForPool() {
    if (m_objectPrototype.object == nullptr || m_objectPrototype.IsGone()) {
        engine::Log::Error("MObjectsPull: no prototype to clone.");
        return nullptr;
    }
    IPullableObject* clone = m_objectPrototype.object->CloneObject();
    if (clone == nullptr) {
        engine::Log::Error("MObjectsPull: the prototype could not be cloned.");
        return nullptr;
    }
    clone->pullSource(this);
    Entry made = Watch(clone);
    if (made.token != nullptr) {
        // Gone clones are dropped whenever the list has doubled, so it stays near the live count.
        if (m_made.size() >= 2 * m_madeCheckedAt) {
            std::erase_if(m_made, [](const Entry& entry) { return entry.IsGone(); });
            // With no clone gone, sweeps run when the list holds 0, 2, 6 and 14 entries, setting
            // the mark to 1, 3, 7 and 15.
            m_madeCheckedAt = m_made.size() + 1;
        }
        m_made.push_back(std::move(made));
    }
    return clone;
}

IPullableObject* MObjectsPull::GetInstance() {
    if (!m_instancesStack) {
        engine::Log::Error("MObjectsPull: GetInstance called before InstanitePull.");
        return nullptr;
    }
    // Must precede the empty test: a stack holding nothing but destroyed entries has to lead to a
    // new clone.
    DropDestroyed();
    if (m_instancesStack->empty()) {
        IPullableObject* clone = CloneForPool();
        if (clone == nullptr) {
            return nullptr;
        }
        // A fresh clone passes through the stack too, so it receives OnPush before OnPop just like
        // a reused one.
        PushInstance(clone);
    }
    IPullableObject* instance = m_instancesStack->back().object;
    m_instancesStack->pop_back();
    instance->OnPop();
    return instance;
}

void MObjectsPull::PushInstance(IPullableObject* instance) {
    if (instance == nullptr) {
        engine::Log::Error("MObjectsPull: cannot push a missing instance.");
        return;
    }
    instance->OnPush();
    if (!m_instancesStack) {
        // Not initialised yet: start the stack so that the instance is not lost.
        m_instancesStack.emplace();
    }
    // OnPush has run even for an instance already idle here. This search prevents a second entry,
    // which would let two callers receive the same object.
    const bool held = std::any_of(m_instancesStack->begin(), m_instancesStack->end(),
                                  [instance](const Entry& entry) { return entry.object == instance; });
    if (!held) {
        m_instancesStack->push_back(Watch(instance));
    }
}

IPullableObject* MObjectsPull::Peek() const {
    return m_objectPrototype.IsGone() ? nullptr : m_objectPrototype.object;
}

void MObjectsPull::ClearPull() {
    if (!m_instancesStack) {
        return;
    }
    // The entries are moved out before any is destroyed, so a DestroyObject that calls back into
    // the pool cannot change the list being walked. The stack itself stays present, so GetInstance
    // still works afterwards.
    std::vector<Entry> idle = std::move(*m_instancesStack);
    m_instancesStack->clear();
    for (const Entry& entry : idle) {
        if (!entry.IsGone()) {
            entry.object->DestroyObject();
        }
    }
}

std::size_t MObjectsPull::IdleCount() const {
    return m_instancesStack ? m_instancesStack->size() : 0;
}

// Requires the stack to exist, which GetInstance checks before calling.
void MObjectsPull::DropDestroyed() {
    const std::size_t before = m_instancesStack->size();
    std::erase_if(*m_instancesStack, [](const Entry& entry) { return entry.IsGone(); });
    if (m_instancesStack->size() != before) {
        engine::Log::Warning("MObjectsPull: dropped idle instances that were destroyed outside the pool.");
    }
}

}  // namespace fd

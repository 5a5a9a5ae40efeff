/*
 * Links a component to its engine: casts answered from a per-thread table, and state changes and
 * routine calls passed on to Engine. Each setter returns early when nothing changes, otherwise
 * stores its flag before calling Engine, so the engine reads the new state. Routines are shared
 * between the component's own list and the engine, so they are stopped through Engine rather than
 * just dropped.
 */
#include "platform/engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/internal/CastAnswerTable.h"

namespace fd::engine {

namespace detail {

namespace {

// A component's class and the type asked of it.
struct ComponentCastKey {
    const std::type_info* from = nullptr;
    const std::type_info* wanted = nullptr;
};

struct ComponentCastKeyTraits {
    // A key made by CachedCast never matches this, since it holds the address of a real type_info.
    static bool IsEmpty(const ComponentCastKey& key) { return key.from == nullptr; }
    static bool Same(const ComponentCastKey& a, const ComponentCastKey& b) {
        return a.from == b.from && a.wanted == b.wanted;
    }
    static std::uint64_t Hash(const ComponentCastKey& key) {
        // Multiplying only `wanted` first keeps the pairs (A, B) and (B, A) apart, and stops equal
        // addresses cancelling to 0 in the xor.
        return (AddressBits(key.from) ^ (AddressBits(key.wanted) * 0xC2B2AE3D27D4EB4FULL)) *
               0x9E3779B97F4A7C15ULL;
    }
};

// Every (class, wanted type) pair asked on the thread (a grown city's frames ask the same few
// thousand over and over).
using CastTable = CastAnswerTable<ComponentCastKey, ComponentCastKeyTraits>;

}  // namespace

void* CachedCast(Component& component, const std::type_info& wanted, void* (*cast)(Component&)) {
    // Made by the first cast of the thread.
    thread_local CastTable table(2048);
    // typeid gives the dynamic class here, so one entry serves all instances of that class.
    const ComponentCastKey key{&typeid(component), &wanted};
    char* const base = reinterpret_cast<char*>(&component);  // NOLINT: offsets within one object
    if (const std::ptrdiff_t* offset = table.Find(key)) {
        // Offset 0 is a valid answer, hence the separate kNone. With a stored 16, a component at
        // 0x1000 yields 0x1010.
        return *offset == CastTable::kNone ? nullptr : base + *offset;
    }
    void* const result = cast(component);
    table.Insert(key, result == nullptr ? CastTable::kNone : static_cast<char*>(result) - base);
    return result;
}

}  // namespace detail

// Members not named here take their defaults, so a copy has no owner, slots of -1 and both update
// calls switched on, even if the original had switched them off.
Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

Component::~Component() {
    StopAllRoutines();
}

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

Engine* Component::GetEngine() const {
    return Engine::EngineOf(*this);
}

const std::string& Component::Name() const {
    return m_gameObject != nullptr ? m_gameObject->Name() : Object::Name();
}

void Component::SetName(std::string name) {
    if (m_gameObject != nullptr) {
        m_gameObject->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    Engine::ComponentChanged(*this);
}

void Component::SetUpdateCalls(bool on) {
    // The flag is stored inverted, so "differs from `on`" means already as asked: on = true with
    // off = false returns.
    if (m_updateCallsOff != on) {
        return;
    }
    m_updateCallsOff = !on;
    Engine::UpdateCallsChanged(*this);
}

void Component::SetLateUpdateCalls(bool on) {
    if (m_lateUpdateCallsOff != on) {
        return;
    }
    m_lateUpdateCallsOff = !on;
    Engine::UpdateCallsChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* engine = Engine::EngineOf(*this);
    // The null test comes first, so without an engine `*m_gameObject` is not evaluated.
    if (engine == nullptr || !Engine::IsLive(*m_gameObject) || IsDestroyed()) {
        Log::Error("StartRoutine on '" + Name() + "': the object is not active in a loaded scene", this);
        return {};
    }
    return engine->StartRoutineOf(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // An expired handle locks to null, and another component's routine fails the owner test; both
    // are ignored.
    const std::shared_ptr<detail::RoutineSlot> slot = handle.m_slot.lock();
    if (slot != nullptr && slot->owner == this) {
        Engine::StopSlot(*slot);
    }
}

void Component::StopAllRoutines() {
    // Taking the list leaves m_routines null, so a nested call returns at once and nothing can
    // alter the vector during the loop.
    const std::unique_ptr<std::vector<std::shared_ptr<detail::RoutineSlot>>> slots = std::move(m_routines);
    if (slots == nullptr) {
        return;
    }
    for (const std::shared_ptr<detail::RoutineSlot>& slot : *slots) {
        Engine::StopSlot(*slot);
    }
}

}  // namespace fd::engine

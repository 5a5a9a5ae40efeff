#include "platform/engine/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {

namespace detail {

namespace {

// A direct-mapped table of casts: an entry that another pair took is simply cast again.
struct CastTable {
    static constexpr std::size_t kSize = 2048;
    // No answer: the component's class is not a `wanted`.
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* from = nullptr;
        const std::type_info* wanted = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    std::array<Entry, kSize> entries{};
};

}  // namespace

void* CachedCast(Component& component, const std::type_info& wanted, void* (*cast)(Component&)) {
    // Made by the first cast of the thread; most threads never cast a component.
    thread_local std::unique_ptr<CastTable> table;
    if (table == nullptr) {
        table = std::make_unique<CastTable>();
    }
    const std::type_info* const from = &typeid(component);
    const auto a = reinterpret_cast<std::uintptr_t>(from) >> 3U;     // NOLINT: a hash of addresses
    const auto b = reinterpret_cast<std::uintptr_t>(&wanted) >> 3U;  // NOLINT
    const std::uintptr_t mixed = (a * 0x9E3779B97F4A7C15ULL) ^ b;
    const std::size_t slot = static_cast<std::size_t>(mixed ^ (mixed >> 29U)) % CastTable::kSize;
    CastTable::Entry& entry = table->entries[slot];
    char* const base = reinterpret_cast<char*>(&component);  // NOLINT: offsets within one object
    if (entry.from == from && entry.wanted == &wanted) {
        return entry.offset == CastTable::kNone ? nullptr : base + entry.offset;
    }
    void* const result = cast(component);
    entry.from = from;
    entry.wanted = &wanted;
    entry.offset = result == nullptr ? CastTable::kNone : static_cast<char*>(result) - base;
    return result;
}

}  // namespace detail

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
    if (engine == nullptr || !Engine::IsLive(*m_gameObject) || IsDestroyed()) {
        Log::Error("StartRoutine on '" + Name() + "': the object is not active in a loaded scene", this);
        return {};
    }
    return engine->StartRoutineOf(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    const std::shared_ptr<detail::RoutineSlot> slot = handle.m_slot.lock();
    if (slot != nullptr && slot->owner == this) {
        Engine::StopSlot(*slot);
    }
}

void Component::StopAllRoutines() {
    const std::unique_ptr<std::vector<std::shared_ptr<detail::RoutineSlot>>> slots = std::move(m_routines);
    if (slots == nullptr) {
        return;
    }
    for (const std::shared_ptr<detail::RoutineSlot>& slot : *slots) {
        Engine::StopSlot(*slot);
    }
}

}  // namespace fd::engine

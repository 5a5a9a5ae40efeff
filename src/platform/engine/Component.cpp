#include "platform/engine/Component.h"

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

// An open-addressed table of every (class, wanted type) pair asked on the thread: each is cast
// once, then answered from the table. It never drops an answer (a grown city's frames ask the same
// few thousand questions over and over; a table that evicts would cast again and again), and grows
// by doubling when it is half full.
class CastTable {
public:
    // No answer: the component's class is not a `wanted`.
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

    CastTable() : m_entries(kFirstSize) {}

    void* Cast(Component& component, const std::type_info& wanted, void* (*cast)(Component&)) {
        const std::type_info* const from = &typeid(component);
        char* const base = reinterpret_cast<char*>(&component);  // NOLINT: offsets within one object
        std::size_t slot = SlotOf(from, &wanted);
        while (m_entries[slot].from != nullptr) {
            const Entry& entry = m_entries[slot];
            if (entry.from == from && entry.wanted == &wanted) {
                return entry.offset == kNone ? nullptr : base + entry.offset;
            }
            slot = (slot + 1) & (m_entries.size() - 1);
        }
        void* const result = cast(component);
        Insert(Entry{from, &wanted, result == nullptr ? kNone : static_cast<char*>(result) - base});
        return result;
    }

private:
    static constexpr std::size_t kFirstSize = 2048;
    struct Entry {
        const std::type_info* from = nullptr;
        const std::type_info* wanted = nullptr;
        std::ptrdiff_t offset = kNone;
    };

    std::size_t SlotOf(const std::type_info* from, const std::type_info* wanted) const {
        const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(from));    // NOLINT
        const auto b = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(wanted));  // NOLINT
        const std::uint64_t mixed = ((a ^ (b * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL);
        return static_cast<std::size_t>(mixed >> 32U) & (m_entries.size() - 1);
    }

    void Insert(const Entry& added) {
        if (2 * (m_count + 1) > m_entries.size()) {
            std::vector<Entry> old(2 * m_entries.size());
            old.swap(m_entries);
            m_count = 0;
            for (const Entry& entry : old) {
                if (entry.from != nullptr) {
                    Place(entry);
                }
            }
        }
        Place(added);
    }

    void Place(const Entry& entry) {
        std::size_t slot = SlotOf(entry.from, entry.wanted);
        while (m_entries[slot].from != nullptr) {
            slot = (slot + 1) & (m_entries.size() - 1);
        }
        m_entries[slot] = entry;
        ++m_count;
    }

    std::vector<Entry> m_entries;
    std::size_t m_count = 0;
};

}  // namespace

void* CachedCast(Component& component, const std::type_info& wanted, void* (*cast)(Component&)) {
    // Made by the first cast of the thread.
    thread_local CastTable table;
    return table.Cast(component, wanted, cast);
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

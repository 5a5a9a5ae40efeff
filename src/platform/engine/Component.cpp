#include "platform/engine/Component.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {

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

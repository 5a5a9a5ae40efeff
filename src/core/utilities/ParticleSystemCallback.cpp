#include "core/utilities/ParticleSystemCallback.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fd {
namespace {

// The stop reaches scripts only with the stop action Callback; anything else is a set-up mistake.
void CheckStopAction(const engine::Component& component) {
    const auto* particles = component.GetComponent<engine::ParticleSystem>();
    if (particles == nullptr || particles->StopAction() != engine::ParticleStopAction::Callback) {
        engine::Log::Error("The particle system of '" + component.GetGameObject().Name() +
                               "' must have the stop action Callback",
                           &component);
    }
}

}  // namespace

void ParticleSystemCallback::Awake() {
    CheckStopAction(*this);
}

void ParticleSystemDestroyer::Awake() {
    CheckStopAction(*this);
}

void ParticleSystemDestroyer::OnParticleSystemStopped() {
    engine::Destroy(&GetGameObject());
}

}  // namespace fd

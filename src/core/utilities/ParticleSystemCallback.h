#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/signals/Signal.h"

namespace fd {

class ParticleSystemStoppedSignal : public signals::Signal<> {};

// Raises OnStopped when the particle system on its object stops. The particle system's stop action
// must be Callback; when it is not, Awake writes an error naming the object.
class ParticleSystemCallback : public engine::CloneableComponent<ParticleSystemCallback>,
                               public engine::IParticleSystemStopReceiver {
public:
    ParticleSystemStoppedSignal& OnStopped() { return m_onStopped; }
    void OnParticleSystemStopped() override { m_onStopped.Dispatch(); }

    ParticleSystemCallback() = default;
    // A clone starts without the original's listeners.
    ParticleSystemCallback(const ParticleSystemCallback& other)
        : engine::CloneableComponent<ParticleSystemCallback>(other),
          engine::IParticleSystemStopReceiver(other) {}

protected:
    void Awake() override;

private:
    ParticleSystemStoppedSignal m_onStopped;
};

// Destroys its scene object when the particle system on it stops (stop action Callback; checked in
// Awake like ParticleSystemCallback).
class ParticleSystemDestroyer : public engine::CloneableComponent<ParticleSystemDestroyer>,
                                public engine::IParticleSystemStopReceiver {
public:
    void OnParticleSystemStopped() override;

protected:
    void Awake() override;
};

}  // namespace fd

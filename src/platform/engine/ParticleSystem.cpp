/*
 * Runs the clock of a particle system that has no particles. Play resets it, Update adds the
 * frame's scaled time, and reaching the duration runs Stop with its stop action, after which the
 * system may stay alive while it empties. Play, SetLoop and Update switch the engine's update
 * calls by what Counting returns.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/Engine.h"

namespace fd::engine {

void ParticleSystem::Play() {
    m_playing = true;
    m_emptying = false;
    m_elapsed = 0.0f;
    SetUpdateCalls(Counting());
}

void ParticleSystem::SetLoop(bool loop) {
    m_loop = loop;
    SetUpdateCalls(Counting());
}

bool ParticleSystem::IsAlive() const {
    return m_playing || m_emptying;
}

void ParticleSystem::Stop() {
    m_emptying = false;
    if (!m_playing) {
        return;
    }
    m_playing = false;
    switch (m_stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: GetGameObject().SetActive(false); break;
        case ParticleStopAction::Destroy: Destroy(&GetGameObject()); break;
        case ParticleStopAction::Callback:
            for (IParticleSystemStopReceiver* receiver :
                 GetGameObject().GetComponents<IParticleSystemStopReceiver>()) {
                receiver->OnParticleSystemStopped();
            }
            break;
    }
}

void ParticleSystem::OnEnable() {
    if (m_playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    // Stop leaves the update calls on, so a system stopped from outside drops them here, at its
    // next update.
    if (!Counting()) {
        SetUpdateCalls(false);
        return;
    }
    const Engine* engine = Engine::Current();
    m_elapsed += engine != nullptr ? engine->Time().deltaTime : 0.0f;
    if (m_playing && m_elapsed >= m_duration) {
        Stop();
        // A disabled or destroyed object takes its particles with it.
        m_emptying = m_stopAction == ParticleStopAction::None || m_stopAction == ParticleStopAction::Callback;
    }
    // The clock is not reset at the duration: with the default 1 s and a lifetime of 5 s, emptying
    // ends at 6 s.
    if (m_emptying && m_elapsed >= m_duration + StartLifetimeAt(1.0f)) {
        m_emptying = false;
    }
    if (!Counting()) {
        SetUpdateCalls(false);
    }
}

}  // namespace fd::engine

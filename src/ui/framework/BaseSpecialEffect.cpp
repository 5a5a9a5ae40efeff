/*
 * Runs one effect and its sub-effects as a small state machine over three flags: playing, awaiting
 * the sub-effects and starting them. Play or PlayReverse sets the playing flag, StartSubEffects
 * connects to the sub-effects and plays them, and their end signals come back through
 * SubEffectsStopped or SubEffectsCanceled to end the parent. Finish and Cancel clear the playing
 * flag and drop the connections before they touch the sub-effects, so these cannot call back into
 * a parent that has already ended.
 */
#include "ui/framework/BaseSpecialEffect.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fd {

// Signals, connections and the play flags are left at their defaults, so a copy of a playing
// effect starts idle and without listeners.
BaseSpecialEffect::BaseSpecialEffect(const BaseSpecialEffect& other)
    : engine::Component(other),
      ISpecialEffect(other),
      PlayOnStart(other.PlayOnStart),
      CancelOnDisable(other.CancelOnDisable),
      SubEffectsMode(other.SubEffectsMode),
      m_subEffects(other.m_subEffects),
      m_effectMode(other.m_effectMode),
      m_timeoutStart(other.m_timeoutStart) {}

BaseSpecialEffect::~BaseSpecialEffect() = default;

void BaseSpecialEffect::OnCloned(const engine::CloneMap& clones) {
    for (auto& effect : m_subEffects) {
        effect = clones.Remap(effect);
    }
}

void BaseSpecialEffect::WarnOnce(std::string_view message) {
    if (m_warned) {
        return;
    }
    m_warned = true;
    const std::string owner = HasGameObject() ? GetGameObject().Name() : std::string("(detached)");
    engine::Log::Warning(std::string(message) + " (" + owner + ")", this);
}

bool BaseSpecialEffect::HasSubEffects() const {
    for (const auto& effect : m_subEffects) {
        if (effect.Get() != nullptr) {
            return true;
        }
    }
    return false;
}

bool BaseSpecialEffect::AnySubEffectPlaying() const {
    for (const auto& effect : m_subEffects) {
        if (const BaseSpecialEffect* live = effect.Get(); live != nullptr && live->IsPlaying()) {
            return true;
        }
    }
    return false;
}

void BaseSpecialEffect::Subscribe() {
    // Old connections go first; otherwise a replay would connect the handlers a second time.
    Unsubscribe();
    for (const auto& effect : m_subEffects) {
        BaseSpecialEffect* live = effect.Get();
        if (live == nullptr) {
            continue;
        }
        m_subConnections +=
            live->EffectStarted().AddListener([this](ISpecialEffect* e) { SubEffectsStarted(e); });
        m_subConnections +=
            live->EffectStopped().AddListener([this](ISpecialEffect* e) { SubEffectsStopped(e); });
        m_subConnections +=
            live->EffectCanceled().AddListener([this](ISpecialEffect* e) { SubEffectsCanceled(e); });
    }
}

void BaseSpecialEffect::StartSubEffects(bool reverse) {
    Subscribe();
    bool started = false;
    // While this is set, the end handlers do nothing. If the first of two sub-effects ends inside
    // its own Play, none is playing at that moment, and the parent would end before the second had
    // started.
    m_startingSubEffects = true;
    // A copy: a listener may change the list while the effects start.
    const SubEffectList effects = m_subEffects;
    for (const auto& effect : effects) {
        BaseSpecialEffect* live = effect.Get();
        if (live == nullptr) {
            WarnOnce("An empty sub-effect entry is skipped");
            continue;
        }
        // A listener may have stopped or cancelled this effect during the previous sub-effect's
        // play; the remaining ones must then stay unplayed.
        if (!m_isPlaying) {
            break;
        }
        started = true;
        if (reverse) {
            live->PlayReverse();
        } else {
            live->Play();
        }
    }
    m_startingSubEffects = false;
    // Makes up for the ends ignored during the loop. In WithParent mode with no present sub-effect
    // both `started` and the awaiting flag are false, so the effect plays on until its own part
    // ends; in AfterParent mode the awaiting flag lets an empty list end it at once.
    if (m_isPlaying && (started || m_awaitingSubEffects) && !AnySubEffectPlaying()) {
        Stop();
    }
}

void BaseSpecialEffect::Play() {
    m_isPlaying = true;
    m_awaitingSubEffects = false;
    m_started.Dispatch(this);
    // A listener of the start signal may already have ended this play.
    if (!m_isPlaying) {
        return;
    }
    if (SubEffectsMode == SubEffectsPlayMode::WithParent) {
        StartSubEffects(false);
        return;
    }
    // Connections left from an earlier play would let a sub-effect's end stop this effect during
    // its own part.
    Unsubscribe();
    for (const auto& effect : m_subEffects) {
        if (BaseSpecialEffect* live = effect.Get()) {
            live->Initialize();
        } else {
            WarnOnce("An empty sub-effect entry is skipped");
        }
    }
}

void BaseSpecialEffect::PlayReverse() {
    m_isPlaying = true;
    m_awaitingSubEffects = false;
    m_started.Dispatch(this);
    if (m_isPlaying && SubEffectsMode == SubEffectsPlayMode::WithParent) {
        StartSubEffects(true);
    }
}

void BaseSpecialEffect::Stop() {
    if (!m_isPlaying) {
        return;
    }
    // An AfterParent effect passes here twice: the first Stop starts the sub-effects, and a
    // further one, from the last sub-effect's end or from a caller who will not wait, goes on to
    // Finish.
    if (SubEffectsMode == SubEffectsPlayMode::AfterParent && !m_awaitingSubEffects) {
        // The own part has ended: the sub-effects run now, and this effect ends with them.
        m_awaitingSubEffects = true;
        StartSubEffects(false);
        return;
    }
    Finish();
}

void BaseSpecialEffect::Finish() {
    // Cleared before anything is called, so a nested Stop or Cancel returns at once and the stop
    // signal is raised once.
    m_isPlaying = false;
    m_awaitingSubEffects = false;
    Unsubscribe();
    const SubEffectList effects = m_subEffects;
    for (const auto& effect : effects) {
        if (BaseSpecialEffect* live = effect.Get()) {
            live->Stop();
        }
    }
    m_stopped.Dispatch(this);
}

void BaseSpecialEffect::Cancel() {
    if (!m_isPlaying) {
        return;
    }
    Unsubscribe();
    m_isPlaying = false;
    m_awaitingSubEffects = false;
    m_canceled.Dispatch(this);
    const SubEffectList effects = m_subEffects;
    for (const auto& effect : effects) {
        if (BaseSpecialEffect* live = effect.Get()) {
            live->Cancel();
        }
    }
}

void BaseSpecialEffect::SubEffectsStarted(ISpecialEffect* /*effect*/) {}

void BaseSpecialEffect::SubEffectsStopped(ISpecialEffect* /*effect*/) {
    // A sub-effect clears its playing flag before it raises its signal, so the one reporting here
    // no longer counts. The last one to end decides how the parent ends: one cancelled and then
    // one stopped gives Stop, the other order gives Cancel.
    if (!m_startingSubEffects && !AnySubEffectPlaying()) {
        Stop();
    }
}

void BaseSpecialEffect::SubEffectsCanceled(ISpecialEffect* /*effect*/) {
    if (!m_startingSubEffects && !AnySubEffectPlaying()) {
        Cancel();
    }
}

void BaseSpecialEffect::ProvideTweener(tween::Tweener* tweener) {
    for (const auto& effect : m_subEffects) {
        // The check against `this` keeps an effect that lists itself from recursing without end.
        if (BaseSpecialEffect* live = effect.Get(); live != nullptr && live != this) {
            live->ProvideTweener(tweener);
        }
    }
}

void BaseSpecialEffect::OnEnable() {
    if (PlayOnStart) {
        Play();
    }
}

void BaseSpecialEffect::OnDisable() {
    if (CancelOnDisable) {
        Cancel();
    }
}

void BaseSpecialEffect::OnDestroy() {
    // Whoever waits for this play hears of its end; the sub-effects are cancelled with it.
    Cancel();
}

}  // namespace fd

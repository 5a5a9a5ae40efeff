/*
 * Moves a coverage value between 0 and 1 frame by frame, and wraps that effect in a parent whose
 * first play skips the animation. Both directions start in Begin, Update advances the value, and a
 * run that completes ends through Stop, which sets the final value.
 */
#include "app/loader/CloudCoverEffect.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

void CloudCoverEffect::Initialize() {
    if (!IsPlaying()) {
        m_coverage = 1.0f;
        m_reversed = false;
    }
}

void CloudCoverEffect::Play() {
    Begin(false);
}

void CloudCoverEffect::PlayReverse() {
    Begin(true);
}

void CloudCoverEffect::Begin(bool reversed) {
    if (IsPlaying()) {
        // Cancelled before the new direction and coverage are set, so the old run ends with its
        // own values still in place.
        Cancel();
    }
    m_reversed = reversed;
    m_coverage = reversed ? 1.0f : 0.0f;
    if (reversed) {
        BaseSpecialEffect::PlayReverse();
    } else {
        BaseSpecialEffect::Play();
    }
    if (Duration <= 0.0f) {
        Stop();
    }
}

void CloudCoverEffect::Stop() {
    if (IsPlaying()) {
        // Set before the base stop, so coverage already has its end value when the stop is
        // announced.
        m_coverage = m_reversed ? 0.0f : 1.0f;
        BaseSpecialEffect::Stop();
    }
}

void CloudCoverEffect::Update() {
    if (!IsPlaying() || Duration <= 0.0f) {
        return;
    }
    const engine::Engine* engine = GetEngine();
    const float delta = engine != nullptr ? engine->Time().unscaledDeltaTime : 0.0f;
    // With Duration 2 and frames of 0.5 s the step is 0.25, so closing takes four frames.
    const float step = delta / Duration;
    m_coverage = std::clamp(m_reversed ? m_coverage - step : m_coverage + step, 0.0f, 1.0f);
    if ((m_reversed && m_coverage <= 0.0f) || (!m_reversed && m_coverage >= 1.0f)) {
        Stop();
    }
}

void PreloaderCloudAnimation::Initialize() {
    for (const auto& effect : SubEffects()) {
        if (BaseSpecialEffect* live = effect.Get()) {
            live->Initialize();
        }
    }
}

void PreloaderCloudAnimation::Play() {
    if (!_isFirstLaunch) {
        BaseSpecialEffect::Play();
        return;
    }
    // Cleared before anything is dispatched, so a listener that calls Play again gets the ordinary
    // course.
    _isFirstLaunch = false;
    Initialize();
    if (SubEffectsMode == SubEffectsPlayMode::AfterParent) {
        // Its own part ends at once: the sub-effects run, and the effect ends with them.
        BaseSpecialEffect::Play();
        Stop();
        return;
    }
    // Nothing plays: the sub-effects are told to stop and the play ends inside this call.
    for (const auto& effect : SubEffects()) {
        if (BaseSpecialEffect* live = effect.Get()) {
            // An idle CloudCoverEffect ignores this Stop and keeps the coverage of 1 that
            // Initialize gave it.
            live->Stop();
        }
    }
    EffectStopped().Dispatch(this);
}

CloudCoverEffect* PreloaderCloudAnimation::Clouds() {
    for (const auto& effect : SubEffects()) {
        if (auto* clouds = dynamic_cast<CloudCoverEffect*>(effect.Get())) {
            return clouds;
        }
    }
    return nullptr;
}

void PreloaderCloudAnimation::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    _preloaderPanel = clones.Remap(_preloaderPanel);
}

}  // namespace fd

/*
 * Runs a cloud coverage value from 0 to 1 or back: Begin sets the start value and direction,
 * Update moves it by frame time, and Stop fixes the end value and closes the run.
 */
#include "app/loader/LoaderCloudAnimation.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace fd {

void LoaderCloudAnimation::Play() {
    Begin(false);
}

void LoaderCloudAnimation::PlayReverse() {
    Begin(true);
}

void LoaderCloudAnimation::Begin(bool reversed) {
    if (IsPlaying()) {
        Cancel();
    }
    m_reversed = reversed;
    m_coverage = reversed ? 1.0f : 0.0f;
    if (reversed) {
        BaseSpecialEffect::PlayReverse();
    } else {
        BaseSpecialEffect::Play();
    }
    // Update ignores such a duration and would never end the run, so it is ended here.
    if (Duration <= 0.0f) {
        Stop();
    }
}

void LoaderCloudAnimation::Stop() {
    if (IsPlaying()) {
        m_coverage = m_reversed ? 0.0f : 1.0f;
        BaseSpecialEffect::Stop();
    }
}

void LoaderCloudAnimation::Update() {
    if (!IsPlaying() || Duration <= 0.0f) {
        return;
    }
    const engine::Engine* engine = GetEngine();
    // Without an engine the step is 0 and the run waits.
    const float delta = engine != nullptr ? engine->Time().unscaledDeltaTime : 0.0f;
    const float step = delta / Duration;
    m_coverage = std::clamp(m_reversed ? m_coverage - step : m_coverage + step, 0.0f, 1.0f);
    if ((m_reversed && m_coverage <= 0.0f) || (!m_reversed && m_coverage >= 1.0f)) {
        Stop();
    }
}

}  // namespace fd

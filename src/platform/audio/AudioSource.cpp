/*
 * Simulates playback by counting time. Play marks a source as playing, records the event and
 * enlists it with its audio system, whose LateUpdate listener then advances each listed source and
 * drops those that no longer play. A source uses its own system, or the current one when it has
 * none.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/FrameTime.h"

namespace fd::audio {

namespace {
AudioSystem* g_current = nullptr;
}

// The playing state, played time and enlisted flag are left at their defaults, so a copy starts
// silent. A copied enlisted flag would make Enlist skip the copy, and it would never be stepped.
AudioSource::AudioSource(const AudioSource& other)
    : engine::Component(other),
      m_system(other.m_system),
      m_clip(other.m_clip),
      m_group(other.m_group),
      m_loop(other.m_loop),
      m_volume(other.m_volume),
      m_mute(other.m_mute) {}

AudioSystem* AudioSource::System() const {
    return m_system != nullptr ? m_system : AudioSystem::Current();
}

void AudioSource::Record(AudioEventType type) const {
    AudioSystem* system = System();
    if (system == nullptr) {
        return;
    }
    system->Record(AudioEvent{type, system->Now(), m_clip != nullptr ? m_clip->name : std::string(),
                              m_group != nullptr ? m_group->Name() : std::string(), m_volume, m_mute,
                              m_loop});
}

void AudioSource::SetVolume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == m_volume) {
        return;
    }
    m_volume = clamped;
    if (m_playing) {
        Record(AudioEventType::Volume);
    }
}

void AudioSource::SetMute(bool mute) {
    if (mute == m_mute) {
        return;
    }
    m_mute = mute;
    if (m_playing) {
        Record(AudioEventType::Mute);
    }
}

void AudioSource::Play() {
    if (m_clip == nullptr) {
        return;
    }
    m_played = 0.0;
    m_playing = true;
    // Recorded even when the source was already playing, since Play then restarts the clip from
    // zero.
    Record(AudioEventType::Play);
    if (AudioSystem* system = System()) {
        system->Enlist(*this);
    }
}

void AudioSource::Stop() {
    if (!m_playing) {
        return;
    }
    m_playing = false;
    Record(AudioEventType::Stop);
}

void AudioSource::Advance(double seconds) {
    if (!m_playing || m_clip == nullptr) {
        return;
    }
    m_played += seconds;
    // The small tolerance absorbs rounding in the sum: ten steps of 0.1 add up to slightly less
    // than 1.0 in a double, yet a clip of length 1 still ends on the tenth.
    if (m_played + 1e-9 < m_clip->length) {
        return;
    }
    // Looping keeps the overshoot: with a length of 2, going from 1.9 by 0.3 gives 2.2 and wraps
    // to 0.2, with no event recorded. A clip of zero length ends even when looping, as fmod by
    // zero gives no number.
    if (m_loop && m_clip->length > 0.0f) {
        m_played = std::fmod(m_played, static_cast<double>(m_clip->length));
        return;
    }
    m_playing = false;
    Record(AudioEventType::End);
}

AudioSystem::AudioSystem(engine::IFrameHooks& hooks) : m_hooks(hooks) {
    g_current = this;
    m_connection =
        hooks.OnPhase(engine::FramePhase::LateUpdate).AddListener([this](const engine::FrameTime& time) {
            if (m_playing.empty()) {
                return;  // nothing plays: the frame touches no list
            }
            // Steps a copy (a source that ends may start another), kept between frames so that
            // a frame with music playing allocates nothing.
            m_stepping.assign(m_playing.begin(), m_playing.end());
            for (const auto& source : m_stepping) {
                if (AudioSource* live = source.Get()) {
                    live->Advance(time.unscaledDeltaTime);
                }
            }
            m_stepping.clear();
            // Stop only clears the playing flag, so stopped sources leave the list here, along
            // with destroyed ones. Resetting the enlisted flag lets a later Play list the source
            // again.
            std::erase_if(m_playing, [](const engine::ObjectRef<AudioSource>& source) {
                AudioSource* live = source.Get();
                if (live == nullptr) {
                    return true;
                }
                if (live->IsPlaying()) {
                    return false;
                }
                live->m_enlisted = false;
                return true;
            });
        });
}

AudioSystem::~AudioSystem() {
    // Destroying an older system must not clear the pointer to a newer one.
    if (g_current == this) {
        g_current = nullptr;
    }
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

double AudioSystem::Now() const {
    return m_hooks.Time().unscaledTime;
}

void AudioSystem::Enlist(AudioSource& source) {
    // A source is listed once, however often it starts before it is stepped.
    if (source.m_enlisted) {
        return;
    }
    source.m_enlisted = true;
    m_playing.emplace_back(&source);
}

}  // namespace fd::audio

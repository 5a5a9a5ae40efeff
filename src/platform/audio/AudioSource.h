#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/RecordLog.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd::audio {

class AudioMixerGroup;
class AudioSystem;

// What happened to a source, as the headless audio system records it.
enum class AudioEventType { Play, Stop, End, Volume, Mute };

struct AudioEvent {
    AudioEventType type = AudioEventType::Play;
    double time = 0.0;  // unscaled seconds of the system's frame hooks
    std::string clip;
    std::string group;
    float volume = 0.0f;  // the source's volume, 0..1
    bool muted = false;
    bool loop = false;
};

// Plays clips into the audio system and records what it does. Frame-stepped: a non-looping clip
// ends once its length of unscaled time has passed. Main thread only.
class AudioSource final : public engine::Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    void SetSystem(AudioSystem* system) { m_system = system; }
    AudioSystem* System() const;

    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }
    AudioMixerGroup* OutputGroup() const { return m_group; }
    void SetOutputGroup(AudioMixerGroup* group) { m_group = group; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float Volume() const { return m_volume; }
    // Clamped to 0..1; a change is recorded while playing.
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (recorded); without a clip nothing plays.
    void Play();
    // Stops at once (recorded when it was playing).
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Seconds played of the current clip.
    double PlayedTime() const { return m_played; }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

private:
    friend class AudioSystem;
    void Advance(double seconds);
    void Record(AudioEventType type) const;

    AudioSystem* m_system = nullptr;
    std::shared_ptr<const AudioClip> m_clip;
    AudioMixerGroup* m_group = nullptr;
    bool m_loop = false;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_playing = false;
    double m_played = 0.0;
    bool m_enlisted = false;  // listed by the audio system among the sources it steps
};

// The headless audio output: steps the playing sources on unscaled frame time (in the LateUpdate
// phase) and keeps the record of every play, stop, end, volume and mute change. The most recently
// made live system is Current(), used by sources that were given none. The hooks must outlive it.
class AudioSystem {
public:
    explicit AudioSystem(engine::IFrameHooks& hooks);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    const std::vector<AudioEvent>& Events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    double Now() const;

private:
    friend class AudioSource;
    void Record(AudioEvent event) { engine::AppendRecord(m_events, std::move(event)); }
    void Enlist(AudioSource& source);

    engine::IFrameHooks& m_hooks;
    std::vector<engine::ObjectRef<AudioSource>> m_playing;
    std::vector<engine::ObjectRef<AudioSource>> m_stepping;  // the frame's copy of m_playing
    std::vector<AudioEvent> m_events;
    signals::ScopedConnection m_connection;
};

}  // namespace fd::audio

#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/sound/SoundChannel.h"
#include "platform/tween/Tween.h"

namespace fd {

namespace audio {
class AudioMixer;
class AudioMixerGroup;
}  // namespace audio

class SoundClipsStorage;
class SoundSource;

// The settings asset of sound: per channel its mixer group, the mixer's exposed volume parameter
// and its fade time; the clip storage, the template sound source and the mixer. Switching a channel
// off fades its parameter to MinVolume; on, back to its default level. Messages go to the Debug
// channel. Main thread only.
class SoundSettings {
public:
    static constexpr const char* kSoundChannelName = "SoundVol";
    static constexpr const char* kMusicChannelName = "MusicVol";
    static constexpr const char* kSfxChannelName = "SfxVol";
    static constexpr float kMinVolume = -80.0f;

    // Once: fills the clip cache and the default volumes (dB, truncated toward zero) of the
    // channels that have a mixer group. The tweener runs the channel fades.
    void Init(tween::Tweener& tweener);

    audio::AudioMixerGroup* GetAudioMixerGroup(SoundChannel channel) const;
    void SetChannelActive(SoundChannel channel, bool isOn);
    void SetChannelSoloState(SoundChannel channel, bool isSolo);
    bool GetChannelSoloState(SoundChannel channel) const;
    float GetFadeDuration(SoundChannel channel) const;
    bool IsMuted(SoundChannel channel) const;
    // The default level of a channel after Init; 0 when it has none.
    int DefaultVolume(SoundChannel channel) const;

    // Maps `currentVolume` (clamped to 0..1) onto minValue..maxVolume, sets the mixer parameter
    // `channelName` to it unless muted, and always stores it in `savedVolume`.
    static void SetChannelVolume(float currentVolume, bool isMuted, audio::AudioMixer& mixer,
                                 const std::string& channelName, float& savedVolume, float minValue,
                                 float maxVolume);

    // Stored fields.
    std::map<SoundChannel, audio::AudioMixerGroup*> _channelGroupBindings;
    std::map<SoundChannel, std::string> _soundChannelsMixerNames;
    std::map<SoundChannel, float> _fadeDurations;
    SoundClipsStorage* _soundClipsStorage = nullptr;
    SoundSource* _soundSourcePrefab = nullptr;
    audio::AudioMixer* _mixer = nullptr;
    float _musicDefaultVolume = -7.4f;
    float _soundDefaultVolume = -21.0f;
    float _channelMuteFadeDuration = 0.0f;

private:
    std::map<SoundChannel, bool> _mutedChannels;
    std::map<SoundChannel, int> _defaultSoundChannelVolume;
    std::map<SoundChannel, bool> _soloChannelsState = {
        {SoundChannel::None, false}, {SoundChannel::Music, false}, {SoundChannel::SoundFX, false}};
    bool _initialized = false;
    tween::Tweener* m_tweener = nullptr;
    std::map<SoundChannel, tween::Tween> m_channelTweens;
};

}  // namespace fd

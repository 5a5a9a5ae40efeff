/*
 * Answers per-channel questions about mixer group, fade time, default level and solo state, and
 * fades a channel's mixer parameter when it is switched on or off. Init has to run before
 * SetChannelActive, since it stores the tweener and works out the levels that switching on returns
 * to. Lookups for an unknown channel log or quietly fall back to null, zero or false, so callers
 * can carry on.
 */
#include "core/sound/SoundSettings.h"

#include <algorithm>

#include "core/logging/Logging.h"
#include "core/sound/SoundClipsStorage.h"
#include "platform/audio/AudioMixer.h"

namespace fd {

// Later calls return at once, so the first tweener stays in use and the clip cache is filled once.
void SoundSettings::Init(tween::Tweener& tweener) {
    if (_initialized) {
        return;
    }
    _initialized = true;
    m_tweener = &tweener;
    if (_soundClipsStorage != nullptr) {
        _soundClipsStorage->InitializeCache();
    }
    for (const auto& [channel, parameter] : _soundChannelsMixerNames) {
        // A channel skipped here gets no stored default, and DefaultVolume then answers 0 for it.
        if (_channelGroupBindings.find(channel) == _channelGroupBindings.end()) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "Mixer channel groups not contains SoundChannel [" + ToString(channel) + "].");
            continue;
        }
        switch (channel) {
            case SoundChannel::Music:
                // The cast drops the fraction, so -7.4 becomes -7.
                _defaultSoundChannelVolume[channel] = static_cast<int>(_musicDefaultVolume);
                break;
            case SoundChannel::SoundFX:
                _defaultSoundChannelVolume[channel] = static_cast<int>(_soundDefaultVolume);
                break;
            case SoundChannel::None: break;
            default:
                FD_LOG_ERROR(LoggingChannel::Debug,
                             "[Sound] No default volume for channel [" + ToString(channel) + "]");
                break;
        }
    }
}

audio::AudioMixerGroup* SoundSettings::GetAudioMixerGroup(SoundChannel channel) const {
    const auto found = _channelGroupBindings.find(channel);
    if (found == _channelGroupBindings.end() || found->second == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "[Sound] AudioMixerGroup for sound channel [" + ToString(channel) + "] haven't bind.");
        return nullptr;
    }
    return found->second;
}

int SoundSettings::DefaultVolume(SoundChannel channel) const {
    const auto found = _defaultSoundChannelVolume.find(channel);
    return found != _defaultSoundChannelVolume.end() ? found->second : 0;
}

// With the stock values, switching Music on after Init aims at -7 and switching it off aims at
// -80.
void SoundSettings::SetChannelActive(SoundChannel channel, bool isOn) {
    const float target = isOn ? static_cast<float>(DefaultVolume(channel)) : kMinVolume;
    // The wish is recorded before the mixer is checked, so IsMuted reflects the last request even
    // if no fade could start.
    _mutedChannels[channel] = !isOn;
    const auto name = _soundChannelsMixerNames.find(channel);
    if (_mixer == nullptr || name == _soundChannelsMixerNames.end() || m_tweener == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[Sound] There is no mixer parameter for channel [" + ToString(channel) + "]");
        return;
    }
    audio::AudioMixer* mixer = _mixer;
    const std::string parameter = name->second;
    // The previous fade of this channel is killed so that two tweens don't write the same
    // parameter.
    m_channelTweens[channel].Kill();
    // The start value is read from the mixer, so switching back halfway through a fade continues
    // from the current level. The lambdas hold their own copy of the parameter name but a bare
    // mixer pointer, so the mixer must outlive the tween.
    m_channelTweens[channel] =
        m_tweener
            ->To(
                [mixer, parameter] {
                    float value = 0.0f;
                    mixer->GetFloat(parameter, value);
                    return value;
                },
                [mixer, parameter](const float& value) { mixer->SetFloat(parameter, value); }, target,
                GetFadeDuration(channel))
            .SetUpdate(true);
}

// This just keeps the flag. Muting the playing sources is up to the caller, as
// SoundManager::SetChannelSourcesMuted does.
void SoundSettings::SetChannelSoloState(SoundChannel channel, bool isSolo) {
    if (_soloChannelsState.find(channel) == _soloChannelsState.end()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[Sound] There is no channel [" + ToString(channel) + "]");
    }
    _soloChannelsState[channel] = isSolo;
}

bool SoundSettings::GetChannelSoloState(SoundChannel channel) const {
    const auto found = _soloChannelsState.find(channel);
    if (found == _soloChannelsState.end()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[Sound] There is no channel [" + ToString(channel) + "]");
        return false;
    }
    return found->second;
}

float SoundSettings::GetFadeDuration(SoundChannel channel) const {
    const auto found = _fadeDurations.find(channel);
    if (found == _fadeDurations.end()) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "[Sound] There is no fade duration for channel: [" + ToString(channel) + "]");
        return 0.0f;
    }
    return found->second;
}

// A channel that was never switched has no entry and counts as not muted.
bool SoundSettings::IsMuted(SoundChannel channel) const {
    const auto found = _mutedChannels.find(channel);
    return found != _mutedChannels.end() && found->second;
}

void SoundSettings::SetChannelVolume(float currentVolume, bool isMuted, audio::AudioMixer& mixer,
                                     const std::string& channelName, float& savedVolume, float minValue,
                                     float maxVolume) {
    // For a range of -80 to 0, an input of 0.25 gives -80 + 0.25 * 80 = -60, and 1.5 is clamped to
    // 1 and gives 0. The result is saved even when muted, so the chosen level isn't lost.
    const float value = minValue + std::clamp(currentVolume, 0.0f, 1.0f) * (maxVolume - minValue);
    if (!isMuted) {
        mixer.SetFloat(channelName, value);
    }
    savedVolume = value;
}

}  // namespace fd

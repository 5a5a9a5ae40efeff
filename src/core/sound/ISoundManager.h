#pragma once

#include <functional>
#include <string>

#include "core/sound/SoundChannel.h"

namespace fd {

class SoundSource;

// Plays named clips on the music and effect channels. Every Play returns the playing source (valid
// until it finishes), or nullptr when nothing plays. `finishedCallback` (may be empty) receives the
// clip name when the source finishes or is stopped. An effect (SoundFX, not looped, no callback)
// whose clip already started in this frame is not started again: that Play returns the source
// already playing it. Main thread only.
class ISoundManager {
public:
    using FinishedCallback = std::function<void(const std::string& clipName)>;

    ISoundManager() = default;
    ISoundManager(const ISoundManager&) = delete;
    ISoundManager& operator=(const ISoundManager&) = delete;
    virtual ~ISoundManager() = default;

    // Starts muted while the channel's solo flag is set.
    virtual SoundSource* Play(const std::string& audioClipName, SoundChannel channel, bool isLooped = false,
                              FinishedCallback finishedCallback = nullptr) = 0;
    virtual SoundSource* Play(SfxSoundTypes sfxClip, SoundChannel channel, bool isLooped = false,
                              FinishedCallback finishedCallback = nullptr) = 0;
    // Mutes the channel's other sources and plays this one unmuted.
    virtual SoundSource* PlaySolo(SfxSoundTypes sfxClip, SoundChannel channel, bool isLooped = false,
                                  FinishedCallback finishedCallback = nullptr) = 0;
    // Stops every source of the channel at once.
    virtual void StopChannel(SoundChannel channel) = 0;
    virtual void Stop(SfxSoundTypes sfxClip, SoundChannel channel) = 0;
    // Stops the channel's sources of that clip: music fades out first, effects stop at once.
    virtual void Stop(const std::string& audioClipName, SoundChannel channel) = 0;
    // Stops the clip, then unmutes the channel.
    virtual void StopSolo(SfxSoundTypes sfxClip, SoundChannel channel) = 0;
    // Plays the playlist's tracks one after the other on the music channel, without end.
    virtual void PlayPlaylist(const std::string& playlistName, bool useRandom) = 0;
    virtual void StopPlaylist() = 0;
    // Fades the channel's mixer level to its default (on) or to -80 dB (off).
    virtual void SetChannelActive(bool isOn, SoundChannel channel) = 0;
};

}  // namespace fd

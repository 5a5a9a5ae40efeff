#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/pools/VantorPool.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/PlaylistPlayer.h"
#include "core/sound/SoundSource.h"
#include "platform/engine/Object.h"

namespace fd {

namespace engine {
class GameObject;
class Engine;
class IFrameHooks;
}  // namespace engine
namespace ioc {
class Injector;
}
namespace tween {
class Tweener;
}

class SoundSettings;

// The sound service (see ISoundManager), one per context. Sources come from a pool of clones of
// the settings' template source and hang under a scene object "SoundSources"; a source is listed as
// active on its channel from Play until it finishes, then goes back to the pool. Messages go
// straight to the engine log. Destroying the manager (with its context) stops every active source,
// disposes the pool and destroys "SoundSources".
class SoundManager final : public ISoundManager {
public:
    static constexpr const char* kContainerName = "SoundSources";

    SoundManager() = default;
    ~SoundManager() override;

    void Inject(ioc::Injector& in);
    // Initialises the settings, creates the playlist player, the pool and "SoundSources".
    void PostConstruct();

    SoundSource* Play(const std::string& audioClipName, SoundChannel channel, bool isLooped = false,
                      FinishedCallback finishedCallback = nullptr) override;
    SoundSource* Play(SfxSoundTypes sfxClip, SoundChannel channel, bool isLooped = false,
                      FinishedCallback finishedCallback = nullptr) override;
    SoundSource* PlaySolo(SfxSoundTypes sfxClip, SoundChannel channel, bool isLooped = false,
                          FinishedCallback finishedCallback = nullptr) override;
    void StopChannel(SoundChannel channel) override;
    void Stop(SfxSoundTypes sfxClip, SoundChannel channel) override;
    void Stop(const std::string& audioClipName, SoundChannel channel) override;
    void StopSolo(SfxSoundTypes sfxClip, SoundChannel channel) override;
    void PlayPlaylist(const std::string& playlistName, bool useRandom) override;
    void StopPlaylist() override;
    void SetChannelActive(bool isOn, SoundChannel channel) override;

    // The playing sources of a channel, in start order.
    std::vector<SoundSource*> ActiveSources(SoundChannel channel) const;
    const PlaylistPlayer* Playlist() const { return _playlistPlayer.get(); }
    engine::GameObject* SoundSourcesContainer() const { return _soundSourcesContainer.Get(); }

    SoundSettings* jSoundSettings = nullptr;
    tween::Tweener* jTweener = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    // Where the container of the sound sources is made.
    engine::Engine* jEngine = nullptr;

private:
    SoundSource* Play(const std::string& audioClipName, SoundChannel channel, bool isLooped, bool playMuted,
                      FinishedCallback finishedCallback);
    // The source that started `audioClipName` as an effect in this frame and still plays it; null
    // when none did.
    SoundSource* EffectStartedThisFrame(const std::string& audioClipName) const;
    void OnSoundSourcePlayFinished(SoundSource& source, int handlerId);
    void SetChannelSourcesMuted(SoundChannel channel, bool isMute);

    // The playing sources of one channel in start order. A finished source leaves an empty place,
    // found through `places`, and the gaps are closed once they are half the list: when thousands
    // of sounds end in one frame each costs the same as one alone.
    struct ChannelSources {
        std::vector<engine::ObjectRef<SoundSource>> entries;
        std::unordered_map<const SoundSource*, std::size_t> places;
        std::size_t gaps = 0;

        void Add(SoundSource& source);
        void Remove(const SoundSource& source);
    };

    std::map<SoundChannel, ChannelSources> _activeSoundSources = {
        {SoundChannel::None, {}}, {SoundChannel::Music, {}}, {SoundChannel::SoundFX, {}}};
    // The last start of each effect clip. A whole map reports its dwellings' state in the frame
    // it loads, each report asking for the same effect: thousands of copies of one sound at one
    // instant would sound as one, louder, and each would hold a pooled source (a scene object
    // with its audio source) for as long as the pool lives.
    struct EffectStart {
        std::int64_t frame = 0;
        engine::ObjectRef<SoundSource> source;
    };
    std::unordered_map<std::string, EffectStart> m_effectStarts;
    VantorPool<SoundSource> _soundSourcesPool;
    std::unique_ptr<PlaylistPlayer> _playlistPlayer;
    engine::ObjectRef<engine::GameObject> _soundSourcesContainer;
};

}  // namespace fd

/*
 * Turns a request to play a named sound into a pooled source running on a channel, and takes that
 * source back when it ends. A request finds its clip and mixer group, pops a source, hooks up the
 * finish handlers, starts it and lists it under its channel. The source's own Stop later calls
 * back here, which returns it to the pool and takes it off the list. Stopping, muting and soloing
 * work by walking that list. Inject must come first, then PostConstruct, as the latter uses the
 * injected pointers and creates the playlist player.
 */
#include "core/sound/SoundManager.h"

#include <algorithm>
#include <exception>

#include "core/pools/PrefabInstanceProvider.h"
#include "core/sound/SoundClipsStorage.h"
#include "core/sound/SoundSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"

namespace fd {

// Sources are stopped before the pool is disposed because their finish handlers still push them
// into it.
SoundManager::~SoundManager() {
    for (auto& [channel, sources] : _activeSoundSources) {
        // Stop runs the finish handler, which edits this same list and may compact it, so the loop
        // walks a copy.
        const std::vector<engine::ObjectRef<SoundSource>> copy = sources.entries;
        for (const auto& source : copy) {
            if (SoundSource* live = source.Get()) {
                live->Stop();
            }
        }
    }
    _soundSourcesPool.Dispose();
    if (engine::GameObject* container = _soundSourcesContainer.Get()) {
        engine::Destroy(container);
    }
}

void SoundManager::Inject(ioc::Injector& in) {
    in(jSoundSettings)(jTweener)(jFrameHooks)(jEngine);
}

// Settings are initialised first, so the default volumes and the clip cache are ready before
// anything plays. With no template the pool gets no instance provider, but the container is still
// made.
void SoundManager::PostConstruct() {
    jSoundSettings->Init(*jTweener);
    _playlistPlayer = std::make_unique<PlaylistPlayer>(*this, *jSoundSettings);
    if (jSoundSettings->_soundSourcePrefab != nullptr) {
        _soundSourcesPool.InstanceProvider(
            std::make_shared<PrefabInstanceProvider>(*jSoundSettings->_soundSourcePrefab));
    } else {
        engine::Log::Error("[Sound] The sound settings have no sound source template.");
    }
    _soundSourcesContainer =
        engine::ObjectRef<engine::GameObject>(&jEngine->CreateGameObject(kContainerName));
}

SoundSource* SoundManager::Play(const std::string& audioClipName, SoundChannel channel, bool isLooped,
                                FinishedCallback finishedCallback) {
    // Only a plain one-shot effect may share a source already started. A loop needs a source of
    // its own to stop, and a caller with a callback would not be told of the end.
    const bool oneShotEffect = channel == SoundChannel::SoundFX && !isLooped && !finishedCallback;
    if (oneShotEffect) {
        if (SoundSource* playing = EffectStartedThisFrame(audioClipName)) {
            return playing;
        }
    }
    // While a channel is soloed its solo state is true, so ordinary sounds started meanwhile begin
    // muted.
    SoundSource* source = Play(audioClipName, channel, isLooped, jSoundSettings->GetChannelSoloState(channel),
                               std::move(finishedCallback));
    if (oneShotEffect && source != nullptr) {
        m_effectStarts[audioClipName] = {jFrameHooks->Time().frameCount,
                                         engine::ObjectRef<SoundSource>(source)};
    }
    return source;
}

// A second request for a clip in frame 100 gets the source started in frame 100, while one in
// frame 101 finds an older frame number and starts a new source.
SoundSource* SoundManager::EffectStartedThisFrame(const std::string& audioClipName) const {
    const auto start = m_effectStarts.find(audioClipName);
    if (start == m_effectStarts.end() || start->second.frame != jFrameHooks->Time().frameCount) {
        return nullptr;
    }
    SoundSource* source = start->second.source.Get();
    // Stopped since (and perhaps handed out again for another clip): the clip no longer plays.
    if (source == nullptr || !_soundSourcesPool.IsInUse(source) || source->ClipName != audioClipName) {
        return nullptr;
    }
    return source;
}

SoundSource* SoundManager::Play(SfxSoundTypes sfxClip, SoundChannel channel, bool isLooped,
                                FinishedCallback finishedCallback) {
    return Play(ToString(sfxClip), channel, isLooped, std::move(finishedCallback));
}

// The others are muted before the new source exists, so the new one is left out of the muting and
// starts audible. The solo state stays on until StopSolo.
SoundSource* SoundManager::PlaySolo(SfxSoundTypes sfxClip, SoundChannel channel, bool isLooped,
                                    FinishedCallback finishedCallback) {
    SetChannelSourcesMuted(channel, true);
    return Play(ToString(sfxClip), channel, isLooped, false, std::move(finishedCallback));
}

// Callers get null, not an exception, when the name is empty, the clip is missing, the pool gives
// no source or something throws on the way.
SoundSource* SoundManager::Play(const std::string& audioClipName, SoundChannel channel, bool isLooped,
                                bool playMuted, FinishedCallback finishedCallback) {
    if (audioClipName.empty()) {
        engine::Log::Warning("[Sound] Audio clip name can't be null or empty.");
        return nullptr;
    }
    try {
        SoundClipsStorage* storage = jSoundSettings->_soundClipsStorage;
        std::shared_ptr<const audio::AudioClip> clip =
            storage != nullptr ? storage->GetClip(audioClipName) : nullptr;
        if (clip == nullptr) {
            engine::Log::Warning("[Sound] Can't play sound clip [" + audioClipName + "]. It's null.");
            return nullptr;
        }
        audio::AudioMixerGroup* group = jSoundSettings->GetAudioMixerGroup(channel);
        const std::shared_ptr<SoundSource> pooled = _soundSourcesPool.Pop();
        SoundSource* source = pooled.get();
        if (source == nullptr) {
            return nullptr;
        }
        source->Setup(*jTweener, *jFrameHooks);
        // The manager's own handler first, then the caller's.
        const std::shared_ptr<int> ownId = std::make_shared<int>(0);
        *ownId = source->AddFinished(
            [this, ownId](SoundSource& finished) { OnSoundSourcePlayFinished(finished, *ownId); });
        // The callback keeps its own copy of the name, because the source is already back in the
        // pool when it runs and its ClipName may change with the next use.
        if (finishedCallback) {
            source->AddFinished([callback = std::move(finishedCallback), audioClipName](SoundSource&) {
                callback(audioClipName);
            });
        }
        // The finish handler finds the active list through Channel, so it is set before the source
        // can finish.
        source->Channel = channel;
        // SetMute comes before Play because Play reads the mute state to choose between a silent
        // start and a fade-in. It also replaces the state left over from the source's last use.
        source->SetMute(playMuted);
        source->ClipName = audioClipName;
        if (engine::GameObject* container = _soundSourcesContainer.Get()) {
            source->GetGameObject().SetParent(container);
        }
        source->Play(std::move(clip), group, isLooped, jSoundSettings->GetFadeDuration(channel));
        const auto active = _activeSoundSources.find(channel);
        if (active == _activeSoundSources.end()) {
            engine::Log::Warning("[Sound] Sound channel " + ToString(channel) +
                                 " not bound in active sources list.");
            return nullptr;
        }
        active->second.Add(*source);
        return source;
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        return nullptr;
    }
}

// The handler takes itself off, so a reused source does not report to it twice. The channel is
// read before the push, so the lookup doesn't depend on the source once the pool has it.
void SoundManager::OnSoundSourcePlayFinished(SoundSource& source, int handlerId) {
    source.RemoveFinished(handlerId);
    const SoundChannel channel = source.Channel;
    _soundSourcesPool.Push(&source);
    const auto active = _activeSoundSources.find(channel);
    if (active == _activeSoundSources.end()) {
        engine::Log::Warning("[Sound] SoundSource isn't contains in active sources list.");
        return;
    }
    active->second.Remove(source);
}

// Adding A again to [A, B] gives [empty, B, A] with one gap, and `places` then sends A to index 2.
void SoundManager::ChannelSources::Add(SoundSource& source) {
    // A source listed already (or a destroyed one whose address came back) gives up its old place.
    if (const auto old = places.find(&source); old != places.end()) {
        entries[old->second] = {};
        ++gaps;
    }
    places[&source] = entries.size();
    entries.emplace_back(&source);
}

// With five entries the first two removals just leave gaps (2 < 5, 4 < 5). The third makes 6 >= 5
// and closes them, leaving two entries.
void SoundManager::ChannelSources::Remove(const SoundSource& source) {
    const auto place = places.find(&source);
    if (place == places.end()) {
        return;
    }
    entries[place->second] = {};
    places.erase(place);
    ++gaps;
    if (gaps * 2 < entries.size()) {
        return;
    }
    // References to destroyed sources are dropped along with the gaps. Indices shift, so `places`
    // is rebuilt from the surviving entries, which also forgets the addresses of the destroyed
    // ones.
    std::erase_if(entries,
                  [](const engine::ObjectRef<SoundSource>& entry) { return entry.Get() == nullptr; });
    places.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        places[entries[i].Get()] = i;
    }
    gaps = 0;
}

// The result is a snapshot, so callers can stop sources while looping although each stop edits the
// underlying list.
std::vector<SoundSource*> SoundManager::ActiveSources(SoundChannel channel) const {
    std::vector<SoundSource*> sources;
    const auto active = _activeSoundSources.find(channel);
    if (active != _activeSoundSources.end()) {
        for (const auto& entry : active->second.entries) {
            if (SoundSource* live = entry.Get()) {
                sources.push_back(live);
            }
        }
    }
    return sources;
}

void SoundManager::StopChannel(SoundChannel channel) {
    for (SoundSource* source : ActiveSources(channel)) {
        source->Stop();
    }
}

void SoundManager::Stop(SfxSoundTypes sfxClip, SoundChannel channel) {
    Stop(ToString(sfxClip), channel);
}

void SoundManager::Stop(const std::string& audioClipName, SoundChannel channel) {
    if (_activeSoundSources.find(channel) == _activeSoundSources.end()) {
        return;
    }
    // Stopping one source runs its callbacks, which could destroy another that was selected. The
    // references turn null in that case and the entry is skipped.
    std::vector<engine::ObjectRef<SoundSource>> selected;
    for (SoundSource* source : ActiveSources(channel)) {
        if (source->ClipName == audioClipName) {
            selected.emplace_back(source);
        }
    }
    for (const auto& entry : selected) {
        SoundSource* source = entry.Get();
        if (source == nullptr) {
            continue;
        }
        // Music fades out and stays listed as active until the fade ends; other channels go silent
        // at once.
        if (channel == SoundChannel::Music) {
            source->StopFaded();
        } else {
            source->Stop();
        }
    }
}

// A music solo is still fading out when the channel is unmuted. It was started unmuted, so
// SetMute(false) returns early for it and the fade goes on.
void SoundManager::StopSolo(SfxSoundTypes sfxClip, SoundChannel channel) {
    Stop(sfxClip, channel);
    SetChannelSourcesMuted(channel, false);
}

void SoundManager::SetChannelSourcesMuted(SoundChannel channel, bool isMute) {
    // The state is stored as well as applied, because Play reads it for sounds that start later.
    jSoundSettings->SetChannelSoloState(channel, isMute);
    if (_activeSoundSources.find(channel) == _activeSoundSources.end()) {
        engine::Log::Warning("[Sound] Can't mute sound sources of channel: " + ToString(channel));
        return;
    }
    for (SoundSource* source : ActiveSources(channel)) {
        source->SetMute(isMute);
    }
}

void SoundManager::PlayPlaylist(const std::string& playlistName, bool useRandom) {
    _playlistPlayer->Play(playlistName, useRandom);
}

void SoundManager::StopPlaylist() {
    _playlistPlayer->Stop();
}

// This fades the channel's mixer parameter and leaves the mute state of the individual sources,
// which soloing uses, untouched.
void SoundManager::SetChannelActive(bool isOn, SoundChannel channel) {
    jSoundSettings->SetChannelActive(channel, isOn);
}

}  // namespace fd

/*
 * Runs one sound at a time on the engine audio source of its object, with volume fades and a timed
 * end. The end of a clip, a faded stop and a direct stop all lead to Stop, which silences the
 * audio and then tells the finish handlers. Delayed callbacks remember the play number they were
 * made under and do nothing once it has moved on. Setup must precede Play, or there is neither a
 * fade-in nor a scheduled end.
 */
#include "core/sound/SoundSource.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {

// Copies take the template's settings only; plays, fades and handlers belong to one instance.
SoundSource::SoundSource(const SoundSource& other)
    : engine::Component(other), IPoolable(other), m_tweener(other.m_tweener), m_hooks(other.m_hooks) {}

void SoundSource::Setup(tween::Tweener& tweener, engine::IFrameHooks& hooks) {
    m_tweener = &tweener;
    m_hooks = &hooks;
}

audio::AudioSource* SoundSource::Audio() const {
    return GetGameObject().GetComponent<audio::AudioSource>();
}

// A missing audio source or clip ends the call before anything is changed, so no finish handler
// will follow from it.
void SoundSource::Play(std::shared_ptr<const audio::AudioClip> clip, audio::AudioMixerGroup* mixerGroup,
                       bool isLoop, float fadeDuration) {
    audio::AudioSource* audio = Audio();
    if (audio == nullptr || clip == nullptr) {
        return;
    }
    _fadeDuration = fadeDuration;
    CancelScheduledStop();
    audio->SetVolume(0.0f);
    if (m_mute) {
        // The volume stays at 0 as well, so a later unmute has a silent level to fade in from.
        audio->SetMute(true);  // a muted start stays silent
    } else {
        audio->SetMute(false);
        FadeToVolume(1.0f, nullptr);
    }
    audio->SetOutputGroup(mixerGroup);
    audio->SetLoop(isLoop);
    // The length is read now because the clip pointer is moved away on the next line.
    const float length = clip->length;
    audio->SetClip(std::move(clip));
    audio->Play();
    if (!isLoop && m_hooks != nullptr) {
        // If play 5 is stopped early, the counter moves to 6 and a late callback for 5 no longer
        // matches, so it can't cut off the next sound.
        const std::uint64_t play = ++m_playNumber;
        const engine::ObjectRef<SoundSource> self(this);
        m_scheduledStop = rx::FrameScheduler(*m_hooks, rx::TimeKind::Unscaled).Schedule(length, [self, play] {
            SoundSource* source = self.Get();
            if (source != nullptr && source->m_playNumber == play) {
                source->Stop();
            }
        });
    }
}

void SoundSource::FadeToVolume(float endVolume, std::function<void()> onComplete) {
    audio::AudioSource* audio = Audio();
    // Completion is still reported when no fade is possible; otherwise StopFaded would never reach
    // Stop.
    if (audio == nullptr || m_tweener == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Two fades at once would both write the volume, so the old one goes first.
    _fadeTween.Kill();
    const engine::ObjectRef<audio::AudioSource> target(audio);
    _fadeTween = m_tweener
                     ->To([target] { return target.Get() != nullptr ? target.Get()->Volume() : 0.0f; },
                          [target](const float& volume) {
                              if (audio::AudioSource* live = target.Get()) {
                                  live->SetVolume(volume);
                              }
                          },
                          endVolume, _fadeDuration)
                     .SetUpdate(true)
                     .SetLink(*this)
                     .OnComplete(std::move(onComplete));
}

void SoundSource::SetMute(bool mute) {
    // Asking for the current state again must not restart or replace a running fade.
    if (mute == m_mute) {
        return;
    }
    m_mute = mute;
    audio::AudioSource* audio = Audio();
    if (audio == nullptr) {
        return;
    }
    // A fully muted source is set to volume 0 before it is unmuted, which avoids a burst at the
    // old level. If the fade-out is still running, the new fade turns round from the current
    // volume.
    if (!mute && audio->Mute()) {
        audio->SetVolume(0.0f);
        audio->SetMute(false);
    }
    const engine::ObjectRef<audio::AudioSource> target(audio);
    FadeToVolume(mute ? 0.0f : 1.0f, [target, mute] {
        if (audio::AudioSource* live = target.Get()) {
            live->SetMute(mute);
        }
    });
}

// The source keeps playing and its handlers wait until the fade completes. A Stop or pool reset in
// between changes the play number and voids this one.
void SoundSource::StopFaded() {
    const engine::ObjectRef<SoundSource> self(this);
    const std::uint64_t play = m_playNumber;
    FadeToVolume(0.0f, [self, play] {
        SoundSource* source = self.Get();
        if (source != nullptr && source->m_playNumber == play) {
            source->Stop();
        }
    });
}

// The fade and the scheduled stop are cancelled before the handlers run, because a handler may
// return the source to the pool, where it can be taken for a new play.
void SoundSource::Stop() {
    if (audio::AudioSource* audio = Audio()) {
        audio->Stop();
    }
    _fadeTween.Kill();
    CancelScheduledStop();
    ++m_playNumber;  // whatever was scheduled for the play that ends here no longer applies
    // Handlers may remove themselves or others while running, so the loop goes over a copy.
    const auto handlers = Finished;
    for (const auto& [id, handler] : handlers) {
        if (handler) {
            handler(*this);
        }
    }
}

int SoundSource::AddFinished(FinishedHandler handler) {
    const int id = ++m_nextHandlerId;
    Finished.emplace_back(id, std::move(handler));
    return id;
}

void SoundSource::RemoveFinished(int id) {
    std::erase_if(Finished, [id](const auto& entry) { return entry.first == id; });
}

void SoundSource::CancelScheduledStop() {
    m_scheduledStop.Dispose();
}

// Handlers are dropped without being called, and raising the play number voids callbacks still
// pending from the last play.
void SoundSource::ResetParams() {
    Finished.clear();
    CancelScheduledStop();
    ++m_playNumber;
    if (audio::AudioSource* audio = Audio()) {
        audio->SetClip(nullptr);
        audio->SetOutputGroup(nullptr);
    }
}

void SoundSource::Retain() {
    retain = true;
    ResetParams();
    GetGameObject().SetActive(true);
}

// The mute state is left as it was, so whoever reuses the source must set it before Play.
void SoundSource::Release() {
    retain = false;
    ResetParams();
    // An idle source keeps nothing of its last play: the pool holds as many as ever played at
    // once (thousands while a grown city loads). A fade still running stays held, so that the
    // next play stops it.
    if (!_fadeTween.IsActive()) {
        _fadeTween = tween::Tween();
    }
    // Clearing would keep the vector's capacity; swapping with an empty one gives the memory back.
    std::vector<std::pair<int, FinishedHandler>>().swap(Finished);
    GetGameObject().SetActive(false);
}

}  // namespace fd

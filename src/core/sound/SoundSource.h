#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pools/IPoolable.h"
#include "core/sound/SoundChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/tween/Tween.h"

namespace fd {

namespace audio {
class AudioMixerGroup;
class AudioSource;
}  // namespace audio
namespace engine {
class IFrameHooks;
}

// A pooled scene component that plays one clip through the engine audio source on its object,
// fading in at the start and out on a faded stop. A non-looping clip stops itself after its length
// of real time; that scheduled stop belongs to the play that made it, so a source stopped earlier
// and reused for another sound is not cut short by it. Main thread only.
class SoundSource final : public engine::Component, public IPoolable {
public:
    using FinishedHandler = std::function<void(SoundSource& source)>;

    SoundSource() = default;
    SoundSource(const SoundSource& other);

    // The frame loop and tweener the source runs its fades and its end-of-clip stop on.
    void Setup(tween::Tweener& tweener, engine::IFrameHooks& hooks);

    void Play(std::shared_ptr<const audio::AudioClip> clip, audio::AudioMixerGroup* mixerGroup, bool isLoop,
              float fadeDuration);
    // Tweens the volume from where it is to `endVolume` over the fade time, then calls onComplete.
    void FadeToVolume(float endVolume, std::function<void()> onComplete);
    // The wanted mute state: muting fades out and then mutes; unmuting unmutes at volume 0 and
    // fades in. A source muted when it starts to play starts silent.
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    void StopFaded();
    // Stops at once, drops the fade and the scheduled stop, and calls every Finished handler (those
    // present when the stop began).
    void Stop();

    // Handlers run in the order added; the id removes one.
    int AddFinished(FinishedHandler handler);
    void RemoveFinished(int id);

    SoundChannel Channel = SoundChannel::None;
    std::string ClipName;

    bool IsRetained() const override { return retain; }
    audio::AudioSource* Audio() const;

    // Pool protocol.
    void Retain() override;
    void Release() override;
    void Restore() override {}

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SoundSource>(*this); }

private:
    void ResetParams();
    void CancelScheduledStop();

    tween::Tweener* m_tweener = nullptr;
    engine::IFrameHooks* m_hooks = nullptr;
    float _fadeDuration = 0.0f;
    tween::Tween _fadeTween;
    bool m_mute = false;
    std::vector<std::pair<int, FinishedHandler>> Finished;
    int m_nextHandlerId = 0;
    std::uint64_t m_playNumber = 0;
    rx::Disposable m_scheduledStop;
    bool retain = false;
};

}  // namespace fd

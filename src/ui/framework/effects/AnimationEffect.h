#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::engine {
class Animation;
class Animator;
}  // namespace fd::engine

namespace fd {

// Plays a clip of a clip player: Play forwards; PlayReverse from the clip's end backwards (with
// ReverseAnimation, else forwards from its start). The clip's events end it: "OnAnimationEnd"
// stops it while the clip runs forwards, "OnReverseAnimationEnd" while it runs backwards. Stop
// puts the clip at its end, stops every clip and then plays ControlClip when one is named. Without
// its player or clip (logged once) a play ends inside the call; a play whose player goes (logged
// once) or whose clip is stopped by something else before its end event is cancelled. Copies keep
// the fields (the player remapped into a cloned tree).
class AnimationEffect final : public engine::CloneableComponent<AnimationEffect, BaseSpecialEffect> {
public:
    static constexpr const char* kEndEvent = "OnAnimationEnd";
    static constexpr const char* kReverseEndEvent = "OnReverseAnimationEnd";

    AnimationEffect() { SetUpdateCalls(false); }
    AnimationEffect(const AnimationEffect& other)
        : CloneableComponent(other),
          ReverseAnimation(other.ReverseAnimation),
          TargetAnimation(other.TargetAnimation),
          TargetClip(other.TargetClip),
          ControlClip(other.ControlClip) {
        SetUpdateCalls(false);
    }
    AnimationEffect& operator=(const AnimationEffect&) = delete;

    bool ReverseAnimation = true;
    engine::ObjectRef<engine::Animation> TargetAnimation;
    // Clip names of the player; an empty ControlClip is none.
    std::string TargetClip;
    std::string ControlClip;

    void Play() override;
    void PlayReverse() override;
    void Stop() override;
    void Cancel() override;

    // What the clip's events call.
    void OnAnimationEnd();
    void OnReverseAnimationEnd();

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    // While it plays: ends a play that its clip can no longer end.
    void Update() override;

private:
    // The player with its clip, listened to; null (logged once) when either is missing.
    engine::Animation* Ready();
    // The speed of the target clip's state; false when the player has no such clip.
    bool ClipSpeed(float& speed) const;

    signals::ScopedConnection m_events;
};

// Drives an animation state machine by triggers: Play sets PlayTrigger, PlayReverse sets
// ReversePlayTrigger, Stop sets the trigger StopAnims. It never ends by itself: its users call Stop
// or Cancel. Without its state machine (logged once) a play ends inside the call. Copies keep the
// fields (the state machine remapped into a cloned tree).
class TriggerAnimationEffect final
    : public engine::CloneableComponent<TriggerAnimationEffect, BaseSpecialEffect> {
public:
    static constexpr const char* StopAnims = "Stop";

    TriggerAnimationEffect() = default;
    TriggerAnimationEffect(const TriggerAnimationEffect& other)
        : CloneableComponent(other),
          Animator(other.Animator),
          PlayTrigger(other.PlayTrigger),
          ReversePlayTrigger(other.ReversePlayTrigger) {}
    TriggerAnimationEffect& operator=(const TriggerAnimationEffect&) = delete;

    engine::ObjectRef<engine::Animator> Animator;
    std::string PlayTrigger;
    std::string ReversePlayTrigger;

    void Play() override;
    void PlayReverse() override;
    void Stop() override;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    // Plays (backwards with `reverse`) after setting `trigger`; ends at once without a state machine.
    void Begin(const std::string& trigger, bool reverse);
};

}  // namespace fd

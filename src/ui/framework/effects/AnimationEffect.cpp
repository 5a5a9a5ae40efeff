/*
 * Runs special effects through a clip player or through animator triggers. AnimationEffect starts
 * its clip and the base effect, then waits for a named event from the clip to end it, while Update
 * cancels the effect if the clip no longer plays. Stop and Cancel both drop the event listener,
 * and Ready connects it again for the next run. TriggerAnimationEffect only sends triggers to an
 * Animator and listens for no end.
 */
#include "ui/framework/effects/AnimationEffect.h"

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CloneMap.h"

namespace fd {

void AnimationEffect::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    TargetAnimation = clones.Remap(TargetAnimation);
}

// Returns the player only when it exists and holds TargetClip; otherwise it warns and returns
// nullptr, which the play methods take as nothing to wait for. A listener that is still connected
// is kept when the effect is played again before it ended.
engine::Animation* AnimationEffect::Ready() {
    engine::Animation* animation = TargetAnimation.Get();
    if (animation == nullptr || animation->GetClip(TargetClip) == nullptr) {
        WarnOnce(animation == nullptr ? "AnimationEffect has no clip player"
                                      : "AnimationEffect has no target clip");
        return nullptr;
    }
    if (!m_events.IsConnected()) {
        m_events = animation->OnEvent().AddListener([this](const std::string& name) {
            if (name == kEndEvent) {
                OnAnimationEnd();
            } else if (name == kReverseEndEvent) {
                OnReverseAnimationEnd();
            }
        });
    }
    return animation;
}

void AnimationEffect::Play() {
    engine::Animation* animation = Ready();
    if (animation != nullptr) {
        animation->SetClip(TargetClip);
        animation->Play();
    }
    BaseSpecialEffect::Play();
    // The base has started, but without a clip no end event can come, so the effect is ended at
    // once.
    if (animation == nullptr && IsPlaying()) {
        Stop();
    }
    // Asks for the state again because the effect may already have ended above; updates then stay
    // off.
    SetUpdateCalls(IsPlaying());
}

void AnimationEffect::PlayReverse() {
    engine::Animation* animation = Ready();
    if (animation != nullptr) {
        animation->SetClip(TargetClip);
        const float length = animation->GetClip(TargetClip)->length;
        animation->Stop(TargetClip);  // a set position applies to a fresh start
        // With ReverseAnimation set, a clip of 2 seconds starts at 2 and runs back at speed -1.
        // Without it the clip runs forwards from 0, though the base still gets PlayReverse.
        animation->SetTime(TargetClip, ReverseAnimation ? length : 0.0f);
        animation->SetSpeed(TargetClip, ReverseAnimation ? -1.0f : 1.0f);
        animation->Play();
    }
    BaseSpecialEffect::PlayReverse();
    if (animation == nullptr && IsPlaying()) {
        Stop();
    }
    SetUpdateCalls(IsPlaying());
}

void AnimationEffect::Update() {
    if (!IsPlaying()) {
        SetUpdateCalls(false);
        return;
    }
    const engine::Animation* animation = TargetAnimation.Get();
    if (animation == nullptr) {
        WarnOnce("AnimationEffect lost its clip player");
        Cancel();
    } else if (!animation->IsPlaying(TargetClip)) {
        // Stopped or replaced by something else: its end event will not come.
        Cancel();
    }
}

void AnimationEffect::Stop() {
    if (engine::Animation* animation = TargetAnimation.Get();
        animation != nullptr && animation->GetClip(TargetClip) != nullptr) {
        // The clip goes to its end whichever way it ran. The speed reset matters because Play sets
        // no speed: after a finished reverse run it would still be -1.
        animation->SetTime(TargetClip, animation->GetClip(TargetClip)->length);
        animation->SetSpeed(TargetClip, 1.0f);
        animation->Play(TargetClip);
        animation->Stop();
        if (!ControlClip.empty() && animation->SetClip(ControlClip)) {
            animation->Play();
        }
    }
    m_events.Disconnect();
    SetUpdateCalls(false);
    BaseSpecialEffect::Stop();
}

// Unlike Stop, leaves the clip's time and speed as they are and does not start ControlClip.
void AnimationEffect::Cancel() {
    m_events.Disconnect();
    SetUpdateCalls(false);
    BaseSpecialEffect::Cancel();
}

bool AnimationEffect::ClipSpeed(float& speed) const {
    const engine::Animation* animation = TargetAnimation.Get();
    if (animation == nullptr || animation->GetClip(TargetClip) == nullptr) {
        return false;
    }
    // A clip that no longer plays counts as speed 1, so an end event that arrives after it has
    // stopped passes as a forward end, not as a reverse one.
    speed = animation->IsPlaying(TargetClip) ? animation->Speed() : 1.0f;
    return true;
}

void AnimationEffect::OnAnimationEnd() {
    // The sign of the speed tells the directions apart: a clip running at -1 can also cross the
    // end marker, and stopping there would cut the reverse run short.
    if (float speed = 0.0f; ClipSpeed(speed) && speed > 0.0f) {
        Stop();
    }
}

void AnimationEffect::OnReverseAnimationEnd() {
    if (float speed = 0.0f; ClipSpeed(speed) && speed < 0.0f) {
        Stop();
    }
}

void TriggerAnimationEffect::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    Animator = clones.Remap(Animator);
}

// Carries both play directions. The base is started even without an animator, then stopped at
// once, so the effect does not stay playing with no animation behind it.
void TriggerAnimationEffect::Begin(const std::string& trigger, bool reverse) {
    engine::Animator* animator = Animator.Get();
    if (animator == nullptr) {
        WarnOnce("TriggerAnimationEffect has no animator");
    } else {
        animator->SetTrigger(trigger);
    }
    if (reverse) {
        BaseSpecialEffect::PlayReverse();
    } else {
        BaseSpecialEffect::Play();
    }
    if (animator == nullptr && IsPlaying()) {
        Stop();
    }
}

void TriggerAnimationEffect::Play() {
    Begin(PlayTrigger, false);
}

void TriggerAnimationEffect::PlayReverse() {
    Begin(ReversePlayTrigger, true);
}

void TriggerAnimationEffect::Stop() {
    if (engine::Animator* animator = Animator.Get()) {
        animator->SetTrigger(StopAnims);
    }
    BaseSpecialEffect::Stop();
}

}  // namespace fd

#include <string>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/framework/effects/AnimationEffect.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace animation_effect_tests {

// A panel's clip player with an "open" clip of 0.5 s whose events mark both ends, and an "idle"
// control clip.
class AnimationEffectTest : public ::testing::Test {
protected:
    AnimationEffectTest() {
        engine::GameObject& object = engine.CreateGameObject("Panel");
        animation = &object.AddComponent<engine::Animation>();
        animation->AddClip({"open",
                            0.5f,
                            engine::WrapMode::Once,
                            {{0.0f, AnimationEffect::kReverseEndEvent}, {0.5f, AnimationEffect::kEndEvent}}});
        animation->AddClip({"idle", 2.0f, engine::WrapMode::Loop});
        effect = &object.AddComponent<AnimationEffect>();
        effect->TargetAnimation = animation;
        effect->TargetClip = "open";
        stopped = effect->EffectStopped().AddListener([this](ISpecialEffect*) { ++stops; });
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(0.1f);
        }
    }

    engine::Engine engine;
    engine::Animation* animation = nullptr;
    AnimationEffect* effect = nullptr;
    int stops = 0;
    signals::ScopedConnection stopped;
};

// Forwards the clip's end event stops it; backwards (from the end) its start event does; each play
// ends once, and the control clip plays after the stop.
TEST_F(AnimationEffectTest, TheClipsEndEventsEndItsPlays) {
    effect->Play();
    EXPECT_TRUE(animation->IsPlaying("open"));
    Run(3);
    EXPECT_TRUE(effect->IsPlaying());
    Run(3);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(stops, 1);

    effect->ControlClip = "idle";
    effect->PlayReverse();
    EXPECT_FLOAT_EQ(animation->Time(), 0.5f);
    EXPECT_FLOAT_EQ(animation->Speed(), -1.0f);
    Run(6);
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(animation->IsPlaying("idle")) << "the control clip after the stop";

    effect->ReverseAnimation = false;
    effect->PlayReverse();
    EXPECT_FLOAT_EQ(animation->Speed(), 1.0f) << "forwards without ReverseAnimation";
    Run(6);
    EXPECT_EQ(stops, 3);
}

// Without a player or with an unknown clip a play ends inside the call, said once.
TEST_F(AnimationEffectTest, AMissingPlayerOrClipEndsThePlayAtOnce) {
    engine::ScopedLogCapture log;
    effect->TargetClip = "close";
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying());
    effect->TargetAnimation = nullptr;
    effect->PlayReverse();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(log.PlainMessages().size(), 1U);
}

// A play whose clip player goes, or whose clip something else stops, before the end event is
// cancelled on the next frame, once; the player's loss is said once.
TEST_F(AnimationEffectTest, APlayThatItsClipCanNoLongerEndIsCanceled) {
    int cancels = 0;
    signals::ScopedConnection canceled =
        effect->EffectCanceled().AddListener([&](ISpecialEffect*) { ++cancels; });
    effect->Play();
    Run(2);
    animation->Stop();
    Run(2);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(cancels, 1);

    effect->PlayReverse();
    Run(1);
    EXPECT_TRUE(effect->IsPlaying());
    engine::ScopedLogCapture log;
    engine::Destroy(animation);
    Run(3);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(log.PlainMessages().size(), 1U);
}

// A panel's state machine driven by an "Open" / "Close" trigger effect; the triggers are read back
// from the animator (a trigger stays set until the machine consumes it).
class TriggerAnimationEffectTest : public ::testing::Test {
protected:
    TriggerAnimationEffectTest() {
        engine::GameObject& object = engine.CreateGameObject("Panel");
        animator = &object.AddComponent<engine::Animator>();
        effect = &object.AddComponent<TriggerAnimationEffect>();
        effect->Animator = animator;
        effect->PlayTrigger = "Open";
        effect->ReversePlayTrigger = "Close";
        heard +=
            effect->EffectStopped().AddListener([this](ISpecialEffect*) { lines.emplace_back("stopped"); });
        heard +=
            effect->EffectCanceled().AddListener([this](ISpecialEffect*) { lines.emplace_back("canceled"); });
    }
    void Consume() {
        for (const char* trigger : {"Open", "Close", TriggerAnimationEffect::StopAnims}) {
            animator->ResetTrigger(trigger);
        }
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(0.1f);
        }
    }

    engine::Engine engine;
    engine::Animator* animator = nullptr;
    TriggerAnimationEffect* effect = nullptr;
    std::vector<std::string> lines;
    signals::ConnectionGroup heard;
};

// Each play sets its trigger and runs until its user ends it: Stop sets "Stop" and ends the play
// once, Cancel ends the next one with its cancel.
TEST_F(TriggerAnimationEffectTest, ItSetsItsTriggersAndEndsOnlyWhenItsUserEndsIt) {
    effect->Play();
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_FALSE(animator->GetBool("Close"));
    Run(30);
    EXPECT_TRUE(effect->IsPlaying()) << "it never ends by itself";
    effect->Stop();
    effect->Stop();
    EXPECT_TRUE(animator->GetBool(TriggerAnimationEffect::StopAnims));
    EXPECT_EQ(lines, (std::vector<std::string>{"stopped"}));

    Consume();
    effect->PlayReverse();
    EXPECT_TRUE(animator->GetBool("Close"));
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_TRUE(effect->IsPlaying());
    effect->Cancel();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(lines, (std::vector<std::string>{"stopped", "canceled"}));
}

// Without its state machine, or with it destroyed, a play ends inside the call, said once.
TEST_F(TriggerAnimationEffectTest, WithoutItsAnimatorAPlayEndsAtOnce) {
    engine::ScopedLogCapture log;
    engine::Destroy(animator);
    engine.Tick(0.1f);
    effect->Play();
    EXPECT_FALSE(effect->IsPlaying());
    effect->Animator = nullptr;
    effect->PlayReverse();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(lines, (std::vector<std::string>{"stopped", "stopped"}));
    EXPECT_EQ(log.PlainMessages().size(), 1U);
}

}  // namespace animation_effect_tests
}  // namespace fd::test

#include <string>
#include <vector>

#include "platform/engine/Animation.h"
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

}  // namespace animation_effect_tests
}  // namespace fd::test

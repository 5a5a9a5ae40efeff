#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

namespace fd::tween::test {
namespace {

class TweenTest : public ::testing::Test {
protected:
    Tween Fade(float end, double duration) {
        return tweener.To([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }

    engine::ManualFrameHooks hooks;
    Tweener tweener{hooks};
    float value = 0.0f;
    std::vector<std::string> events;
};

TEST_F(TweenTest, MovesFromTheValueAtItsStartToTheEnd) {
    value = 2.0f;
    Fade(4.0f, 1.0).OnComplete([this] { events.push_back("done"); });
    value = 0.0f;  // the start is read when the tween begins, not when it is made
    hooks.Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(events.empty());
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
    hooks.Tick(1.0f);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    Tween first = Fade(1.0f, 1.0).OnComplete([this] { events.push_back("first"); });
    hooks.Tick(0.5f);
    first.Kill();
    hooks.Tick(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(events.empty());

    Tween second = Fade(8.0f, 1.0).OnComplete([this] { events.push_back("second"); });
    second.Kill(true);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"second"}));
    second.Kill(true);  // ended: nothing more
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, DelayUnscaledTimeAndLink) {
    Fade(1.0f, 1.0).SetDelay(0.5).SetUpdate(true);
    hooks.SetTimeScale(0.0f);
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);

    float scaled = 0.0f;
    tweener.To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0);
    hooks.Tick(0.5f);
    EXPECT_EQ(scaled, 0.0f);  // scaled time stands still

    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("Target");
    float linked = 0.0f;
    tweener.To([&] { return linked; }, [&](const float& v) { linked = v; }, 1.0f, 1.0)
        .SetUpdate(true)
        .SetLink(object);
    hooks.Tick(0.25f);
    EXPECT_FLOAT_EQ(linked, 0.25f);
    engine::DestroyImmediate(&object);
    hooks.Tick(0.25f);
    EXPECT_FLOAT_EQ(linked, 0.25f);
}

TEST_F(TweenTest, SequenceRunsItsPartsInOrder) {
    float second = 0.0f;
    Sequence sequence = tweener.NewSequence();
    sequence.Append(Fade(1.0f, 1.0))
        .AppendCallback([this] { events.push_back("after fade " + std::to_string(value)); })
        .AppendInterval(0.5)
        .Append(tweener.To([&] { return second; }, [&](const float& v) { second = v; }, 2.0f, 1.0))
        .AppendCallback([this] { events.push_back("end"); });
    sequence.AsTween().OnComplete([this] { events.push_back("sequence"); });
    EXPECT_EQ(tweener.ActiveCount(), 1u);
    for (int i = 0; i < 4; ++i) {
        hooks.Tick(0.25f);
    }
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(second, 0.0f);
    hooks.Tick(0.5f);
    EXPECT_EQ(second, 0.0f);
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(second, 1.0f);
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(second, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"after fade 1.000000", "end", "sequence"}));
}

TEST_F(TweenTest, TweenMadeInACallbackStartsInTheNextFrame) {
    float later = 0.0f;
    Fade(1.0f, 0.5).OnComplete(
        [&] { tweener.To([&] { return later; }, [&](const float& v) { later = v; }, 1.0f, 1.0); });
    hooks.Tick(0.5f);
    EXPECT_EQ(later, 0.0f);
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(later, 0.5f);
}

TEST(EaseTest, EveryEaseKeepsItsEnds) {
    for (const Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                            Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 2.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

}  // namespace
}  // namespace fd::tween::test

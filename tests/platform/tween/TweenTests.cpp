#include <cstddef>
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
                            Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                            Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InExpo, Ease::OutExpo,
                            Ease::InOutExpo, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 2.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuart, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutExpo, 0.5f), 0.5f);
    // The back eases overshoot on the way.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Evaluate(Ease::InOutBack, 0.9f), 1.0f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;  // after each tick of 0.5 s; completion after the last
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, RoundsAtFrameTicks) {
    const LoopCase& row = GetParam();
    Fade(1.0f, 1.0).SetLoops(row.loops, row.type).OnComplete([this] { events.push_back("done"); });
    for (std::size_t i = 0; i < row.values.size(); ++i) {
        EXPECT_TRUE(events.empty()) << "completed early, before tick " << i;
        hooks.Tick(0.5f);
        EXPECT_FLOAT_EQ(value, row.values[i]) << "after tick " << i;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoopTest,
    ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, {0.5f, 1.0f}},
                      LoopCase{"ZeroCountsAsOnce", 0, LoopType::Yoyo, {0.5f, 1.0f}},
                      LoopCase{"RestartTwice", 2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}},
                      LoopCase{"YoyoTwiceEndsAtTheStart", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}},
                      LoopCase{"YoyoThrice", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}}),
    [](const ::testing::TestParamInfo<LoopCase>& row) { return std::string(row.param.name); });

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    Tween spin = Fade(1.0f, 1.0).SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 9; ++i) {
        hooks.Tick(0.5f);
    }
    EXPECT_TRUE(spin.IsActive());
    EXPECT_FLOAT_EQ(value, 0.5f);
    spin.Kill(true);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenTest, PausedTweenHoldsItsPlace) {
    Tween tween = Fade(1.0f, 1.0);
    hooks.Tick(0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, TweensAreFoundAndKilledByTarget) {
    int target = 0;
    int other = 0;
    Tween first = Fade(1.0f, 1.0).SetTarget(&target);
    Tween second = tweener.To([] { return 0.0f; }, [](const float&) {}, 1.0f, 1.0).SetTarget(&target);
    Tween third = tweener.To([] { return 0.0f; }, [](const float&) {}, 1.0f, 1.0).SetTarget(&other);
    EXPECT_EQ(tweener.TweensOf(&target).size(), 2u);
    EXPECT_TRUE(tweener.TweensOf(nullptr).empty());
    EXPECT_EQ(tweener.Kill(&target, true), 2u);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(third.IsActive());
    EXPECT_TRUE(tweener.TweensOf(&target).empty());
}

}  // namespace
}  // namespace fd::tween::test

/*
 * Steps tweens and sequences by hand-made frame ticks and checks the tweened values after them. A
 * tween reads its start through a getter when it begins and writes through a setter on later
 * steps, while completions and callbacks append to an event log that shows their order. Tweens put
 * into a sequence are driven by it and stop counting as active on their own. Several tests end a
 * tween early, either leaving the value where it is or jumping to the end state, and others change
 * the set of tweens from inside a callback.
 */
#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

namespace fd::tween::test {
namespace tween_tests {

// Shared ground for the tests: hooks that advance only when told to, a tweener built on them, one
// tweened value and the event log. The hooks are declared before the tweener, which takes them in
// its constructor and so has to be destroyed first.
class TweenTest : public ::testing::Test {
protected:
    // Moves the shared value to the given end over the given seconds. The returned handle may be
    // dropped, as several tests do: the tweener keeps the tween running.
    Tween Fade(float end, double duration) {
        return tweener.To([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }

    engine::ManualFrameHooks hooks;
    Tweener tweener{hooks};
    float value = 0.0f;
    std::vector<std::string> events;
};

// The tween begins at 0, not at the 2 held when it was made. With an end of 4 over 1 s, 0.25 s
// gives 1 and 0.75 s gives 3; a start of 2 would have given 2.5 at the first tick. The third tick
// passes the end by 0.25 s and the value stops at 4.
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
    // A further tick must neither complete the tween again nor find it in the tweener.
    hooks.Tick(1.0f);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    Tween first = Fade(1.0f, 1.0).OnComplete([this] { events.push_back("first"); });
    hooks.Tick(0.5f);
    // Without the flag the value stays at 0.5, where the last tick left it, and the completion is
    // not called.
    first.Kill();
    hooks.Tick(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(events.empty());

    Tween second = Fade(8.0f, 1.0).OnComplete([this] { events.push_back("second"); });
    // No tick has reached this tween yet, so completing it has to work on one that has not begun.
    second.Kill(true);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"second"}));
    second.Kill(true);  // ended: nothing more
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, DelayUnscaledTimeAndLink) {
    // Set to unscaled time, the fade moves although the time scale is 0. The first 0.5 s is used
    // up by the delay, the second brings the fade halfway.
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
    // Destroys the object within the call, so the next tick must leave the value at 0.25.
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
    // The two tweens now belong to the sequence, so it alone is counted.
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
    // The value in the text shows that the fade had already written its end when the callback ran.
    EXPECT_EQ(events, (std::vector<std::string>{"after fade 1.000000", "end", "sequence"}));
}

// Parts run in the order of their start times, whatever order they were added in; parts that start
// together run in the order they were added, so a callback placed where a tween ends sees its end.
TEST_F(TweenTest, SequencePartsRunInTimeOrder) {
    float joined = 0.0f;
    float inserted = 0.0f;
    float last = 0.0f;
    // Makes a tween on the given field that logs its name on completion. The field is captured by
    // reference and must live as long as the tween.
    const auto to = [&](float& field, float end, double duration, const char* name) {
        return tweener.To([&field] { return field; }, [&field](const float& v) { field = v; }, end, duration)
            .OnComplete([this, name] { events.push_back(name); });
    };
    Sequence sequence = tweener.NewSequence();
    sequence
        .Append(to(value, 1.0f, 1.0, "appended"))  // 0 .. 1
        .Join(to(joined, 2.0f, 0.5, "joined"))     // 0 .. 0.5, beside it
        .InsertCallback(0.75, [&] { events.push_back("at 0.75: " + std::to_string(inserted)); })
        .Insert(0.25, to(inserted, 1.0f, 0.5, "inserted"))  // 0.25 .. 0.75, ends before the callback
        .InsertCallback(0.1, [this] { events.push_back("at 0.1"); })  // added late, runs first
        .Append(to(last, 1.0f, 0.5, "last"))                          // 1 .. 1.5
        .InsertCallback(2.0, [this] { events.push_back("at 2"); });   // the sequence lasts until then
    sequence.AsTween().OnComplete([this] { events.push_back("sequence"); });

    // At 0.25 s the joined tween is halfway to 2, the inserted one is just at its start, and the
    // callback at 0.1 has run.
    hooks.Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(joined, 1.0f);
    EXPECT_EQ(inserted, 0.0f);
    hooks.Tick(0.25f);
    EXPECT_FLOAT_EQ(joined, 2.0f);
    EXPECT_FLOAT_EQ(inserted, 0.5f);
    EXPECT_EQ(last, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.1", "joined"}));
    // This tick goes from 0.5 to 1.25 s and passes several events, which come out by their times:
    // the inserted tween ends at 0.75, the callback placed there sees its 1, and the appended
    // tween ends at 1. The last tween is then halfway, 0.25 s into its 0.5 s.
    hooks.Tick(0.75f);
    EXPECT_FLOAT_EQ(last, 0.5f);
    hooks.Tick(0.5f);
    // At 1.75 s the last tween has ended, but the callback at 2 keeps the sequence going.
    EXPECT_TRUE(sequence.AsTween().IsActive());
    hooks.Tick(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0.1", "joined", "inserted", "at 0.75: 1.000000",
                                                "appended", "last", "at 2", "sequence"}));

    // Within one long frame too.
    events.clear();
    // All four parts fall into one tick of 1 s. "first" goes ahead of "second" by its earlier
    // time; "second" and "third" share 0.5 s and keep the order in which they were added.
    Sequence again = tweener.NewSequence();
    again.InsertCallback(0.5, [this] { events.push_back("second"); })
        .InsertCallback(0.25, [this] { events.push_back("first"); })
        .Insert(0.0, to(value, 0.0f, 0.1, "tween"))
        .InsertCallback(0.5, [this] { events.push_back("third"); });
    hooks.Tick(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"tween", "first", "second", "third"}));
}

// A lift: a move, then a hover of 2147483647 yoyo rounds. The sequence never completes by itself;
// a kill with completion puts every part at its end state (the hover's far point) and runs each
// completion once, and the tween that replaces it starts from there.
TEST_F(TweenTest, SequenceEndingInAnEndlessHoverCompletesOnlyWhenKilled) {
    // Counts each completion separately, so that a missing or repeated one can be told apart.
    struct Lift {
        Sequence sequence;
        int liftDone = 0;
        int hoverDone = 0;
        int sequenceDone = 0;
    };
    // INT_MAX is odd, so its last yoyo round stops at the far point, and -1 for endless loops is
    // expected to complete there too.
    for (const int hoverLoops : {INT_MAX, -1}) {
        // A lift takes 24 frames, 0.4 s at 60 frames a second, so 12 frames is halfway through it.
        // The other count is 487: the lift, then 19 whole hover rounds of 24 frames and 7 frames
        // of the next.
        for (const int killAfterFrames : {12, 24 * 20 + 7}) {  // in mid-lift; deep in the hover
            SCOPED_TRACE("loops " + std::to_string(hoverLoops) + ", kill after " +
                         std::to_string(killAfterFrames));
            value = 0.0f;
            Lift lift{tweener.NewSequence()};
            lift.sequence.Append(Fade(1.0f, 0.4).SetEase(Ease::OutCubic).OnComplete([&] { ++lift.liftDone; }))
                .Append(Fade(0.95f, 0.4)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(hoverLoops, LoopType::Yoyo)
                            .OnComplete([&] { ++lift.hoverDone; }));
            lift.sequence.AsTween().OnComplete([&] { ++lift.sequenceDone; });
            // Both begin outside the hover's range, so the first sample replaces them.
            float lowest = 2.0f;
            float highest = 0.0f;
            for (int frame = 1; frame <= killAfterFrames; ++frame) {
                hooks.Tick(1.0f / 60.0f);
                if (frame == 24) {
                    EXPECT_FLOAT_EQ(value, 1.0f) << "lifted by 1 in 0.4 s";
                }
                if (frame > 24) {
                    lowest = std::min(lowest, value);
                    highest = std::max(highest, value);
                }
            }
            if (killAfterFrames > 24) {
                EXPECT_NEAR(lowest, 0.95f, 1e-4f);
                EXPECT_NEAR(highest, 1.0f, 1e-4f);
                EXPECT_EQ(lift.liftDone, 1);
            }
            EXPECT_TRUE(lift.sequence.AsTween().IsActive());
            // Neither the hover nor the sequence may count as complete while it still runs, even
            // after 487 frames.
            EXPECT_EQ(lift.hoverDone + lift.sequenceDone, 0);

            lift.sequence.AsTween().Kill(true);
            // The kill puts the value at the hover's far point. If the lift was still running it
            // is completed now; if it had ended before, its count stays at 1.
            EXPECT_FLOAT_EQ(value, 0.95f);
            EXPECT_EQ(lift.liftDone, 1);
            EXPECT_EQ(lift.hoverDone, 1);
            EXPECT_EQ(lift.sequenceDone, 1);
            EXPECT_FALSE(lift.sequence.AsTween().IsActive());
            // A second kill finds the sequence ended. The total of 3 checked below shows that it
            // completes nothing again.
            lift.sequence.AsTween().Kill(true);

            // The landing that replaces it runs from the end state.
            Fade(0.0f, 0.4);
            hooks.Tick(0.2f);
            EXPECT_FLOAT_EQ(value, 0.475f);
            hooks.Tick(0.2f);
            EXPECT_EQ(value, 0.0f);
            EXPECT_EQ(lift.liftDone + lift.hoverDone + lift.sequenceDone, 3);
            EXPECT_EQ(tweener.ActiveCount(), 0u);
        }
    }
}

// One loop setting with the values expected after a kill with completion, at two moments. Each row
// expects the same value for both, because the end state depends on the loop setting and not on
// how far the tween has come.
struct EndStateCase {
    const char* name;
    int loops;
    LoopType type;
    float killedBeforeItBegins;  // from 0.2 towards 1
    float killedInTheSecondRound;
};

// Takes the value, tweener and hooks from the common fixture and adds the row.
class TweenEndStateTest : public TweenTest, public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(TweenEndStateTest, KillWithCompletionJumpsToWhereTheLastRoundStops) {
    const EndStateCase& row = GetParam();
    for (const bool inSecondRound : {false, true}) {
        SCOPED_TRACE(inSecondRound ? "in the second round" : "before it begins");
        value = 0.2f;
        int done = 0;
        // A fresh tween for each moment, from 0.2 to 1 in rounds of 1 s.
        Tween tween = Fade(1.0f, 1.0).SetLoops(row.loops, row.type).OnComplete([&] { ++done; });
        if (inSecondRound) {
            // 1.5 s is the middle of the second round. A yoyo is then on its way back at 0.6, so a
            // kill that merely kept the current value would be noticed.
            hooks.Tick(1.5f);
        }
        tween.Kill(true);
        EXPECT_FLOAT_EQ(value, inSecondRound ? row.killedInTheSecondRound : row.killedBeforeItBegins);
        EXPECT_EQ(done, 1);
    }
}

// A restart always stops at the end, 1. A yoyo of 2 rounds goes out and back to 0.2, while one of
// 3 stops at the far point; endless loops have no last round and are expected to stop at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenEndStateTest,
    ::testing::Values(EndStateCase{"RestartEndsAtTheEnd", 3, LoopType::Restart, 1.0f, 1.0f},
                      EndStateCase{"EvenYoyoComesBackToItsStart", 2, LoopType::Yoyo, 0.2f, 0.2f},
                      EndStateCase{"OddYoyoEndsAtTheFarPoint", 3, LoopType::Yoyo, 1.0f, 1.0f},
                      EndStateCase{"EndlessYoyoEndsAtTheFarPoint", -1, LoopType::Yoyo, 1.0f, 1.0f},
                      EndStateCase{"EndlessRestartEndsAtTheEnd", -1, LoopType::Restart, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<EndStateCase>& row) { return std::string(row.param.name); });

// A tween linked to a destroyed object is dead at once: killing it with completion writes nothing
// and calls nothing, alone or inside a sequence, whose other parts still complete.
TEST_F(TweenTest, KillWithCompletionAfterTheLinkedObjectIsGoneWritesNothing) {
    engine::Engine engine;
    engine::GameObject* object = &engine.CreateGameObject("Target");
    int writes = 0;
    // Captures the object pointer by reference, so each call links to the object it names at that
    // moment: the first target now, the second one after the pointer is changed.
    const auto linked = [&] {
        return tweener.To([] { return 0.0f; }, [&](const float&) { ++writes; }, 1.0f, 1.0)
            .SetLink(*object)
            .OnComplete([this] { events.push_back("linked"); });
    };
    Tween alone = linked();
    hooks.Tick(0.5f);
    const int writesBefore = writes;
    engine::DestroyImmediate(object);
    // Dead without waiting for a tick to notice that the object is gone.
    EXPECT_FALSE(alone.IsActive());
    alone.Kill(true);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_TRUE(events.empty());

    object = &engine.CreateGameObject("Other target");
    Sequence sequence = tweener.NewSequence();
    // Both parts start together; the free one must reach 3 and log its completion although its
    // neighbour is dead by the time of the kill.
    sequence.Append(linked()).Join(Fade(3.0f, 1.0).OnComplete([this] { events.push_back("free"); }));
    sequence.AsTween().OnComplete([this] { events.push_back("sequence"); });
    hooks.Tick(0.5f);
    engine::DestroyImmediate(object);
    const int writesAtDestruction = writes;
    sequence.AsTween().Kill(true);
    EXPECT_EQ(writes, writesAtDestruction);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"free", "sequence"}));
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

// The fade completes in the first tick and its callback makes the second tween, which must not
// move in that same tick. It begins with the next one, so it stands at 0.5 after 0.5 s there.
TEST_F(TweenTest, TweenMadeInACallbackStartsInTheNextFrame) {
    float later = 0.0f;
    Fade(1.0f, 0.5).OnComplete(
        [&] { tweener.To([&] { return later; }, [&](const float& v) { later = v; }, 1.0f, 1.0); });
    hooks.Tick(0.5f);
    EXPECT_EQ(later, 0.0f);
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(later, 0.5f);
}

// Whatever the curve does in between, progress 0 must give 0 and progress 1 must give 1, or a
// tween would jump at its start or miss its end. Progress beyond 1 is held at the end.
TEST(EaseTest, EveryEaseKeepsItsEnds) {
    for (const Ease ease :
         {Ease::Linear,     Ease::InQuad,     Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
          Ease::InOutCubic, Ease::InSine,     Ease::OutSine,  Ease::InOutSine, Ease::InQuart, Ease::OutQuart,
          Ease::InOutQuart, Ease::InExpo,     Ease::OutExpo,  Ease::InOutExpo, Ease::InBack,  Ease::OutBack,
          Ease::InOutBack,  Ease::OutElastic, Ease::OutBounce}) {
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 2.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
    // At half way the quadratic gives 0.5 * 0.5 = 0.25 going in and 1 - 0.25 = 0.75 going out; the
    // eases that do both pass through the middle.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuart, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutExpo, 0.5f), 0.5f);
    // The back eases overshoot on the way.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Evaluate(Ease::InOutBack, 0.9f), 1.0f);
    // The spring overshoots early and has nearly settled late.
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.9f), 1.0f, 0.01f);
    // The bounce touches 1 at its first landing and falls back below it, never above.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_LT(Evaluate(Ease::OutBounce, 0.5f), 1.0f);
    EXPECT_LE(Evaluate(Ease::OutBounce, 0.95f), 1.0f);
}

// A loop setting and the value expected after each tick, so the length of the list also says in
// which tick the tween has to complete.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;  // after each tick of 0.5 s; completion after the last
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Each pass first checks that no completion has been logged, then ticks. Together with the check
// after the loop, this ties completion to the last tick and to a single call.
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

// A restarting tween shows 0, not 1, at the 1 s mark, because the end of one round is already the
// start of the next; only the last round leaves its end value standing. A count of 0 behaves like
// 1, and an even yoyo comes to rest at its start.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoopTest,
    ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, {0.5f, 1.0f}},
                      LoopCase{"ZeroCountsAsOnce", 0, LoopType::Yoyo, {0.5f, 1.0f}},
                      LoopCase{"RestartTwice", 2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}},
                      LoopCase{"YoyoTwiceEndsAtTheStart", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}},
                      LoopCase{"YoyoThrice", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}}),
    [](const ::testing::TestParamInfo<LoopCase>& row) { return std::string(row.param.name); });

// Nine ticks make 4.5 s, the middle of the fifth round. Odd rounds of a yoyo run forward, so the
// value is 0.5, and the kill takes it on to the far point.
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

// The 0.5 s ticked while paused is not made up later: 0.25 s before the pause and 0.5 s after it
// give 0.75.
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

// The target is only an address to search by; the tweens never write to it. Killing by target
// reports how many tweens it ended and leaves the one with the other target running.
TEST_F(TweenTest, TweensAreFoundAndKilledByTarget) {
    int target = 0;
    int other = 0;
    Tween first = Fade(1.0f, 1.0).SetTarget(&target);
    Tween second = tweener.To([] { return 0.0f; }, [](const float&) {}, 1.0f, 1.0).SetTarget(&target);
    Tween third = tweener.To([] { return 0.0f; }, [](const float&) {}, 1.0f, 1.0).SetTarget(&other);
    EXPECT_EQ(tweener.TweensOf(&target).size(), 2u);
    // A null target finds nothing, rather than matching every tween.
    EXPECT_TRUE(tweener.TweensOf(nullptr).empty());
    EXPECT_EQ(tweener.Kill(&target, true), 2u);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(third.IsActive());
    EXPECT_TRUE(tweener.TweensOf(&target).empty());
}

// A callback run by the step kills a tween listed after its own and makes a new one: the killed
// one is not moved again, the others of the list take their step in that frame as before, and the
// new one starts in the next frame.
TEST_F(TweenTest, CallbacksDuringAStepKillAndMakeTweensInPlace) {
    float killed = 0.0f;
    float after = 0.0f;
    float made = 0.0f;
    Tween victim;
    // The victim is captured by reference because its handle is assigned only after this tween is
    // made. It must be filled before the tick that runs the callback.
    Fade(1.0f, 0.5).OnComplete([&] {
        victim.Kill();
        tweener.To([&] { return made; }, [&](const float& v) { made = v; }, 1.0f, 1.0);
    });
    // Made after the fade, so it comes later in the list and has not yet been stepped when the
    // callback kills it.
    victim = tweener.To([&] { return killed; }, [&](const float& v) { killed = v; }, 1.0f, 1.0);
    tweener.To([&] { return after; }, [&](const float& v) { after = v; }, 1.0f, 1.0);
    hooks.Tick(0.25f);
    EXPECT_FLOAT_EQ(killed, 0.25f);
    hooks.Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Still the value of the first tick: the kill took effect within the running step.
    EXPECT_FLOAT_EQ(killed, 0.25f);
    EXPECT_FLOAT_EQ(after, 0.5f);
    EXPECT_EQ(made, 0.0f);
    // The untouched tween and the newly made one; the fade has completed and the victim is dead.
    EXPECT_EQ(tweener.ActiveCount(), 2u);
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(killed, 0.25f);
    EXPECT_FLOAT_EQ(after, 1.0f);
    EXPECT_FLOAT_EQ(made, 0.5f);
    EXPECT_EQ(tweener.ActiveCount(), 1u);
}

// Many tweens made in one frame all begin at the next, while one taken into a sequence and one
// killed before it began leave the waiting ones; tweens still waiting are found by target and
// counted with the running ones.
TEST_F(TweenTest, TweensMadeTogetherBeginTogether) {
    constexpr int kMany = 100;
    int target = 0;
    std::vector<float> values(kMany, 0.0f);
    std::vector<Tween> tweens;
    for (int i = 0; i < kMany; ++i) {
        tweens.push_back(tweener
                             .To([&values, i] { return values[i]; },
                                 [&values, i](const float& v) { values[i] = v; }, 1.0f, 1.0)
                             .SetTarget(&target));
    }
    // The sequence starts in the same frame as the others, so this tween still moves with them,
    // but it is no longer found by its target. With the killed one, that leaves 98 of 100.
    tweener.NewSequence().Append(tweens[10]);
    tweens[20].Kill();
    EXPECT_EQ(tweener.TweensOf(&target).size(), static_cast<std::size_t>(kMany - 2));
    hooks.Tick(0.5f);
    for (int i = 0; i < kMany; ++i) {
        // Number 10 moves to 0.5 inside its sequence like the rest; only the killed one stays at
        // 0.
        EXPECT_FLOAT_EQ(values[i], i == 20 ? 0.0f : 0.5f) << i;
    }
    Fade(1.0f, 1.0).SetTarget(&target);  // waits while the others run
    EXPECT_EQ(tweener.TweensOf(&target).size(), static_cast<std::size_t>(kMany - 1));
    // The 98 free tweens, the sequence and the fade that is still waiting add up to 100.
    EXPECT_EQ(tweener.ActiveCount(), static_cast<std::size_t>(kMany));  // with the sequence
    hooks.Tick(0.5f);
    EXPECT_FLOAT_EQ(values[kMany - 1], 1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The tweens made together end at 1 s, the sequence with them; the fade began a tick later and
    // is halfway.
    EXPECT_EQ(tweener.ActiveCount(), 1u);
}

}  // namespace tween_tests
}  // namespace fd::tween::test

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Unit.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

namespace fd::tween::test {
namespace tween_timer_tests {

using engine::FramePhase;

// Runs an action in its Update or LateUpdate of one frame.
class FrameProbe final : public engine::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            onLateUpdate();
        }
    }
};

// Where in a frame the tween and the timer are made.
enum class Place {
    BetweenFrames,
    InputHook,
    ComponentUpdate,
    UpdateHookBeforeTweens,
    UpdateHookAfterTweens,
    Deferred,
    LateUpdateHook
};

// Runs frames of `delta` seconds in `engine` (at most 400) until `done` holds, calling `start` once
// with the tweener at `place` in frame 1 (or right after it, between frames).
void RunStartingAt(engine::Engine& engine, Place place, float delta,
                   const std::function<void(Tweener&)>& start, const std::function<bool()>& done) {
    bool started = false;
    Tweener* tweenerForHooks = nullptr;
    const auto startInFrame1 = [&](Place at) {
        if (at == place && !started && engine.Time().frameCount == 1) {
            started = true;
            start(*tweenerForHooks);
        }
    };
    // A hook of the Update phase connected before the tweener's own, and one after it.
    const signals::ScopedConnection early =
        engine.OnPhase(FramePhase::Update).AddListener([&](const engine::FrameTime&) {
            startInFrame1(Place::UpdateHookBeforeTweens);
        });
    Tweener tweener(engine);
    tweenerForHooks = &tweener;
    auto& probe = engine.CreateGameObject("Probe").AddComponent<FrameProbe>();
    probe.onUpdate = [&] { startInFrame1(Place::ComponentUpdate); };
    const auto hookIn = [&](FramePhase phase, Place at) -> signals::Connection {
        return engine.OnPhase(phase).AddListener([&, at](const engine::FrameTime&) { startInFrame1(at); });
    };
    signals::ConnectionGroup hooks;
    hooks += hookIn(FramePhase::Input, Place::InputHook);
    hooks += hookIn(FramePhase::Update, Place::UpdateHookAfterTweens);
    hooks += hookIn(FramePhase::Deferred, Place::Deferred);
    hooks += hookIn(FramePhase::LateUpdate, Place::LateUpdateHook);

    engine.Tick(delta);  // frame 1: the component starts
    if (place == Place::BetweenFrames) {
        started = true;
        start(tweener);
    }
    for (int frame = 2; frame <= 400 && !done(); ++frame) {
        engine.Tick(delta);
    }
    probe.onUpdate = nullptr;  // it names this call's locals
}

struct TogetherCase {
    const char* name;
    float delta;
    double seconds;
    Place place;
    std::int64_t endFrame;  // both end there; they are made in frame 1 (or after it, between frames)

    friend void PrintTo(const TogetherCase& row, std::ostream* os) { *os << row.name; }
};

class TweenAndTimerTest : public ::testing::TestWithParam<TogetherCase> {};

// A tween and an rx timer of the same length, made together anywhere in a frame, end in the same
// frame under frame-driven time.
TEST_P(TweenAndTimerTest, OfTheSameLengthEndInTheSameFrame) {
    const TogetherCase& row = GetParam();
    engine::Engine engine;
    std::optional<std::int64_t> tweenEnded;
    std::optional<std::int64_t> timerFired;
    float value = 0.0f;
    rx::Disposable timer;
    RunStartingAt(
        engine, row.place, row.delta,
        [&](Tweener& tweener) {
            tweener.To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, row.seconds)
                .OnComplete([&] { tweenEnded = engine.Time().frameCount; });
            timer = rx::Timer(engine, row.seconds).Subscribe([&](const rx::Unit&) {
                timerFired = engine.Time().frameCount;
            });
        },
        [&] { return tweenEnded && timerFired; });
    ASSERT_TRUE(tweenEnded.has_value());
    EXPECT_EQ(tweenEnded, timerFired);
    EXPECT_EQ(tweenEnded, row.endFrame);
    EXPECT_EQ(value, 1.0f);
}

constexpr float kSixtieth = 1.0f / 60.0f;

INSTANTIATE_TEST_SUITE_P(
    Rows, TweenAndTimerTest,
    ::testing::Values(
        // Only the frames after the one current at the call count, wherever in it the call came:
        // 0.4 s made in frame 1 is 24 frames of 1/60 s (4 of 0.1 s) later.
        TogetherCase{"SixtiethsBetweenFrames", kSixtieth, 0.4, Place::BetweenFrames, 25},
        TogetherCase{"SixtiethsInInput", kSixtieth, 0.4, Place::InputHook, 25},
        TogetherCase{"TenthsInInput", 0.1f, 0.4, Place::InputHook, 5},
        TogetherCase{"SixtiethsInAComponentUpdate", kSixtieth, 0.4, Place::ComponentUpdate, 25},
        TogetherCase{"TenthsInAComponentUpdate", 0.1f, 0.4, Place::ComponentUpdate, 5},
        TogetherCase{"SixtiethsInAnUpdateHookBeforeTheTweens", kSixtieth, 0.4, Place::UpdateHookBeforeTweens,
                     25},
        TogetherCase{"TenthsInAnUpdateHookAfterTheTweens", 0.1f, 0.4, Place::UpdateHookAfterTweens, 5},
        TogetherCase{"SixtiethsDeferred", kSixtieth, 0.4, Place::Deferred, 25},
        TogetherCase{"TenthsInLateUpdate", 0.1f, 0.4, Place::LateUpdateHook, 5},
        // 0.7f is a little under 0.7: three frames must reach 2.1 s for both.
        TogetherCase{"FloatRoundingCostsNoFrame", 0.7f, 2.1, Place::BetweenFrames, 4}),
    [](const ::testing::TestParamInfo<TogetherCase>& row) { return std::string(row.param.name); });

struct DelayCase {
    const char* name;
    int frames;  // the delay, in frames of 1/60 s
    Place place;
    std::int64_t endFrame;  // made in frame 1 (or after it, between frames)

    friend void PrintTo(const DelayCase& row, std::ostream* os) { *os << row.name; }
};

class FrameDelayTest : public ::testing::TestWithParam<DelayCase> {};

// One rule for every wait of the platform: a delay of N frames made anywhere in frame F ends in the
// Update phase of frame F + N; one of 0 frames ends in the next Update phase that runs (frame F's
// when it is still to come). A scheduled action, an rx timer, a tween and a frame timer of one length
// made together end together.
TEST_P(FrameDelayTest, EveryKindOfWaitEndsInTheSameFrame) {
    const DelayCase& row = GetParam();
    const double seconds = row.frames * static_cast<double>(kSixtieth);
    engine::Engine engine;
    std::optional<std::int64_t> scheduled;
    std::optional<std::int64_t> timer;
    std::optional<std::int64_t> tween;
    std::optional<std::int64_t> frameTimer;
    std::vector<rx::Disposable> handles;
    float value = 0.0f;
    const auto at = [&](std::optional<std::int64_t>& when) { when = engine.Time().frameCount; };
    RunStartingAt(
        engine, row.place, kSixtieth,
        [&](Tweener& tweener) {
            handles.push_back(rx::FrameScheduler(engine).Schedule(seconds, [&] { at(scheduled); }));
            handles.push_back(rx::Timer(engine, seconds).Subscribe([&](const rx::Unit&) { at(timer); }));
            handles.push_back(
                rx::TimerFrame(engine, row.frames).Subscribe([&](const rx::Unit&) { at(frameTimer); }));
            tweener.To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, seconds)
                .OnComplete([&] { at(tween); });
        },
        [&] { return scheduled && timer && tween && frameTimer; });
    EXPECT_EQ(scheduled, std::optional<std::int64_t>(row.endFrame)) << "Schedule";
    EXPECT_EQ(timer, std::optional<std::int64_t>(row.endFrame)) << "Timer";
    EXPECT_EQ(frameTimer, std::optional<std::int64_t>(row.endFrame)) << "TimerFrame";
    EXPECT_EQ(tween, std::optional<std::int64_t>(row.endFrame)) << "tween";
    EXPECT_EQ(value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FrameDelayTest,
                         ::testing::Values(DelayCase{"NoneInInput", 0, Place::InputHook, 1},
                                           DelayCase{"NoneInAComponentUpdate", 0, Place::ComponentUpdate, 1},
                                           DelayCase{"NoneInLateUpdate", 0, Place::LateUpdateHook, 2},
                                           DelayCase{"NoneBetweenFrames", 0, Place::BetweenFrames, 2},
                                           DelayCase{"OneInInput", 1, Place::InputHook, 2},
                                           DelayCase{"OneInAComponentUpdate", 1, Place::ComponentUpdate, 2},
                                           DelayCase{"OneInAnUpdateHook", 1, Place::UpdateHookAfterTweens, 2},
                                           DelayCase{"OneInLateUpdate", 1, Place::LateUpdateHook, 2},
                                           DelayCase{"OneBetweenFrames", 1, Place::BetweenFrames, 2},
                                           DelayCase{"TwoInInput", 2, Place::InputHook, 3},
                                           DelayCase{"TwoInAComponentUpdate", 2, Place::ComponentUpdate, 3},
                                           DelayCase{"TwoDeferred", 2, Place::Deferred, 3},
                                           DelayCase{"TwoBetweenFrames", 2, Place::BetweenFrames, 3}),
                         [](const ::testing::TestParamInfo<DelayCase>& row) {
                             return std::string(row.param.name);
                         });

// The follow step of a dragged building runs once per frame after all updates: it sees what the
// components' Update and LateUpdate and this frame's tweens wrote.
TEST(FrameStreamsWithTweens, LateUpdateStreamSeesEveryUpdateOfItsFrame) {
    engine::Engine engine;
    Tweener tweener(engine);
    auto& probe = engine.CreateGameObject("Probe").AddComponent<FrameProbe>();
    std::int64_t updated = 0;
    std::int64_t lateUpdated = 0;
    probe.onUpdate = [&] { updated = engine.Time().frameCount; };
    probe.onLateUpdate = [&] { lateUpdated = engine.Time().frameCount; };
    float value = 0.0f;
    tweener.To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0);
    std::vector<std::string> seen;
    const rx::Disposable follow = rx::EveryLateUpdate(engine).Subscribe([&](const std::int64_t& frame) {
        seen.push_back(std::to_string(frame) + ": " + std::to_string(updated) + " " +
                       std::to_string(lateUpdated) + " " + std::to_string(value));
    });
    for (int i = 0; i < 3; ++i) {
        engine.Tick(0.25f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1: 1 1 0.250000", "2: 2 2 0.500000", "3: 3 3 0.750000"}));
}

// Tweens replaced in the frame where a one-shot timer that marks their end would fire dispose that
// timer: it must not fire, whether disposed before its frame or within it, before its hook runs.
TEST(FrameStreamsWithTweens, ATimerDisposedBeforeItFiresRunsNothing) {
    engine::Engine engine;
    Tweener tweener(engine);
    int fired = 0;
    float value = 0.0f;
    rx::Disposable early = rx::FrameScheduler(engine).Schedule(0.5, [&] { ++fired; });
    rx::Disposable sameFrame;
    tweener.To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.5).OnComplete([&] {
        sameFrame.Dispose();  // the tween ends in the frame the timer is due, and runs first
    });
    sameFrame = rx::FrameScheduler(engine).Schedule(0.5, [&] { fired += 10; });
    engine.Tick(0.25f);
    early.Dispose();
    engine.Tick(0.25f);
    engine.Tick(1.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine.OnPhase(FramePhase::Update).ListenerCount(), 1u) << "only the tweener's hook is left";
}

}  // namespace tween_timer_tests
}  // namespace fd::tween::test

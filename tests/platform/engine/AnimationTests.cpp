/*
 * Drives an Animation component through engine ticks and checks which clip plays, at what time,
 * and what it writes or raises on the way. The fixture's player has three clips and nothing
 * playing at the start; a test plays a clip, ticks the engine and reads the state back. The
 * table-driven suite builds its own engine so that each row can set a time scale. Later tests add
 * clips with events and with curves, the latter observed through a small component that records
 * the values written to it.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace animation_tests {

// A view's clips as its template carries them: a looping idle, an appear and a disappear clip.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : object(engine.CreateGameObject("house")), animation(object.AddComponent<Animation>()) {
        // Added first, which makes "idle" the default clip that Play without a name and automatic
        // playing use.
        animation.AddClip({"idle", 2.0f, WrapMode::Loop});
        animation.AddClip({"appear", 0.5f, WrapMode::Once});
        animation.AddClip({"disappear", 0.25f, WrapMode::Once});
    }

    // Must stay above the two references, because the constructor creates the object and its
    // component through this engine.
    Engine engine;
    GameObject& object;
    Animation& animation;
};

TEST_F(AnimationTest, PlayingAClipStopsTheOthersAndAPlayingOneKeepsItsTime) {
    EXPECT_FALSE(animation.IsPlaying());
    ASSERT_TRUE(animation.Play("idle"));
    engine.Tick(0.75f);
    EXPECT_FLOAT_EQ(animation.Time(), 0.75f);
    // Reports success although nothing restarts: the clip already plays, so its time stays at
    // 0.75.
    ASSERT_TRUE(animation.Play("idle"));
    EXPECT_FLOAT_EQ(animation.Time(), 0.75f) << "playing the playing clip does not rewind it";

    ASSERT_TRUE(animation.Play("appear"));
    EXPECT_TRUE(animation.IsPlaying("appear"));
    EXPECT_FALSE(animation.IsPlaying("idle"));
    // Switching to another clip starts that one at 0; the 0.75 seconds of "idle" are not carried
    // over.
    EXPECT_EQ(animation.Time(), 0.0f);

    EXPECT_FALSE(animation.Play("jump"));
    EXPECT_FALSE(animation.Play(""));
    EXPECT_TRUE(animation.IsPlaying("appear")) << "an unknown clip changes nothing";

    animation.Stop("idle");
    EXPECT_TRUE(animation.IsPlaying("appear")) << "stopping a clip that does not play changes nothing";
    animation.Stop("appear");
    EXPECT_FALSE(animation.IsPlaying());
    // Unlike the repeated Play above, this one follows a stop, so the earlier 0.75 seconds are
    // forgotten.
    ASSERT_TRUE(animation.Play("idle"));
    EXPECT_EQ(animation.Time(), 0.0f) << "a stopped clip starts from its beginning";
}

// The frames are unscaled lengths in seconds, whereas timeAfter is clip time, after the time scale
// has been applied.
struct ClipRunCase {
    const char* name;
    AnimationClip clip;
    float timeScale;
    std::vector<float> frames;
    bool playingAfter;
    float timeAfter;
};

class ClipRun : public ::testing::TestWithParam<ClipRunCase> {};

TEST_P(ClipRun, RunsOnScaledFrameTime) {
    const ClipRunCase& row = GetParam();
    Engine engine;
    auto& animation = engine.CreateGameObject("clip").AddComponent<Animation>();
    animation.AddClip(row.clip);
    // Clip time is the sum of the frames times the scale: OnceHalfSpeed gives (1.0 + 0.5) * 0.5 =
    // 0.75, and a scale of 0 leaves the clip playing at 0.
    engine.SetTimeScale(row.timeScale);
    ASSERT_TRUE(animation.Play(row.clip.name));
    for (const float frame : row.frames) {
        engine.Tick(frame);
    }
    EXPECT_EQ(animation.IsPlaying(row.clip.name), row.playingAfter);
    EXPECT_FLOAT_EQ(animation.Time(), row.timeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipRun,
    ::testing::Values(
        ClipRunCase{"OnceBeforeItsEnd", {"appear", 1.0f, WrapMode::Once}, 1.0f, {0.5f, 0.25f}, true, 0.75f},
        ClipRunCase{"OnceAtItsEnd", {"appear", 1.0f, WrapMode::Once}, 1.0f, {0.5f, 0.5f}, false, 0.0f},
        ClipRunCase{"OnceHalfSpeed", {"appear", 1.0f, WrapMode::Once}, 0.5f, {1.0f, 0.5f}, true, 0.75f},
        ClipRunCase{"OnceFrozenTime", {"appear", 1.0f, WrapMode::Once}, 0.0f, {5.0f}, true, 0.0f},
        ClipRunCase{"OnceWithoutLength", {"pop", 0.0f, WrapMode::Once}, 1.0f, {0.01f}, false, 0.0f},
        ClipRunCase{"LoopPastItsEnd", {"idle", 1.0f, WrapMode::Loop}, 1.0f, {0.75f, 0.75f}, true, 1.5f}),
    [](const ::testing::TestParamInfo<ClipRunCase>& row) { return std::string(row.param.name); });

TEST_F(AnimationTest, TheDefaultClipIsTheFirstAddedUnlessSet) {
    ASSERT_NE(animation.Clip(), nullptr);
    EXPECT_EQ(animation.Clip()->name, "idle");
    // A refused name leaves the previous default in place.
    EXPECT_FALSE(animation.SetClip("jump"));
    EXPECT_EQ(animation.Clip()->name, "idle");
    ASSERT_TRUE(animation.SetClip("appear"));
    ASSERT_TRUE(animation.Play());
    EXPECT_TRUE(animation.IsPlaying("appear"));

    // With no clips there is no default, so Clip() is null and must be checked before use, and
    // Play() returns false.
    Animation& empty = engine.CreateGameObject("bare").AddComponent<Animation>();
    EXPECT_EQ(empty.Clip(), nullptr);
    EXPECT_FALSE(empty.Play());
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(AnimationTest, AddingAClipOfAKnownNameReplacesItAndANamelessOneIsRefused) {
    ASSERT_TRUE(animation.Play("appear"));
    // Replaces the 0.5 second clip while it plays. The tick of 1.0 below would have ended the old
    // one but lies well within the new length of 5.
    animation.AddClip({"appear", 5.0f, WrapMode::Once});
    EXPECT_EQ(animation.ClipCount(), 3u);
    EXPECT_EQ(animation.GetClip("appear")->length, 5.0f);
    engine.Tick(1.0f);
    EXPECT_TRUE(animation.IsPlaying("appear")) << "the playing clip runs on with its new length";

    ScopedLogCapture logs;
    animation.AddClip({"", 1.0f, WrapMode::Once});
    EXPECT_EQ(animation.ClipCount(), 3u);
    // Compares the whole list, so a second message would fail the test as well as a different
    // text.
    EXPECT_EQ(logs.Messages(), (std::vector<std::string>{"[Animation] A clip needs a name"}));
}

TEST_F(AnimationTest, TimeStandsStillWhileDisabledAndPlayAutomaticallyStartsTheDefaultClip) {
    ASSERT_TRUE(animation.Play("appear"));
    // Disabling freezes the clip without stopping it: it still counts as playing, and the second
    // that passes is not added to its time.
    animation.SetEnabled(false);
    engine.Tick(1.0f);
    EXPECT_TRUE(animation.IsPlaying("appear"));
    EXPECT_EQ(animation.Time(), 0.0f);
    // Clears the clip that was playing, so that "idle" below can only have been started by the
    // automatic play.
    animation.Stop();

    // Set while the player is still disabled, because enabling it is what starts the default clip;
    // no tick is needed.
    animation.SetPlayAutomatically(true);
    animation.SetEnabled(true);
    EXPECT_TRUE(animation.IsPlaying("idle"));
}

TEST_F(AnimationTest, AClonedPlayerKeepsItsClipsAndDefault) {
    // Picks a clip that was not added first. Otherwise a copy that lost its default would fall
    // back to "idle" and still pass.
    ASSERT_TRUE(animation.SetClip("disappear"));
    GameObject* clone = Instantiate(object);
    ASSERT_NE(clone, nullptr);
    const auto* copy = clone->GetComponent<Animation>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Clips(), animation.Clips());
    EXPECT_EQ(copy->Clip()->name, "disappear");
}

// The frames call a player only while a clip plays: a clip that ended, was stopped, or a player
// that never played costs nothing, and a clip played again (or in a copy made while it plays) runs
// from the next frame.
TEST_F(AnimationTest, AClipRunsAgainWhenPlayedAfterItEndedOrStopped) {
    // A frame before anything has played, to show that idle frames do not count towards a clip
    // started later.
    engine.Tick(0.5f);
    ASSERT_TRUE(animation.Play("appear"));
    engine.Tick(0.25f);
    // 0.25 + 0.5 passes the clip's length of 0.5, so it ends within this frame.
    engine.Tick(0.5f);
    EXPECT_FALSE(animation.IsPlaying()) << "a Once clip ends";
    // Leaves one frame between the end and the next Play, so the player has to be taken up again
    // after a frame in which it had nothing to do.
    engine.Tick(0.5f);
    ASSERT_TRUE(animation.Play("appear"));
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(animation.Time(), 0.25f) << "played after it ended";
    animation.Stop();
    engine.Tick(0.25f);
    ASSERT_TRUE(animation.Play("idle"));
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(animation.Time(), 0.5f) << "played after a stop";

    // Cloned while "idle" stands at 0.5. The copy takes over that time, so one more tick of 0.25
    // brings both players to 0.75.
    GameObject* clone = Instantiate(object);
    ASSERT_NE(clone, nullptr);
    const auto* copy = clone->GetComponent<Animation>();
    ASSERT_NE(copy, nullptr);
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(copy->Time(), 0.75f) << "a copy of a playing player plays";
    EXPECT_FLOAT_EQ(animation.Time(), 0.75f);
}

// Events placed in a clip are raised as the time passes them, the end's included while the clip
// still plays at its speed; backwards from a set position, a Once clip ends at 0; a looping clip
// raises its events every lap.
TEST_F(AnimationTest, ClipEventsAreRaisedAsTheTimePassesThem) {
    // The events are listed out of time order on purpose; they are expected in the order in which
    // the time meets them.
    animation.AddClip(
        {"pop", 1.0f, WrapMode::Once, {{0.5f, "Half"}, {1.0f, "OnAnimationEnd"}, {0.0f, "Start"}}});
    animation.AddClip({"spin", 0.4f, WrapMode::Loop, {{0.1f, "Tick"}}});
    std::vector<std::string> heard;
    std::vector<float> speeds;
    signals::ScopedConnection listening = animation.OnEvent().AddListener([&](const std::string& name) {
        heard.push_back(name);
        // Read inside the listener, since the speed of interest is the one in force while the
        // event is raised, before the clip stops.
        speeds.push_back(animation.Speed());
    });

    ASSERT_TRUE(animation.Play("pop"));
    engine.Tick(0.25f);
    // An event at 0 belongs to the first frame, which covers 0 to 0.25.
    EXPECT_EQ(heard, (std::vector<std::string>{"Start"}));
    engine.Tick(0.5f);
    // The time goes from 0.75 past the end at 1.0. The end's event is raised first, and only then
    // does the clip stop.
    engine.Tick(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Start", "Half", "OnAnimationEnd"}));
    EXPECT_FALSE(animation.IsPlaying()) << "stopped after its end's event";

    heard.clear();
    speeds.clear();
    // Time and speed are set before Play and survive that one start, which is how a clip is run
    // backwards from its end.
    ASSERT_TRUE(animation.SetTime("pop", 1.0f));
    ASSERT_TRUE(animation.SetSpeed("pop", -1.0f));
    ASSERT_TRUE(animation.Play("pop"));
    EXPECT_FLOAT_EQ(animation.Time(), 1.0f);
    // Runs from 1.0 down to 0.4 and passes "Half" at 0.5; the next tick would reach -0.2, so it
    // passes "Start" at 0 and ends the clip. "OnAnimationEnd" sits at the starting point and is
    // not raised.
    engine.Tick(0.6f);
    engine.Tick(0.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Half", "Start"}));
    EXPECT_EQ(speeds, (std::vector<float>{-1.0f, -1.0f}));
    EXPECT_FALSE(animation.IsPlaying());
    // The speed of -1 held for the previous run only.
    ASSERT_TRUE(animation.Play("pop"));
    EXPECT_FLOAT_EQ(animation.Speed(), 1.0f) << "a new start takes the defaults";

    heard.clear();
    ASSERT_TRUE(animation.Play("spin"));
    // Five ticks of 0.2 make 1.0 second, or two and a half laps of 0.4. The event at 0.1 of a lap
    // is therefore met three times, the next being due at 1.3.
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.2f);
    }
    EXPECT_EQ(heard, (std::vector<std::string>(3, "Tick"))) << "0.1, 0.5 and 0.9 of a second";
    EXPECT_FALSE(animation.SetTime("jump", 0.0f));
}

// A component whose two floats clips animate; it records what it had when told a frame's values
// were written.
class Fader final : public CloneableComponent<Fader>, public IAnimatedFloats {
public:
    // The return value tells the caller whether the property exists here. A component that refused
    // its only property is not told of the frame afterwards, as the test below checks with
    // "unknown".
    bool SetAnimatedFloat(std::string_view property, float value) override {
        if (property == "alpha") {
            alpha = value;
        } else if (property == "tint") {
            tint = value;
        } else {
            return false;
        }
        return true;
    }
    // Stores both floats at the moment of the call, so an entry reveals whether the call came
    // before or after the second float was written.
    void OnAnimatedFloatsWritten() override { written.emplace_back(alpha, tint); }

    // Starts below every value the curves write, so a float that was never written stands out.
    float alpha = -1.0f;
    float tint = -1.0f;
    std::vector<std::pair<float, float>> written;
};

// A clip's curves write their floats at the clip's time into the components at their paths, linear
// between keys and held past them; a component hears once per frame, after all its floats are
// written. An ended Once clip writes its end values; a Loop clip writes within its lap; a path or
// property that names nothing writes nothing.
TEST_F(AnimationTest, CurvesWriteTheirFloatsAndTellTheComponentsAfterTheFrame) {
    GameObject& part = object.CreateChild("Veil").CreateChild("Part");
    Fader& fader = part.AddComponent<Fader>();
    // Sits on the animated object itself, which the empty path names. Its curve asks for a
    // property Fader lacks, so the path is found but nothing is written.
    Fader& own = object.AddComponent<Fader>();
    AnimationClip fade{"fade", 1.0f, WrapMode::Once};
    // At 0.25 alpha is 0.25 * 10 = 2.5, while tint is held at 2 because its first key lies at 0.5.
    // At 0.75 alpha is 7.5 and tint is halfway between 2 and 4, so 3.
    fade.curves = {{"Veil/Part", "alpha", {{0.0f, 0.0f}, {1.0f, 10.0f}}},
                   {"Veil/Part", "tint", {{0.5f, 2.0f}, {1.0f, 4.0f}}},
                   {"Veil/Missing", "alpha", {{0.0f, 7.0f}}},
                   {"", "unknown", {{0.0f, 7.0f}}}};
    animation.AddClip(fade);
    ASSERT_TRUE(animation.Play("fade"));
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(fader.alpha, 2.5f);
    EXPECT_FLOAT_EQ(fader.tint, 2.0f) << "held before its first key";
    ASSERT_EQ(fader.written.size(), 1u);
    EXPECT_FLOAT_EQ(fader.written[0].first, 2.5f);
    EXPECT_FLOAT_EQ(fader.written[0].second, 2.0f) << "told after both floats were written";
    EXPECT_TRUE(own.written.empty()) << "a property it does not have is not written";
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(fader.alpha, 7.5f);
    EXPECT_FLOAT_EQ(fader.tint, 3.0f);
    // Would bring the time to 1.25. The clip ends, but first writes its values at 1.0, so the
    // components are not left at those of 0.75.
    engine.Tick(0.5f);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(fader.alpha, 10.0f) << "the end's values";
    EXPECT_FLOAT_EQ(fader.tint, 4.0f);
    // Three frames give three entries, although each frame wrote two floats.
    EXPECT_EQ(fader.written.size(), 3u);
    engine.Tick(0.5f);
    EXPECT_EQ(fader.written.size(), 3u) << "a stopped clip writes nothing";

    AnimationClip pulse{"pulse", 2.0f, WrapMode::Loop};
    pulse.curves = {{"Veil/Part", "alpha", {{0.0f, 0.0f}, {2.0f, 4.0f}}}};
    animation.AddClip(pulse);
    ASSERT_TRUE(animation.Play("pulse"));
    engine.Tick(1.0f);
    // 1.0 + 1.5 = 2.5 seconds is 0.5 into the second lap, and alpha rises by 2 a second, so it
    // reads 1. Without wrapping it would be held at the last key's 4.
    engine.Tick(1.5f);
    EXPECT_FLOAT_EQ(fader.alpha, 1.0f) << "half a second into the second lap";
}

}  // namespace animation_tests
}  // namespace fd::engine

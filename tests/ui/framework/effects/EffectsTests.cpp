/*
 * Runs particle effects, a text counter, motion effects and a loading spinner on a real engine and
 * checks the transforms, systems, texts and signals they leave behind. The particle cases share a
 * path: a helper builds the effect with its systems, SetTarget fits it to a view, Play starts it,
 * and Stop or the end of its longest system switches it off and, if pooled, gives it back. The
 * counter and motion cases advance by small ticks and compare texts or positions after a known
 * time. Listeners count the signals or record their order.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/camera/IGameCameraModel.h"
#include "core/pools/MObjectsPull.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/effects/LoadingSpinner.h"
#include "ui/framework/effects/MotionEffects.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"
#include "ui/framework/effects/SceneObjectFlyEffect.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "ui/framework/widgets/SubSectorLooker.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace effects_tests {

// A view that can be given a footprint by hand (no context: the test fills what it reads).
class PlainView : public engine::CloneableComponent<PlainView, MapObjectView> {
public:
    // Puts a footprint of the given size at the grid's origin, so that a test varies the size and
    // nothing else.
    void Place(engine::Vector2Int size) {
        SetGridDimensions(size);
        SetGridPosition({0, 0});
    }
};

// Joins the captured messages, one to a line, so that a test can search them all for a phrase and
// print them when it is absent.
std::string LogText(const engine::ScopedLogCapture& log) {
    std::string text;
    for (const std::string& line : log.PlainMessages()) {
        text += line + "\n";
    }
    return text;
}

class FlatCamera final : public IGameCameraModel {
public:
    // Constant answers keep the results of a test independent of camera movement. The zooms keep
    // their order: minimum 5, default 10, maximum 20.
    engine::Vector3 Position() const override { return {}; }
    float AngleDegrees() const override { return 30.0f; }
    float DefaultZoom() const override { return 10.0f; }
    float MinZoom() const override { return 5.0f; }
    float MaxZoom() const override { return 20.0f; }
};

class EffectsTest : public ::testing::Test {
protected:
    // A pooled particle effect with a looker and a container, and systems of the given lengths.
    template <typename Effect>
    Effect& MakeParticles(std::vector<float> durations) {
        // The engine owns the objects made here, so the returned reference holds only while the
        // effect's object lives. An empty list gives an effect with a container but no system,
        // which has a case of its own.
        engine::GameObject& object = engine.CreateGameObject("Effect");
        object.AddComponent<MapObjectLooker>();
        auto& effect = object.AddComponent<Effect>();
        engine::GameObject& container = object.CreateChild("Particles");
        effect.ParticlesContainer(&container);
        for (float duration : durations) {
            auto& system = container.CreateChild("System").AddComponent<engine::ParticleSystem>();
            // Off, so that a system runs only when its effect plays it; one that started by itself
            // would blur the checks on playing.
            system.SetPlayOnAwake(false);
            system.SetDuration(duration);
            effect.AddParticleSystem(&system);
        }
        return effect;
    }
    PlainView& MakeView(engine::Vector2Int size) {
        auto& view = engine.CreateGameObject("View").AddComponent<PlainView>();
        // Filled by hand with the fixture's settings and camera, and set before the view gets its
        // footprint.
        auto services = std::make_shared<MapObjectView::Services>();
        services->jCityMapSettings = &mapSettings;
        services->jGameCameraModel = &camera;
        view.jServices.Set(services);
        view.Place(size);
        return view;
    }
    void Run(float seconds, float frame = 0.01f) {
        // Rounded, not cut off: 0.9 / 0.001 comes out just under 900 in float, and truncation
        // would run 899 frames.
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            engine.Tick(frame);
        }
    }

    // Declared before the engine, so it is built first and destroyed last and also captures what
    // the engine logs while it is set up and torn down.
    engine::ScopedLogCapture log;
    engine::Engine engine;
    CityMapSettings mapSettings;
    FlatCamera camera;
};

// --- Particle effects ---

struct ShapeRow {
    int width;
    int height;
    // Expected on the three axes alike.
    float scale;
};

// Placed with shape set-up, the container scales by the footprint's width alone.
TEST_F(EffectsTest, TheParticleScaleFollowsTheTargetsWidth) {
    // The scale rises in steps of width: 0.5 for 1, 0.9 for 2 and 3, 1.2 for 4 and 5, and 1.5 for
    // 6 and 9. The pair 1 x 1 and 1 x 4 shows that height has no part in it.
    const ShapeRow rows[] = {{1, 1, 0.5f}, {1, 4, 0.5f}, {2, 1, 0.9f}, {3, 3, 0.9f},
                             {4, 2, 1.2f}, {5, 1, 1.2f}, {6, 6, 1.5f}, {9, 1, 1.5f}};
    for (const ShapeRow& row : rows) {
        auto& effect = MakeParticles<BuildingUpgradeEffect>({1.0f});
        // Must be set before SetTarget, which applies the scale inside the call: no tick runs
        // between it and the checks.
        effect._bNeedShapeSetup = true;
        PlainView& view = MakeView({row.width, row.height});
        effect.SetTarget(&view);
        EXPECT_EQ(effect.Looker()->Target(), &view);
        const engine::Vector3 scale = effect.ParticlesContainer()->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, row.scale) << row.width << " x " << row.height;
        EXPECT_FLOAT_EQ(scale.y, row.scale) << row.width << " x " << row.height;
        EXPECT_FLOAT_EQ(scale.z, row.scale) << row.width << " x " << row.height;
    }
}

// The unlock effect over a sector takes the sector's form into its default system's shape and
// hands the sector to its sub-sector looker, which it enables; back in its pool the looker follows
// nothing and is off.
TEST_F(EffectsTest, TheUnlockEffectTakesTheSectorsForm) {
    struct Row {
        int width;
        int height;
        engine::Vector3 shape;
    };
    // A wide, a tall and a square sector. The first two get the same sides swapped, 9 by 6 and 6
    // by 9. The square gets 5 by 5 although its 9 cells outnumber their 8, so the shape follows
    // the form and not the area.
    const Row rows[] = {{4, 2, {9.0f, 6.0f, 0.1f}}, {2, 4, {6.0f, 9.0f, 0.1f}}, {3, 3, {5.0f, 5.0f, 0.1f}}};
    for (const Row& row : rows) {
        auto& effect = MakeParticles<SubSectorUnlockEffect>({1.0f});
        auto& looker = effect.GetGameObject().AddComponent<SubSectorLooker>();
        // Starts disabled, so that finding it enabled later proves that SetTarget did it.
        looker.SetEnabled(false);
        engine::GameObject& holder = engine.CreateGameObject("Sector");
        auto& sector = holder.AddComponent<LockedSectorView>();
        auto record = std::make_shared<LockedSector>();
        record->X = 4;
        record->Y = 6;
        record->Width = row.width;
        record->Height = row.height;
        record->Init();
        auto cityRecord = std::make_shared<CityLockedSector>();
        cityRecord->LockedSector = record;
        sector.Initialize(cityRecord, nullptr, 1.0f, nullptr);
        effect.SetTarget(&sector);
        EXPECT_TRUE(looker.IsEnabled()) << row.width << " x " << row.height;
        EXPECT_EQ(looker.Target(), &sector) << row.width << " x " << row.height;
        const engine::Vector3 shape = effect.DefaultParticleSystem()->ShapeScale();
        EXPECT_FLOAT_EQ(shape.x, row.shape.x) << row.width << " x " << row.height;
        EXPECT_FLOAT_EQ(shape.y, row.shape.y) << row.width << " x " << row.height;
        EXPECT_FLOAT_EQ(shape.z, row.shape.z) << row.width << " x " << row.height;
        // Called directly, with no pool involved, to check what the push alone resets.
        effect.OnPush();
        EXPECT_EQ(looker.Target(), nullptr);
        EXPECT_FALSE(looker.IsEnabled());
        EXPECT_FALSE(effect.IsEnabled());
        EXPECT_FALSE(effect.GetGameObject().ActiveSelf());
    }
}

// Stopping switches the effect off and gives it back to its pool (its push done) before the
// stopped listeners run; a self-freeing effect stops itself after its longest system.
TEST_F(EffectsTest, AStoppedEffectIsBackInItsPoolBeforeItsListenersRun) {
    auto& prototype = MakeParticles<BuildingSpeedUpEffect>({1.0f, 2.5f});
    // Set before the pool makes its instance from the prototype, so that the instance carries the
    // flag too.
    prototype._bFreeObjOnComplete = true;
    MObjectsPull pool;
    pool.InstanitePull(&prototype, 1);
    // The pool returns a more general type, hence the cast. Calling OnPop is left to the taker,
    // and it comes before Play.
    auto* effect = dynamic_cast<BuildingSpeedUpEffect*>(pool.GetInstance());
    ASSERT_NE(effect, nullptr);
    effect->OnPop();
    EXPECT_EQ(pool.IdleCount(), 0u);

    int stopped = 0;
    signals::ScopedConnection heard1 = effect->EffectStopped().AddListener([&](ISpecialEffect*) {
        ++stopped;
        // Checked inside the listener, because after the call the order of return and signal could
        // no longer be told.
        EXPECT_EQ(pool.IdleCount(), 1u) << "back in the pool";
        EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
        EXPECT_FALSE(effect->IsEnabled()) << "pushed";
    });
    int canceled = 0;
    signals::ScopedConnection heard2 =
        effect->EffectCanceled().AddListener([&](ISpecialEffect*) { ++canceled; });
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    // At 2.4 s the 1 s system has long ended and the 2.5 s one has not; the next 0.2 s carry the
    // effect past that end.
    Run(2.4f);
    EXPECT_EQ(stopped, 0) << "the longest system still runs";
    Run(0.2f);
    // Also proves that the listener ran; had it not, the expectations inside it would have been
    // skipped in silence.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(canceled, 0) << "switching off does not cancel it";
    EXPECT_FALSE(effect->IsPlaying());
}

// Playing a playing effect restarts its systems and starts it again.
TEST_F(EffectsTest, PlayingAgainRestartsTheSystems) {
    auto& effect = MakeParticles<BuildingDowntimeEffect>({1.0f});
    int started = 0;
    signals::ScopedConnection heard3 =
        effect.EffectStarted().AddListener([&](ISpecialEffect*) { ++started; });
    effect.Play();
    Run(0.6f);
    effect.Play();
    EXPECT_EQ(started, 2);
    // Brings the clock to 1.2 s. Without a restart the 1 s system would have ended 0.2 s ago.
    Run(0.6f);
    EXPECT_TRUE(effect.DefaultParticleSystem()->IsPlaying()) << "restarted 0.6 s ago, of 1 s";
    effect.Stop();
    EXPECT_FALSE(effect.DefaultParticleSystem()->IsPlaying());
    EXPECT_FALSE(effect.GetGameObject().ActiveSelf());
}

// An effect without particle systems does nothing, whatever kind it is.
TEST_F(EffectsTest, AnEffectWithoutParticleSystemsDoesNothing) {
    auto& road = MakeParticles<RoadFinishedEffect>({});
    // Asks the effect to free itself after its longest system, when there is none to take a length
    // from.
    road._bFreeObjOnComplete = true;
    int started = 0;
    signals::ScopedConnection heard8 = road.EffectStarted().AddListener([&](ISpecialEffect*) { ++started; });
    road.Play();
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(road.IsPlaying());
    Run(0.1f);
    EXPECT_EQ(road.DefaultParticleSystem(), nullptr);

    auto& mood = MakeParticles<BuildingSatisfactionChangeEffect>({});
    mood._happySmileMaterial = std::make_shared<engine::Material>("happy", "Smile");
    PlainView& view = MakeView({2, 2});
    // SetTarget puts the mood's material on the default system's renderer, so it too has to cope
    // with there being no system.
    mood.SetTarget(&view);
    mood.PlayEffectWithDelay(-1.0f, SatisfactionState::Happy);
    EXPECT_FALSE(mood.IsPlaying());
}

// The seed of a draw in [0, 2^32] is its whole part; the top value saturates and no draw is
// converted out of range.
TEST_F(EffectsTest, TheRoadDustSeedSaturates) {
    EXPECT_EQ(RoadFinishedEffect::SeedOf(0.0f), 0u);
    EXPECT_EQ(RoadFinishedEffect::SeedOf(123.75f), 123u);
    // This is 2^32, one more than the greatest 32-bit value, 4294967295, which a float cannot hold
    // exactly. Converting a float that is out of range to an integer is undefined in C++, so the
    // limit has to be applied before the conversion.
    EXPECT_EQ(RoadFinishedEffect::SeedOf(4294967296.0f), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(RoadFinishedEffect::SeedOf(std::numeric_limits<float>::infinity()),
              std::numeric_limits<std::uint32_t>::max());
    // NaN compares false with every number, so a plain range check does not catch it; the rule
    // here is that it gives 0.
    EXPECT_EQ(RoadFinishedEffect::SeedOf(std::nanf("")), 0u);

    auto& road = MakeParticles<RoadFinishedEffect>({1.0f});
    road.Play();
    EXPECT_TRUE(road.IsPlaying());
}

// The mood effects: a negative spread plays at once, another state not at all, a spread after a
// delay within it; the handler keeps one entry per effect and plays the moods in their rhythm.
TEST_F(EffectsTest, MoodEffectsPlayForTheirOwnStateInTheirRhythm) {
    auto& mood = MakeParticles<BuildingSatisfactionChangeEffect>({0.1f});
    // Added before SetTarget, which puts the material of the mood's state on this renderer.
    auto& renderer = mood.DefaultParticleSystem()->GetGameObject().AddComponent<engine::Renderer>();
    mood.SatisfactionState = SatisfactionState::Sad;
    mood._happySmileMaterial = std::make_shared<engine::Material>("happy", "Smile");
    mood._sadSmileMaterial = std::make_shared<engine::Material>("sad", "Smile");
    PlainView& view = MakeView({1, 1});
    mood.SetTarget(&view);
    EXPECT_EQ(renderer.SharedMaterial(), mood._sadSmileMaterial) << "the state's material";

    // The spread is negative in both calls, so only the state decides whether the effect plays.
    mood.PlayEffectWithDelay(-1.0f, SatisfactionState::Happy);
    EXPECT_FALSE(mood.IsPlaying()) << "another state";
    mood.PlayEffectWithDelay(-1.0f, SatisfactionState::Sad);
    EXPECT_TRUE(mood.IsPlaying()) << "at once";
    mood.Stop();

    // Stop has switched the object off, so it is switched on again before the delayed play is
    // asked for.
    mood.GetGameObject().SetActive(true);
    mood.PlayEffectWithDelay(0.5f, SatisfactionState::Sad);
    EXPECT_TRUE(mood.IsDelayedPlayPending());
    // The delay may fall anywhere up to 0.5 s; 0.55 s is past its end whatever was drawn.
    Run(0.55f);
    EXPECT_FALSE(mood.IsDelayedPlayPending());
    EXPECT_TRUE(mood.IsPlaying()) << "within the spread";
    mood.Stop();  // a mood effect plays until its user hides it

    // The sad rhythm (2 s, no spread) plays the sad effect every 2 s; the happy one (1 s) never.
    auto& handler = engine.CreateGameObject("Moods").AddComponent<BuildingSatisfactionEffectHandler>();
    // Equal minimum and maximum leave nothing to chance, so each period is a fixed number that the
    // test can count on.
    handler._happyMinPeriod = 1.0f;
    handler._happyMaxPeriod = 1.0f;
    handler._unhappyMinPeriod = 1.0f;
    handler._unhappyMaxPeriod = 1.0f;
    handler._sadMinPeriod = 2.0f;
    handler._sadMaxPeriod = 2.0f;
    handler.AddBuildingSatisfactionEffect(&mood);
    handler.AddBuildingSatisfactionEffect(&mood);
    EXPECT_EQ(handler.EffectCount(), 1u);
    // Switched on again after the last Stop, and before the listener and the clock of this part
    // start.
    mood.GetGameObject().SetActive(true);
    int started = 0;
    signals::ScopedConnection heard = mood.EffectStarted().AddListener([&](ISpecialEffect*) { ++started; });
    // A happy rhythm would have played the effect at 1 s. At 1.9 s the sad period of 2 s is not
    // over; at 2.1 s it has ended once.
    Run(1.9f);
    EXPECT_EQ(started, 0) << "not in the happy rhythm";
    Run(0.2f);
    EXPECT_EQ(started, 1) << "in the sad one";
}

// --- Counter ---

// 0 -> 1000 at 0.02 s a step: steps of 41, the first at once, then one every 0.02 s, ending on
// 1000 with its blank.
TEST_F(EffectsTest, TheCounterCountsInFortyOneSteps) {
    engine::GameObject& object = engine.CreateGameObject("Counter");
    auto& label = object.AddComponent<ui::TextLabel>();
    auto& counter = object.AddComponent<TextCounterEffect>();
    counter.TextComponent(&label);
    // Equal to the tick used below, so that a frame brings one step.
    counter._sleep = 0.02f;
    counter.text(0);
    EXPECT_EQ(label.Text(), "0") << "the first value shows at once";

    std::vector<std::string> shown;
    counter.text(1000);
    // 41 is the size of a step, not the number of steps. The first step is taken inside the call,
    // so the label is read before the first tick.
    EXPECT_EQ(counter.Step(), 41);
    shown.push_back(label.Text());
    // The limit of 200 frames lets the test fail and not hang if the counter never stops. Only
    // changed texts are kept, so a frame without a step adds nothing.
    for (int frame = 0; frame < 200 && counter.IsPlaying(); ++frame) {
        engine.Tick(0.02f);
        if (shown.back() != label.Text()) {
            shown.push_back(label.Text());
        }
    }
    // 24 * 41 = 984 and one more step would give 1025, so the last one is cut to 1000. That makes
    // 25 texts.
    ASSERT_EQ(shown.size(), 25u) << "24 steps of 41 and the last";
    EXPECT_EQ(shown.front(), "41");
    EXPECT_EQ(shown[1], "82");
    EXPECT_EQ(shown[23], "984");
    EXPECT_EQ(shown.back(), "1 000");
    EXPECT_EQ(counter.text(), 1000);
    EXPECT_FALSE(counter.IsPlaying());
}

struct FormatRow {
    std::int32_t value;
    bool percent;
    const char* text;
};

TEST_F(EffectsTest, TheCounterPutsOneBlankThreeFromTheEnd) {
    // One blank at most, however long the number: 1234567 gives "1234 567". The percent sign
    // counts among the last three characters, so 1500 gives "15 00%", while "50%" is too short for
    // a blank. Negative numbers get none.
    const FormatRow rows[] = {{999, false, "999"},          {1000, false, "1 000"}, {1234, false, "1 234"},
                              {1234567, false, "1234 567"}, {1500, true, "15 00%"}, {50, true, "50%"},
                              {-5000, false, "-5000"}};
    for (const FormatRow& row : rows) {
        EXPECT_EQ(TextCounterEffect::Format(row.value, row.percent), row.text) << row.value;
    }
}

// The extreme values count without overflow, in about half a second; the value shown is written
// at once while the object is inactive; writing the shown value starts and stops at once.
TEST_F(EffectsTest, TheCounterCountsTheWholeRangeAndShowsWhileHidden) {
    engine::GameObject& object = engine.CreateGameObject("Counter");
    auto& label = object.AddComponent<ui::TextLabel>();
    auto& counter = object.AddComponent<TextCounterEffect>();
    counter.TextComponent(&label);
    // As the first value it shows without counting, so the next call has to cover the whole range.
    // That distance, 4294967295, does not fit in 32 signed bits and needs wider arithmetic.
    counter.text(std::numeric_limits<std::int32_t>::min());
    counter.text(std::numeric_limits<std::int32_t>::max());
    // A distance that had overflowed could turn the step negative or zero, and the counter would
    // never arrive.
    EXPECT_GT(counter.Step(), 0);
    for (int frame = 0; frame < 100 && counter.IsPlaying(); ++frame) {
        engine.Tick(0.02f);
    }
    EXPECT_FALSE(counter.IsPlaying());
    EXPECT_EQ(counter.text(), std::numeric_limits<std::int32_t>::max());

    // Counted only from here on, so the long count before does not enter the numbers.
    int started = 0;
    int stopped = 0;
    signals::ScopedConnection heard4 =
        counter.EffectStarted().AddListener([&](ISpecialEffect*) { ++started; });
    signals::ScopedConnection heard5 =
        counter.EffectStopped().AddListener([&](ISpecialEffect*) { ++stopped; });
    counter.text(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);

    object.SetActive(false);
    // An inactive object cannot count in frames, so the value goes straight to the label and no
    // start is signalled.
    counter.text(7);
    EXPECT_EQ(label.Text(), "7") << "shown at once while hidden";
    EXPECT_EQ(started, 1);

    // Without a label the value must still be stored, and the log must name the object. The search
    // covers the whole log, since other messages may stand beside this one.
    counter.TextComponent(nullptr);
    counter.text(8);
    EXPECT_EQ(counter.text(), 8) << "kept without a label";
    EXPECT_NE(LogText(log).find("Text Component is null Counter"), std::string::npos) << LogText(log);
}

// --- Motion ---

// A flight to a rectangle whose pivot is at its left edge ends a quarter of its width to the right
// of the pivot, at the flier's own depth; it stops and then completes.
TEST_F(EffectsTest, AFlightToARectangleEndsAQuarterInside) {
    engine::GameObject& destination = engine.CreateGameObject("Counter");
    auto& rect = destination.AddComponent<ui::RectTransform>();
    rect.SetSize({200.0f, 40.0f});
    rect.SetPivot({0.0f, 0.5f});
    // With the pivot at the left edge, the pivot's x is the rectangle's smallest x, from which the
    // expected end is measured.
    rect.SetAnchoredPosition({300.0f, 100.0f});
    engine::GameObject& flier = engine.CreateGameObject("Coin");
    flier.GetTransform().SetPosition({0.0f, 0.0f, 7.0f});
    auto& flight = flier.AddComponent<SceneObjectFlyEffect>();
    flight.SetDestination(&rect);
    std::vector<std::string> order;
    signals::ScopedConnection heard6 =
        flight.EffectStopped().AddListener([&](ISpecialEffect*) { order.emplace_back("stopped"); });
    signals::ScopedConnection heard7 =
        flight.Completed().AddListener([&] { order.emplace_back("completed"); });
    flight.Play();
    // Read after Play, which works out the end from the rectangle: 200 / 4 = 50 to the right of
    // its left edge, with the depth of 7 kept from the flier.
    const engine::Vector3 end = flight.EndPosition;
    const ui::Rect screen = rect.ScreenRect();
    EXPECT_FLOAT_EQ(end.x, screen.min.x + 50.0f);
    EXPECT_FLOAT_EQ(end.z, 7.0f);
    // Long enough for the flight to end. Both signals write to one list, which makes their order
    // visible.
    Run(1.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"stopped", "completed"}));
    EXPECT_NEAR(flier.GetTransform().Position().x, end.x, 0.1f);
    EXPECT_FLOAT_EQ(flier.GetTransform().Position().z, 7.0f);
}

struct HandRow {
    const char* name;
    engine::Vector3 destination;
    engine::Vector3 placed;
    // Whether the hand image's object is active after the tick; the pointer itself is placed in
    // either case.
    bool handShown;
};

// The hand stays inside the screen's margins (1080 x 1920 pixels: 108..972 and 192..1728) and
// shows only for destinations more than 200 pixels beyond them.
TEST_F(EffectsTest, TheHandShowsOnlyForDestinationsFarOutside) {
    engine::GameObject& cameraObject = engine.CreateGameObject("Camera");
    // The tag marks this camera as the main one, and the effect gets no other reference to a
    // camera here.
    cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
    cameraObject.AddComponent<input::Camera>();
    // The margins are a tenth of the screen on each side. At x = 50 the goal is 58 pixels beyond
    // 108: the pointer is held at the margin but the hand stays hidden. At 1400 it is 428 beyond
    // 972, and at y = -300 it is 492 beyond 192, so the hand shows.
    const HandRow rows[] = {
        {"inside the margins", {500.0f, 900.0f, 0.0f}, {500.0f, 900.0f, 0.0f}, false},
        {"just outside", {50.0f, 900.0f, 0.0f}, {108.0f, 900.0f, 0.0f}, false},
        {"far to the right", {1400.0f, 900.0f, 0.0f}, {972.0f, 900.0f, 0.0f}, true},
        {"far below", {500.0f, -300.0f, 0.0f}, {500.0f, 192.0f, 0.0f}, true},
    };
    for (const HandRow& row : rows) {
        engine::GameObject& goal = engine.CreateGameObject("Goal");
        goal.GetTransform().SetPosition(row.destination);
        engine::GameObject& pointer = engine.CreateGameObject("Pointer");
        engine::GameObject& handObject = pointer.CreateChild("Hand");
        auto& hand = pointer.AddComponent<TutorialHandFlyEffect>();
        hand.Target(&pointer);
        hand.Destination(&goal);
        hand.HandImage(&handObject.AddComponent<ui::Image>());
        // One tick does the placing; the effect needs no Play for it.
        engine.Tick(0.02f);
        const engine::Vector3 placed = pointer.GetTransform().Position();
        EXPECT_FLOAT_EQ(placed.x, row.placed.x) << row.name;
        EXPECT_FLOAT_EQ(placed.y, row.placed.y) << row.name;
        EXPECT_EQ(handObject.ActiveSelf(), row.handShown) << row.name;
        // Keeps this pointer from running on during the ticks of the later rows.
        pointer.SetActive(false);
    }
}

// The Euler angles read back what Quaternion::Euler was given; a rotation about z stops at its
// angle, and with Cicle it keeps turning.
TEST_F(EffectsTest, TheRotationStopsAtItsAngleUnlessItCircles) {
    // Angles above 180 are among them: 200 and 300 must come back as given and not as -160 and
    // -60, which describe the same turn.
    const engine::Vector3 angles[] = {{0.0f, 0.0f, 90.0f}, {30.0f, 45.0f, 0.0f}, {10.0f, 200.0f, 300.0f}};
    for (const engine::Vector3& a : angles) {
        const engine::Vector3 back = SceneObjectRotateEffect::EulerAngles(engine::Quaternion::Euler(a));
        EXPECT_NEAR(back.x, a.x, 0.01f);
        EXPECT_NEAR(back.y, a.y, 0.01f);
        EXPECT_NEAR(back.z, a.z, 0.01f);
    }
    auto& turn = engine.CreateGameObject("Pointer").AddComponent<SceneObjectRotateEffect>();
    // At 90 degrees a second the angle of 90 takes 1 s: after 0.9 s the turn stands near 81, and
    // after 1.1 s it must have ended.
    turn.RotationSpeed = 90.0f;
    turn.Angle = {0.0f, 0.0f, 90.0f};
    turn.Play();
    // A frame of 1 ms turns by 0.09 degrees, so even a whole frame too many would stay within the
    // 0.1 allowed below.
    Run(0.9f, 0.001f);
    EXPECT_TRUE(turn.IsPlaying()) << "not there yet";
    Run(0.2f, 0.001f);
    EXPECT_FALSE(turn.IsPlaying()) << "stopped at its angle";
    EXPECT_NEAR(SceneObjectRotateEffect::EulerAngles(turn.GetTransform().Rotation()).z, 90.0f, 0.1f);

    auto& rays = engine.CreateGameObject("Rays").AddComponent<SceneObjectRotateEffect>();
    rays.RotationSpeed = 90.0f;
    rays.Angle = {0.0f, 0.0f, 90.0f};
    rays.Cicle = true;
    rays.Play();
    // Twice the time that the angle needs, so a turn that stopped there would have ended by now.
    Run(2.0f, 0.001f);
    EXPECT_TRUE(rays.IsPlaying()) << "circling";
}

// The spinner turns one full turn every 0.3 s over its target until stopped; a stop without a
// start only hides it, and a stop resets the turn.
TEST_F(EffectsTest, TheSpinnerTurnsUntilStopped) {
    // Lives on the test's stack and is handed to the spinner as a bare pointer, so the spinner may
    // use it only until the test ends.
    tween::Tweener tweener{engine};
    engine::GameObject& object = engine.CreateGameObject("Spinner");
    auto& looker = object.AddComponent<MapObjectLooker>();
    auto& spinner = object.AddComponent<LoadingSpinner>();
    engine::GameObject& wheel = object.CreateChild("Wheel");
    spinner.SpinnerObject(&wheel);
    spinner.Looker(&looker);
    spinner.jTweener = &tweener;

    // Comes before the first start on purpose: there is no running turn to end, and the call must
    // still hide the wheel.
    spinner.StopSpin();
    EXPECT_FALSE(wheel.ActiveSelf()) << "a stop without a start hides it";
    EXPECT_FALSE(spinner.IsSpinning());

    PlainView& view = MakeView({2, 2});
    spinner.StartSpin(&view);
    EXPECT_EQ(looker.Target(), &view);
    EXPECT_TRUE(wheel.ActiveSelf());
    // Fifteen frames of 6 degrees each. The tolerance of 1 degree is less than a frame, so a lost
    // frame would show, and so would a turn that is not even in speed.
    Run(0.075f, 0.005f);
    const float quarter = SceneObjectRotateEffect::EulerAngles(wheel.GetTransform().LocalRotation()).z;
    EXPECT_NEAR(quarter, 90.0f, 1.0f) << "a quarter turn in a quarter of 0.3 s";
    // 0.375 s in all, a turn and a quarter, which is past the point where a single turn would have
    // ended.
    Run(0.3f, 0.005f);
    EXPECT_TRUE(spinner.IsSpinning()) << "it loops";
    spinner.StopSpin();
    EXPECT_FALSE(spinner.IsSpinning());
    EXPECT_FALSE(wheel.ActiveSelf());
    // An exact comparison: the stop has to set the rotation back, as the wheel was a quarter turn
    // from its start.
    EXPECT_EQ(wheel.GetTransform().LocalRotation(), engine::Quaternion::Identity());
}

}  // namespace effects_tests
}  // namespace fd::test

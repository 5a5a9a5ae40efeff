/*
 * Checks how a tap on a ground plane turns into a terrain effect and a sound, and how a tween
 * drives a shader global for the clouds. The tap tests share a fixture that binds a recording
 * canvas and sound manager, builds the plane and injects the view. A tap goes from world point to
 * texel, from the texel's colour to an area type, and from there to an effect taken from the
 * canvas, whose counters the assertions read. The cloud test builds its own engine, ticks it by
 * hand and reads the global back.
 */
#include <memory>
#include <vector>

#include "contracts/ui/hud/IMapObjectEffect.h"
#include "core/logging/Logging.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ShaderGlobals.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "support/WorldSpaceCanvasStub.h"
#include "views/rendering/EnvironmentViews.h"

#include <gtest/gtest.h>

namespace fd::test::environment_views_tests {

using engine::Color;
using engine::Vector3;

// A pooled terrain effect that records where it was played.
class PlayedEffect final : public IMapObjectEffect {
public:
    void SetTarget(MapObjectView* /*view*/) override {}
    void SetPosition(const Vector3& world) override { at = world; }
    void Play() override { ++plays; }
    void Stop() override {}
    void FreeObject() override {}
    // Stays true after the first Play, since Stop leaves the count alone.
    bool IsPlaying() const override { return plays > 0; }
    MapObjectView* Target() const override { return nullptr; }
    Vector3 at;
    int plays = 0;
};

// Hands out one effect per terrain kind and counts what was asked.
class TerrainCanvas final : public testing::WorldSpaceCanvasStub {
public:
    IMapObjectEffect* GetTerrainGroundFxItem() override { return Take(ground); }
    IMapObjectEffect* GetTerrainDustFxItem() override { return Take(dust); }
    IMapObjectEffect* GetTerrainRoadFxItem() override { return Take(road); }
    IMapObjectEffect* GetTerrainWaterFxItem() override { return Take(water); }
    // The four getters all pass through here, so asked == 0 proves that no kind of effect was
    // requested. The pointer refers to a member and FreeObject does nothing, so the canvas keeps
    // ownership.
    IMapObjectEffect* Take(PlayedEffect& effect) {
        ++asked;
        return &effect;
    }
    PlayedEffect ground;
    PlayedEffect dust;
    PlayedEffect road;
    PlayedEffect water;
    int asked = 0;
};

const Color kGround{0.5f, 0.5f, 0.5f, 1.0f};
const Color kWater{0.0f, 0.0f, 1.0f, 1.0f};

// A ground plane of 10 x 20 units at (100, 0, 50) with an area map of 10 x 20 texels, all ground
// but the centre texel, which is water.
class MapInteractorTest : public ::testing::Test {
protected:
    MapInteractorTest() {
        Logging::ActiveChannels(LoggingChannel::All);
        binder.Bind<IWorldSpaceCanvas>().ToValue(static_cast<IWorldSpaceCanvas&>(canvas));
        binder.Bind<ISoundManager>().ToValue(static_cast<ISoundManager&>(sound));
        engine::GameObject& plane = engine.CreateGameObject("Ground");
        plane.GetTransform().SetPosition({100.0f, 0.0f, 50.0f});
        // Ten by twenty units under ten by twenty texels makes one unit per texel.
        plane.AddComponent<input::BoxCollider>().size = {10.0f, 0.02f, 20.0f};
        view = &plane.AddComponent<MapInteractorObjectView>();
        view->_targetTransform = &plane.GetTransform();
        auto texture = std::make_shared<engine::RuntimeTexture>(10, 20, engine::TextureFormat::RGBA32);
        for (int u = 0; u < 10; ++u) {
            for (int v = 0; v < 20; ++v) {
                texture->SetPixel(u, v, kGround);
            }
        }
        texture->SetPixel(5, 10, kWater);
        view->_texture = texture;
        view->_config = {{kGround, AreaType::Ground}, {kWater, AreaType::Water}};
        // Comes after the bindings, which injection has to find.
        binder.InjectInto(*view);
    }
    // The channel setting is made through a static call and would outlive the fixture, so it is
    // put back here.
    ~MapInteractorTest() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Declared first, so it is built before the engine and destroyed after it.
    engine::ScopedLogCapture log;
    engine::Engine engine;
    ioc::InjectionBinder binder;
    TerrainCanvas canvas;
    RecordingSoundManager sound;
    MapInteractorObjectView* view = nullptr;
};

// The centre reads texel (w/2, h/2), the water, with one sound; another cell plays ground without
// sound, placed in depth at the tap.
TEST_F(MapInteractorTest, ATapPlaysTheAreasEffectAndWaterItsSound) {
    int u = -1;
    int v = -1;
    ASSERT_TRUE(view->TexelOf({100.0f, 0.0f, 50.0f}, u, v));
    EXPECT_EQ(u, 5);
    EXPECT_EQ(v, 10);
    view->OnInteractorTap({100.0f, 0.0f, 50.0f});
    EXPECT_EQ(canvas.water.plays, 1);
    ASSERT_EQ(sound.effects.size(), 1u);
    EXPECT_EQ(sound.effects[0].first, SfxSoundTypes::TapWater);
    EXPECT_EQ(sound.effects[0].second, SoundChannel::SoundFX);
    EXPECT_EQ(view->TerrainEffect, &canvas.water);

    // Offsets of -4 and -8 from the centre stay within the half sizes of 5 and 10 but miss the
    // single water texel.
    view->OnInteractorTap({96.0f, 0.0f, 42.0f});
    EXPECT_EQ(canvas.ground.plays, 1);
    EXPECT_EQ(sound.effects.size(), 1u) << "ground plays no sound";
    // Plane and tap both have y = 0, so another height can only come from the view's own placing.
    EXPECT_NE(canvas.ground.at.y, 0.0f) << "placed in depth";
}

// Threshold 0.1 per channel; the first matching config wins; no match shows nothing.
TEST_F(MapInteractorTest, AreaColoursMatchWithinTheThresholdFirstConfigFirst) {
    view->_colorThreashold = 0.1f;
    const Color pixel{0.5f, 0.5f, 0.5f, 1.0f};
    struct Row {
        Color config;
        AreaType expected;
    };
    // The first row is off by 0.05 in red and green and matches. The second is off by 0.15 in red
    // alone and fails, so one channel is enough to reject. The third does the same with alpha,
    // which shows that alpha is compared too.
    const Row rows[] = {{{0.55f, 0.45f, 0.5f, 1.0f}, AreaType::Dust},
                        {{0.65f, 0.5f, 0.5f, 1.0f}, AreaType::None},
                        {{0.5f, 0.5f, 0.5f, 0.85f}, AreaType::None}};
    for (const Row& row : rows) {
        view->_config = {{row.config, AreaType::Dust}};
        EXPECT_EQ(view->AreaOf(pixel), row.expected);
    }
    // The first entry is 0.02 off and the second is exact, so order decides, not closeness.
    view->_config = {{{0.52f, 0.5f, 0.5f, 1.0f}, AreaType::Road}, {pixel, AreaType::Water}};
    EXPECT_EQ(view->AreaOf(pixel), AreaType::Road);
    view->_config = {};
    view->OnInteractorTap({100.0f, 0.0f, 50.0f});
    EXPECT_EQ(canvas.asked, 0);
    EXPECT_TRUE(sound.effects.empty());
}

// A tap off the plane, or on a plane of no size, reads no texel: one logged line, nothing shown.
TEST_F(MapInteractorTest, TapsOffThePlaneOrOnAPlaneOfNoSizeShowNothing) {
    // The points miss by x (6 against a half size of 5), by z (11 against 10), and by both.
    for (const Vector3 point :
         {Vector3{106.0f, 0.0f, 50.0f}, Vector3{100.0f, 0.0f, 39.0f}, Vector3{94.0f, 0.0f, 61.0f}}) {
        view->OnInteractorTap(point);
    }
    EXPECT_EQ(canvas.asked, 0);
    EXPECT_EQ(CountLogged(log, "is off the area map"), 3);
    // The view's size and the collider's are both zeroed, so neither can supply a usable extent
    // for the division into texels.
    view->_size = {0.0f, 0.0f};
    view->GetGameObject().GetComponent<input::BoxCollider>()->size = {0.0f, 0.0f, 0.0f};
    view->OnInteractorTap({100.0f, 0.0f, 50.0f});
    EXPECT_EQ(canvas.asked, 0);
    // The capture keeps the three earlier lines, so one more makes four.
    EXPECT_EQ(CountLogged(log, "is off the area map"), 4);
}

// The clouds' offset runs from 0 to -1 in 90 s and starts again; the quit writes 0.
TEST(CloudsSpeedSenderTest, TheOffsetRunsDownEveryNinetySecondsAndTheQuitZeroesIt) {
    engine::Engine engine;
    tween::Tweener tweener(engine);
    ioc::InjectionBinder binder;
    binder.Bind<tween::Tweener>().ToValue(tweener);
    auto& sender = engine.CreateGameObject("Clouds").AddComponent<CloudsSpeedSender>();
    binder.InjectInto(sender);
    auto offset = [&] { return engine.Shaders().GetFloat(CloudsSpeedSender::kOffsetProgress); };
    // 450 ticks of 0.1 s are 45 s, half a round, hence -0.5.
    for (int i = 0; i < 450; ++i) {
        engine.Tick(0.1f);
    }
    EXPECT_NEAR(offset(), -0.5f, 0.01f);
    // 460 more ticks bring the total to 91 s. That is 1 s into the second round, so the offset is
    // about -1/90 = -0.011.
    for (int i = 0; i < 460; ++i) {
        engine.Tick(0.1f);
    }
    EXPECT_NEAR(offset(), -0.01f, 0.02f) << "a new round from 0";
    engine.App().Quit();
    EXPECT_EQ(offset(), 0.0f);
}

}  // namespace fd::test::environment_views_tests

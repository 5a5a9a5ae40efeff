/*
 * Runs the game's own tweener over the sprite of a town building and checks both where the sprite
 * stands and in which frame the callbacks fire. The fixture loads the sample city and keeps the
 * first sprite it finds; the tests then move time on by a counted number of frames, so a duration
 * in seconds can be checked as a frame number. One test follows a building through lift, hover and
 * landing, with rx timers started beside the tweens. The other destroys a tweened object halfway
 * and then kills its tweens.
 */
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/root/PlatformServices.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Unit.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tweens_game_tests {

using engine::Vector3;
using fd::testing::WholeGame;

// The game's own tweener and frames over a building of the sample city: the lift, hover and landing
// of a picked-up building, each end marked by a one-shot timer as the building animations do.
class TweensGameTest : public ::testing::Test {
protected:
    // The town's view is asked for only after the catalogue and the sectors are loaded. A failed
    // ASSERT here also keeps gtest from running the test body, so the tests use `sprite` without a
    // null check.
    void SetUp() override {
        game.emplace();
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(fd::testing::LoadSectors(*game, maps));
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        for (MapObjectView* view : town->Objects()) {
            if (view->SpriteRenderer() != nullptr) {
                sprite = view->SpriteRenderer();
                break;
            }
        }
        ASSERT_NE(sprite, nullptr) << "a view of the town with a sprite";
    }

    tween::Tweener& Tweener() { return game->Platform().Tweener(); }
    engine::Transform& SpriteTransform() { return sprite->GetGameObject().GetTransform(); }
    std::int64_t Frame() { return game->Engine().Time().frameCount; }
    // A timer of `seconds` on the game's frames; `fired` gets its frame.
    rx::Disposable Mark(double seconds, std::optional<std::int64_t>& fired) {
        // The callback holds a reference to `fired`, so the optional has to outlive the timer;
        // both callers declare it before the Disposable they keep.
        return rx::Timer(game->Engine(), seconds).Subscribe([this, &fired](const rx::Unit&) {
            fired = Frame();
        });
    }

    std::optional<WholeGame> game;
    fd::testing::SectorMaps maps;
    ui::SpriteRenderer* sprite = nullptr;
};

TEST_F(TweensGameTest, ABuildingLiftsHoversAndLandsWithItsTimersOnTheGamesFrames) {
    // Read before any tween runs, because the lift, hover and landing targets are all computed
    // from it.
    const Vector3 rest = SpriteTransform().LocalPosition();
    std::optional<std::int64_t> lifted;
    std::optional<std::int64_t> liftTimer;
    tween::Sequence lift = Tweener().NewSequence();
    // OnComplete sits on the first move, not on the sequence, so `lifted` marks the end of the
    // lift although the hover appended after it goes on.
    lift.Append(tween::LocalMoveTo(Tweener(), SpriteTransform(), rest + Vector3::Up(), 0.4)
                    .SetEase(tween::Ease::OutCubic)
                    .OnComplete([&] { lifted = Frame(); }))
        .Append(tween::LocalMoveTo(Tweener(), SpriteTransform(), rest + Vector3::Up() * 0.95f, 0.4)
                    .SetEase(tween::Ease::InOutSine)
                    .SetLoops(INT_MAX, tween::LoopType::Yoyo));
    // The alpha is zeroed before the fade is made, so the fade climbs from 0 to 0.05.
    sprite->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    const tween::Tween shadow = tween::FadeTo(Tweener(), *sprite, 0.05f, 0.4).SetEase(tween::Ease::OutCubic);
    // Started in the same frame as the lift. At 60 frames a second 0.4 s is 24 frames, so both
    // should end at start + 24.
    const rx::Disposable liftMark = Mark(0.4, liftTimer);
    const std::int64_t start = Frame();

    game->RunFrames(24);
    ASSERT_TRUE(lifted.has_value());
    EXPECT_EQ(*lifted, start + 24);
    EXPECT_EQ(liftTimer, lifted) << "the lift and its timer end in the same frame";
    EXPECT_NEAR(SpriteTransform().LocalPosition().y, rest.y + 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.05f);
    // Another 24 frames are one hover leg, from 1.0 down to 0.95.
    game->RunFrames(24);
    EXPECT_NEAR(SpriteTransform().LocalPosition().y, rest.y + 0.95f, 1e-4f);
    game->RunFrames(120);
    EXPECT_TRUE(lift.AsTween().IsActive()) << "the hover goes on until the building is put down";

    // Putting it down: the hover jumps to its end state, the landing starts from there.
    lift.AsTween().Kill(true);
    // The 120 frames were five more legs, which left the sprite back at the top, 1.0. Completing
    // the yoyo puts it at 0.95 because INT_MAX is odd: after an odd number of legs it rests on its
    // target, not on its start.
    EXPECT_NEAR(SpriteTransform().LocalPosition().y, rest.y + 0.95f, 1e-5f);
    std::optional<std::int64_t> landed;
    std::optional<std::int64_t> landingTimer;
    tween::LocalMoveTo(Tweener(), SpriteTransform(), rest, 0.4).SetEase(tween::Ease::InCubic).OnComplete([&] {
        landed = Frame();
    });
    const rx::Disposable landingMark = Mark(0.4, landingTimer);
    game->RunFrames(12);
    const float halfway = SpriteTransform().LocalPosition().y - rest.y;
    // Half of the time gives 0.5 cubed = 0.125 of the way, so 0.95 * 0.875 = 0.83125 of the height
    // is left.
    EXPECT_NEAR(halfway, 0.95f * (1.0f - 0.125f), 1e-3f) << "in-cubic: an eighth of the way at half time";
    game->RunFrames(12);
    ASSERT_TRUE(landed.has_value());
    EXPECT_EQ(landingTimer, landed);
    // Compared exactly, not within a tolerance: the finished landing must leave no offset for the
    // next lift to start from.
    EXPECT_EQ(SpriteTransform().LocalPosition(), rest);
}

// A shadow made for a lifted building and destroyed with its tweens running: they stop, and a kill
// with completion writes nothing to the gone renderer.
TEST_F(TweensGameTest, TweensOfADestroyedShadowStopAndCompleteWithoutWriting) {
    engine::GameObject& shadowObject = sprite->GetGameObject().CreateChild("Shadow");
    auto& shadow = shadowObject.AddComponent<ui::SpriteRenderer>();
    bool completed = false;
    tween::Tween fade = tween::FadeTo(Tweener(), shadow, 0.1f, 0.4).OnComplete([&] { completed = true; });
    tween::Tween move = tween::LocalMoveTo(Tweener(), shadowObject.GetTransform(), Vector3::Up(), 0.4);
    // Six frames are 0.1 s of the 0.4 s, so both tweens are still under way when their object
    // goes.
    game->RunFrames(6);
    EXPECT_GT(shadow.GetColor().a, 0.0f);
    // From here on `shadow` refers to a destroyed component; the last check uses only its address,
    // as the key to look up tweens by.
    engine::DestroyImmediate(&shadowObject);
    fade.Kill(true);
    move.Kill(true);
    game->RunFrames(30);
    // Kill(true) took the live hover to its end state; with the target gone, the fade's OnComplete
    // must not run either.
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(Tweener().TweensOf(&shadow).empty());
}

}  // namespace tweens_game_tests
}  // namespace fd::test

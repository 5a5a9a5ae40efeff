#include <memory>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "views/map/overlays/MapObjectStateBehaviours.h"

#include <gtest/gtest.h>

namespace fd::test::map_object_state_behaviours_tests {

// The colliders of the view and of the animator's own object go off in the state; one that was
// off before stays off after it.
TEST(MapObjectStateBehavioursTest, CollidersOffBeforeTheStateStayOff) {
    engine::Engine engine;
    engine::GameObject& view = engine.CreateGameObject("View");
    auto& on = view.AddComponent<input::BoxCollider>();
    auto& off = view.AddComponent<input::BoxCollider>();
    off.SetEnabled(false);
    engine::GameObject& art = view.CreateChild("Art");
    auto& artCollider = art.AddComponent<input::SphereCollider>();
    auto& animator = art.AddComponent<engine::Animator>();

    DisableMapObjectViewCollidersState state;
    state.OnStateEnter(animator, {}, 0);
    EXPECT_FALSE(on.IsEnabled());
    EXPECT_FALSE(off.IsEnabled());
    EXPECT_FALSE(artCollider.IsEnabled());
    state.OnStateExit(animator, {}, 0);
    EXPECT_TRUE(on.IsEnabled());
    EXPECT_FALSE(off.IsEnabled()) << "it was off before the state";
    EXPECT_TRUE(artCollider.IsEnabled());
    // A collider gone meanwhile is skipped.
    state.OnStateEnter(animator, {}, 0);
    engine::DestroyImmediate(&artCollider);
    state.OnStateExit(animator, {}, 0);
    EXPECT_TRUE(on.IsEnabled());
}

// A state under a plain object (no dwelling view) changes nothing and does not fail.
TEST(MapObjectStateBehavioursTest, APickUpStateOutsideADwellingViewDoesNothing) {
    engine::Engine engine;
    auto& animator = engine.CreateGameObject("Box").AddComponent<engine::Animator>();
    SetDwellingPickUpAnimationEndedState state;
    state.OnStateEnter(animator, {}, 0);
}

// The bar's label, fill and workers mark; parts left out are skipped.
TEST(MapObjectStateBehavioursTest, TheTimerBarShowsTimeFillAndTheWorkersMark) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateGameObject("Bar");
    auto& bar = root.AddComponent<ProgressBarAndWorkerView>();
    bar.SetTimeLeft(5);
    bar.SetTimeRatio(0.5f);
    bar.SetRequiresWorker(true);
    bar._imageProgress = &root.CreateChild("Fill").AddComponent<ui::Image>();
    bar._textTime = &root.CreateChild("Time").AddComponent<ui::TextLabel>();
    bar._imageWorkersTimer = &root.CreateChild("Workers").AddComponent<ui::Image>();
    bar.SetTimeLeft(0);
    EXPECT_EQ(bar._textTime->Text(), "00s");
    bar.SetTimeLeft(65);
    EXPECT_EQ(bar._textTime->Text(), "01m 05s");
    bar.SetTimeRatio(1.5f);
    EXPECT_FLOAT_EQ(bar._imageProgress->FillAmount(), 1.0f);
    bar.SetTimeRatio(0.25f);
    EXPECT_FLOAT_EQ(bar._imageProgress->FillAmount(), 0.25f);
    bar.SetRequiresWorker(false);
    EXPECT_FALSE(bar._imageWorkersTimer->GetGameObject().ActiveSelf());
    bar.SetRequiresWorker(true);
    EXPECT_TRUE(bar._imageWorkersTimer->GetGameObject().ActiveSelf());
}

}  // namespace fd::test::map_object_state_behaviours_tests

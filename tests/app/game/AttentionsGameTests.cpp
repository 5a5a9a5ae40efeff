#include <memory>
#include <utility>

#include "citylife/attentions/AttentionService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/addressables/Addressables.h"
#include "platform/addressables/AssetReference.h"
#include "platform/assets/Asset.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "support/WholeGame.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace attentions_game_tests {

using fd::testing::WholeGame;

// The assembled game binds the attentions controller and its registry, ships the bubble template
// under the name the canvas gives, and hands out bubbles under the building attentions parent
// after the game is ready; clearing the map views clears them.
TEST(AttentionsGameTest, AReadyGameHandsOutBubblesUnderTheBuildingAttentionsParent) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();

    const std::shared_ptr<IBuildingAttentionsController> controller =
        game.Get<IBuildingAttentionsController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(game.Get<AttentionService>(), nullptr);

    // The shipped content serves the bubble template by its name.
    ASSERT_TRUE(game.Platform().Templates().Has(kBuildingStatesAttentionViewTemplate));
    LocalAddressableCache<assets::TemplateAsset> cache(game.Platform().Content());
    const addressables::AssetReference reference(kBuildingStatesAttentionViewTemplate);
    const std::shared_ptr<assets::TemplateAsset> bubbleTemplate = cache.LoadAsset(&reference);
    ASSERT_NE(bubbleTemplate, nullptr);
    EXPECT_NE(bubbleTemplate->Root().GetComponent<BuildingStatesAttentionView>(), nullptr);

    const std::shared_ptr<IWorldSpaceCanvas> canvas = game.Get<IWorldSpaceCanvas>();
    EXPECT_EQ(canvas->AttentionTemplateReference(), kBuildingStatesAttentionViewTemplate);
    BuildingStatesAttentionView* view = controller->AddAttentionView(1);
    ASSERT_NE(view, nullptr) << game.LogText();
    EXPECT_EQ(view->GetGameObject().Parent(), canvas->BuildingAttentionsParent());
    EXPECT_TRUE(view->IsRegistered());
    EXPECT_EQ(controller->AddAttentionView(1), view);

    game.Get<IGameManager>()->ClearMapsView();
    EXPECT_EQ(controller->GetAttentionView(1), nullptr) << "clearing the map views clears the bubbles";
}

// A bubble carries no time bar until one is asked for; the bar then made is the whole strip, woken
// and injected from the game's context with its buttons wired, and it goes when the bubble returns
// to its pool (a pool that served many objects holds no bars).
TEST(AttentionsGameTest, ABubblesTimeBarIsMadeWhenFirstAskedForAndStaysWithIt) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const std::shared_ptr<IBuildingAttentionsController> controller =
        game.Get<IBuildingAttentionsController>();
    ASSERT_NE(controller, nullptr);

    BuildingStatesAttentionView* view = controller->AddAttentionView(1);
    ASSERT_NE(view, nullptr) << game.LogText();
    EXPECT_EQ(view->FindTimeBar(), nullptr);
    EXPECT_EQ(view->GetGameObject().FindChild(BuildingStatesAttentionView::kTimeBarName), nullptr);

    ConstructionTimeBar& bar = view->TimeBar();
    EXPECT_EQ(&bar.GetGameObject(),
              view->GetGameObject().FindChild(BuildingStatesAttentionView::kTimeBarName));
    EXPECT_EQ(view->FindTimeBar(), &bar);
    EXPECT_EQ(&view->TimeBar(), &bar) << "asked again, the same bar";
    EXPECT_TRUE(bar.IsRegistered());
    EXPECT_NE(bar.jTimerService, nullptr) << "the bar is injected from the game's context";
    const ConstructionTimeBar::Parts& parts = bar.GetParts();
    ASSERT_NE(parts.imageProgress, nullptr);
    ASSERT_NE(parts.buttonTake, nullptr);
    ASSERT_NE(parts.buttonSkip, nullptr);
    ASSERT_NE(parts.buttonClear, nullptr);
    bar.SetTimeRatio(0.25f);
    EXPECT_NEAR(parts.imageProgress->FillAmount(), 0.25f, 1e-4f);

    controller->RemoveBuildingStatesAttentionView(1);
    game.RunFrames(2);
    EXPECT_FALSE(view->IsRetained()) << "the bubble waits in its pool";
    EXPECT_EQ(view->FindTimeBar(), nullptr) << "the bar went with the object it served";
}

}  // namespace attentions_game_tests
}  // namespace fd::test

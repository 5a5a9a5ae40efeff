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
#include "support/WholeGame.h"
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

}  // namespace attentions_game_tests
}  // namespace fd::test

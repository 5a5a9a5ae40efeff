#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "ui/framework/UIPieceManager.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/BalanceViewStateChangers.h"
#include "ui/panels/DwellingPanelView.h"
#include "ui/panels/HeaderUIPiece.h"
#include "ui/panels/RewardTimerUIPiece.h"

#include <gtest/gtest.h>

namespace fd::test::building_piece_panels_game_tests {

using fd::testing::WholeGame;

constexpr int kHouse = 105;

// The whole game on the sample city at GameReady, its panels opened as the map views open them.
class BuildingPiecePanelsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);
    }

    std::shared_ptr<IMapBuilding> Building(int mapId) const {
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        return town != nullptr
                   ? std::dynamic_pointer_cast<IMapBuilding>(town->GetMapObjectById(Id_IMapObject(mapId)))
                   : nullptr;
    }
    void Open(std::type_index key, const std::shared_ptr<IMapBuilding>& building) {
        game->Get<ShowWindowSignal>()->Dispatch(key, std::any(building));
        game->RunFrames(30);
    }
    template <typename T>
    std::string TextOf(const T& piece, std::string_view path) const {
        engine::GameObject* part = ui::FindDescendant(piece.GetGameObject(), path);
        auto* label = part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<missing>";
    }
    static bool Shown(const engine::Component& component, std::string_view path) {
        engine::GameObject* part = ui::FindDescendant(component.GetGameObject(), path);
        return part != nullptr && part->ActiveInHierarchy();
    }

    std::unique_ptr<WholeGame> game;
};

TEST_F(BuildingPiecePanelsGameTest, ThePiecesAreSpawnedOnceAndRestSwitchedOff) {
    auto* manager = game->Find<UIPieceManager>(true);
    ASSERT_NE(manager, nullptr);
    const auto pieces = manager->SpawnedPieces();
    ASSERT_EQ(pieces.size(), 3u) << game->LogText();
    for (const UIPiece<>* piece : pieces) {
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf()) << piece->GetGameObject().Name();
    }
}

// The dwelling panel over house 105 (level 1, level 2 for 250 coins, no conditions): the header
// shows the house, its level, the status of its next level and the price as "have/need"; the HUD
// previews the house's 5 inhabitants. Hiding the panel fades the header out.
TEST_F(BuildingPiecePanelsGameTest, TheDwellingPanelShowsTheHeaderAndPreviewsThePopulation) {
    const std::shared_ptr<IMapBuilding> house = Building(kHouse);
    ASSERT_NE(house, nullptr);
    Open(typeid(IDwellingPanelView), house);
    auto* panel =
        dynamic_cast<DwellingPanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(IDwellingPanelView)));
    ASSERT_NE(panel, nullptr) << game->LogText();
    auto* header = game->Find<HeaderUIPiece>(true);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kTitle), house->Name());
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kLevel), "1");
    EXPECT_TRUE(Shown(*header, HeaderUIPiece::kSubtitle));
    EXPECT_TRUE(Shown(*header, HeaderUIPiece::kRequiredProducts))
        << TextOf(*header, HeaderUIPiece::kSubtitle);
    const int coins = game->Get<IPlayerResources>()->SoftCurrency();
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kAmount), std::to_string(coins) + "/250");
    EXPECT_EQ(TextOf(*panel, DwellingPanelView::kPopulation), "5");

    auto* balance = game->Find<BalancePanelView>(true);
    ASSERT_NE(balance, nullptr);
    std::string population = "<none>";
    for (BalancePanelCounter* counter : balance->BalanceCounters()) {
        if (counter->ElementType() == BalancePanelElement::Population) {
            population = counter->Text();
        }
    }
    EXPECT_NE(population.find('5'), std::string::npos) << population;

    auto* timer = game->Find<RewardTimerUIPiece>(true);
    ASSERT_NE(timer, nullptr);
    panel->Hide();
    game->RunFrames(30);
    EXPECT_FALSE(header->GetGameObject().ActiveSelf()) << "faded after the panel hid";
    EXPECT_EQ(TextOf(*header, HeaderUIPiece::kTitle), "");
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
}

}  // namespace fd::test::building_piece_panels_game_tests

/*
 * Drives a product-paid upgrade of one building through a fully started game, from opening the
 * panel to the next level. SetUp starts the game, looks up the mill and connects two listeners
 * that record into hud and upgrades for the test to read. The test fills the wallet, opens the
 * panel by signal and dispatches ItemReceived with a card in place of a real drag. After each
 * dispatch it runs the game until Pushes() shows the request.
 */
#include <any>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/signals/Signal.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "trade/DraggableUpgradeItem.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelView.h"
#include "vocabulary/MapObjectId.h"

#include <gtest/gtest.h>

namespace fd::test::upgrade_with_products_game_tests {

using fd::testing::WholeGame;

// The sample mill 230 and its upgrade entries: two wheat, then one flour; the panel has four slots,
// two of them without an entry.
constexpr int kMill = 230;
constexpr int kWheat = 1;
constexpr int kFlour = 2;

class UpgradeWithProductsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the body uses game and
        // mill unchecked.
        ASSERT_TRUE(game->StartUntilReady());
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        mill = std::dynamic_pointer_cast<IMapBuilding>(town->GetMapObjectById(Id_IMapObject(kMill)));
        ASSERT_NE(mill, nullptr);
        // Connected once the game is ready, so nothing signalled during start-up is recorded.
        connections += game->Get<OnHudBottomPanelIsVisibleSignal>()->AddListener(
            [this](bool visible) { hud.push_back(visible); });
        connections += game->Get<SignalOnMapBuildingsUpgradeStarted>()->AddListener(
            [this](const std::shared_ptr<IMapBuilding>& next) { upgrades.push_back(next); });
    }

    // Gives null for a view that exists but is hidden, so the same call can wait for the panel to
    // open and to close.
    UpgradeWithProductsPanelView* Panel() const {
        auto* view = dynamic_cast<UpgradeWithProductsPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IUpgradeWithProductsPanelView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }
    // Rebuilt from the recorded requests at each call. An action other than upgrade_products is
    // listed by its name alone, so an unexpected one still changes the size.
    std::vector<std::string> Pushes() const {
        std::vector<std::string> sent;
        for (const auto& request : game->RequestsTo("PUT", "/v1/user/building/" + std::to_string(kMill))) {
            const std::string action = fd::testing::Parameter(request, "action");
            sent.push_back(action == "upgrade_products"
                               ? action + " " + fd::testing::Parameter(request, "product_id")
                               : action);
        }
        return sent;
    }

    // Members are destroyed in reverse order: connections goes first, before the vectors its
    // listeners write to, and the game goes last.
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<IMapBuilding> mill;
    std::vector<bool> hud;
    // The next levels whose upgrades started.
    std::vector<std::shared_ptr<IMapBuilding>> upgrades;
    signals::ConnectionGroup connections;
};

// Each entry's card dropped on the panel delivers it; the two slots without an entry count as done,
// so the delivery of the flour, the last entry, upgrades the mill and closes the panel, and the HUD
// comes back.
TEST_F(UpgradeWithProductsGameTest, TheLastDeliveryUpgradesTheMillAndClosesThePanel) {
    IPlayerResources& wallet = *game->Get<IPlayerResources>();
    // Read before the flour is added: from n the count goes to n + 1, and the last check expects n
    // again once one is delivered.
    const int flour = wallet.GetProductCount(Id<Product>(kFlour));
    wallet.AddProduct(Id<Product>(kWheat), 2, false);
    wallet.AddProduct(Id<Product>(kFlour), 1, false);
    game->Get<ShowWindowSignal>()->Dispatch(typeid(IUpgradeWithProductsPanelView), std::any(mill));
    ASSERT_TRUE(game->RunUntil([this] { return Panel() != nullptr; })) << game->LogText();
    UpgradeWithProductsPanelView* panel = Panel();
    const std::vector<DraggableUpgradeItem*> cards = panel->UpgradeItems();
    ASSERT_EQ(cards.size(), 4u);
    ASSERT_NE(cards[0]->CurrentProductForUnlock(), nullptr);
    ASSERT_NE(cards[1]->CurrentProductForUnlock(), nullptr);
    EXPECT_EQ(cards[2]->CurrentProductForUnlock(), nullptr) << "a slot without an entry";
    EXPECT_EQ(cards[3]->CurrentProductForUnlock(), nullptr);
    const int level = mill->Level();

    panel->ItemReceived.Dispatch(cards[0]);
    ASSERT_TRUE(game->RunUntil([this] { return Pushes().size() == 1; })) << game->LogText();
    EXPECT_NE(Panel(), nullptr) << "one entry left: the panel stays";
    // One of two entries is 50%; counting four slots with the two empty ones as done would give
    // 75%.
    EXPECT_EQ(panel->ProgressText(), "50%");
    EXPECT_EQ(mill->Level(), level);
    EXPECT_TRUE(upgrades.empty());

    panel->ItemReceived.Dispatch(cards[1]);
    // Waits for both, since a recorded request does not yet mean a closed panel.
    ASSERT_TRUE(game->RunUntil([this] { return Pushes().size() == 2 && Panel() == nullptr; }, 600))
        << ::testing::PrintToString(Pushes()) << (Panel() != nullptr ? " panel open" : " panel closed");
    EXPECT_EQ(Pushes(), (std::vector<std::string>{"upgrade_products 1", "upgrade_products 2"}));
    // Pushes() drops the status, so the requests are fetched again to see that each was answered
    // with 200.
    for (const auto& request : game->RequestsTo("PUT", "/v1/user/building/" + std::to_string(kMill))) {
        EXPECT_EQ(request.status, 200) << request.body;
    }
    ASSERT_EQ(upgrades.size(), 1u) << "the mill's upgrade started once";
    ASSERT_NE(upgrades[0], nullptr);
    EXPECT_EQ(upgrades[0]->ObjectTypeID(), mill->ObjectTypeID());
    EXPECT_EQ(upgrades[0]->Level(), level + 1);
    // Only the last value counts, and the empty() test guards back(), which is undefined on an
    // empty vector.
    EXPECT_TRUE(game->RunUntil([this] { return !hud.empty() && hud.back(); })) << "the HUD is back";
    EXPECT_EQ(wallet.GetProductCount(Id<Product>(kFlour)), flour) << "the flour delivered";
}

}  // namespace fd::test::upgrade_with_products_game_tests

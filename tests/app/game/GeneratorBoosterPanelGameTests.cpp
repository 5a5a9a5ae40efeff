/*
 * Plays a whole game against the local server and checks the generator booster panel from opening
 * to its requests. The fixture starts a new game for each test, waits until booster data has
 * arrived and then records what the HUD signal reports. Tests open the panel through the same
 * window signal each time, act on its cards or its tooltip, and compare three places: the panel's
 * texts, the player's stock and currency, and the requests sent. Stock and HUD records therefore
 * start afresh in every test, while within one test they carry over from one opening to the next.
 */
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiQueries.h"
#include "player/BoosterData.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "ui/panels/BoosterTooltipView.h"
#include "ui/panels/buildings/GeneratorBoosterPanelView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace generator_booster_panel_game_tests {

using fd::testing::WholeGame;

// The sample Town's generator house, whose character 7 has the coffee (unlocked) and the espresso
// (unlocked at a higher level).
constexpr long long kGeneratorHouse = 130;
// The booster's id, which a boost request carries as the text "1".
constexpr int kCoffee = 1;

// The tooltip's stock and buy button, found by their part names.
std::string TooltipAmount(BoosterTooltipView& tooltip) {
    // A missing part and a part without a label both give an empty text, so a comparison with "2"
    // fails with a readable message instead of a crash.
    engine::GameObject* part = ui::FindDescendant(tooltip.GetGameObject(), BoosterTooltipView::kAmount);
    const auto* label = part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

ui::Button* TooltipBuyButton(BoosterTooltipView& tooltip) {
    engine::GameObject* part = ui::FindDescendant(tooltip.GetGameObject(), BoosterTooltipView::kBuyButton);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

class GeneratorBoosterPanelGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        // Adds the Ui channel to the default ones; the log text is what a failed assertion prints.
        options.channels = options.channels | LoggingChannel::Ui;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        // The ready line alone does not promise a filled booster list, and a panel opened before
        // that would have no cards to test.
        ASSERT_TRUE(
            game->RunUntil([&] { return !game->Get<IGeneratorBoosterService>()->GetAllBoosters().empty(); }));
        // Connected only after the start, so visibility changes during start-up stay out of
        // hudShown and the first entry comes from the test's own actions.
        hud = game->Get<OnHudBottomPanelIsVisibleSignal>()->AddListener(
            [this](bool visible) { hudShown.push_back(visible); });
    }

    // Compares the ids of the models behind the Town's views; a view without a model is skipped,
    // and an unknown id gives null.
    MapObjectView* ViewOf(long long mapId) const {
        const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            if (model != nullptr && model->MapID().Value() == mapId) {
                return view;
            }
        }
        return nullptr;
    }
    // Asks for the window by its interface type and passes the house as a shared pointer to
    // IMapBuilding. std::any keeps that exact type, so passing the IMapObject pointer instead
    // would put a different type into it. Null comes back when the house has no view or no panel
    // is found after two frames.
    GeneratorBoosterPanelView* Open() {
        MapObjectView* house = ViewOf(kGeneratorHouse);
        if (house == nullptr) {
            return nullptr;
        }
        const auto model = std::dynamic_pointer_cast<IMapBuilding>(house->MapObjectModel());
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IGeneratorBoosterPanelView), std::any(model));
        game->RunFrames(2);
        return game->Find<GeneratorBoosterPanelView>();
    }
    bool PanelShown() const {
        return game->Get<IUIManager>()->IsViewVisible(typeid(IGeneratorBoosterPanelView));
    }
    // Counts exact path matches over the whole run of the game, whatever the method, so a count of
    // 1 also proves that nothing was sent earlier.
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : game->Requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order: the connection goes before the game whose signal it
    // listens to.
    std::unique_ptr<WholeGame> game;
    signals::ScopedConnection hud;
    std::vector<bool> hudShown;
};

// The panel shows the boosters of its character that the player's level unlocks, fills the tooltip
// with the selected one and hides the HUD's bottom panel until it closes.
TEST_F(GeneratorBoosterPanelGameTest, OnlyTheUnlockedBoostersOfTheCharacterShow) {
    GeneratorBoosterPanelView* view = Open();
    ASSERT_NE(view, nullptr) << game->LogText();
    ASSERT_TRUE(PanelShown());
    ASSERT_EQ(view->Drag().size(), 1u) << "the espresso needs a higher level";
    EXPECT_EQ(view->Drag()[0]->BoosterId(), kCoffee);
    EXPECT_EQ(view->Drag()[0]->CounterText(), "2");
    ASSERT_NE(view->Tooltip(), nullptr);
    EXPECT_EQ(view->Tooltip()->BoosterId(), kCoffee);
    EXPECT_EQ(TooltipAmount(*view->Tooltip()), "2");
    EXPECT_EQ(hudShown, std::vector<bool>{false});
    view->Hide();
    game->RunFrames(2);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(hudShown, (std::vector<bool>{false, true})) << "the HUD returns on close";
}

// A buy raises the stock on the card and in the tooltip at once, sends the purchase and charges the
// price after it.
TEST_F(GeneratorBoosterPanelGameTest, ABuyRaisesTheStockAtOnceAndChargesAfterTheRequest) {
    GeneratorBoosterPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Drag().size(), 1u);
    const auto resources = game->Get<IPlayerResources>();
    // Read before the click, as the price is checked as a difference.
    const int hardBefore = resources->HardCurrency();
    ui::Button* buy = TooltipBuyButton(*view->Tooltip());
    ASSERT_NE(buy, nullptr);
    buy->OnClick().Dispatch();
    // No frame runs between the click and these three checks, so they hold only if the click
    // itself moves the stock from 2 to 3 and takes the 5. Only the request is waited for.
    EXPECT_EQ(view->Drag()[0]->CounterText(), "3");
    EXPECT_EQ(TooltipAmount(*view->Tooltip()), "3");
    EXPECT_EQ(resources->HardCurrency(), hardBefore - 5) << "the coffee's price";
    ASSERT_TRUE(game->RunUntil([&] { return RequestsTo("/v1/user/booster/buy") == 1; })) << game->LogText();
}

// A booster released over a plain building closes the panel without applying; over the panel's own
// house it is applied to the house's character and the stock falls; closing mid-drag cancels the
// drag.
TEST_F(GeneratorBoosterPanelGameTest, OnlyADropOnTheOwnGeneratorAppliesTheBooster) {
    GeneratorBoosterPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Drag().size(), 1u);
    MapObjectView* plain = ViewOf(105);  // a house
    ASSERT_NE(plain, nullptr);
    view->DropOver(*view->Drag()[0], plain);
    // Gives a wrongly sent request some frames to show up before the zero is checked.
    game->RunFrames(5);
    EXPECT_FALSE(PanelShown()) << "a drop on a plain building closes the panel";
    EXPECT_EQ(RequestsTo("/v1/character/boost"), 0u) << "and applies nothing";

    view = Open();
    ASSERT_EQ(view->Drag().size(), 1u);
    // The card is read again after Hide, so the test relies on closing to leave the card object
    // alive.
    DraggableBoosterItem* card = view->Drag()[0];
    ui::PointerEventData data;
    card->OnBeginDrag(data);
    ASSERT_TRUE(card->IsDragged());
    view->Hide();
    game->RunFrames(2);
    EXPECT_FALSE(card->IsDragged()) << "closing mid-drag cancels the drag";
    EXPECT_EQ(RequestsTo("/v1/character/boost"), 0u);

    view = Open();
    ASSERT_EQ(view->Drag().size(), 1u);
    view->DropOver(*view->Drag()[0], ViewOf(kGeneratorHouse));
    EXPECT_FALSE(PanelShown());
    // Neither the plain drop nor the cancelled drag used any stock: 2 at the start, 1 after this
    // drop.
    EXPECT_EQ(game->Get<IGeneratorBoosterService>()->GetBoosterData(kCoffee)->Amount, 1)
        << "the stock falls at once";
    ASSERT_TRUE(game->RunUntil([&] { return RequestsTo("/v1/character/boost") == 1; })) << game->LogText();
    // The wait above ended at exactly one boost request, so the checks inside run for that one.
    for (const auto& request : game->Requests()) {
        if (request.path == "/v1/character/boost") {
            EXPECT_EQ(fd::testing::Parameter(request, "character_id"), "7");
            EXPECT_EQ(fd::testing::Parameter(request, "booster_id"), "1");
        }
    }
}

}  // namespace generator_booster_panel_game_tests
}  // namespace fd::test

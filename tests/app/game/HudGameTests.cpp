#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "city/map/editmode/EditorPanelView.h"
#include "city/map/editmode/LayoutEditorPanelView.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "core/clock/ITimerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "store/OffersValidationController.h"
#include "store/StoreSignals.h"
#include "store/purchases/IIapService.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HudBuildingsPanelView.h"
#include "ui/hud/panels/HudNotificationButton.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/hud/panels/HudView.h"
#include "ui/hud/panels/OffersTimerGlobalView.h"
#include "ui/panels/shop/BuildingsShopPanelMediator.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace hud_game_tests {

using fd::testing::WholeGame;

// What the HUD asks of the shop: its categories' new items and whether its data are rebuilt.
class ShopStandIn final : public IBuildingShopService {
public:
    bool BuildingShopUpdated() const override { return true; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    const BuildingItemData* GetAdornmentDataListById(int) const override { return nullptr; }
    MapObjectView* BuildingPanelViewTapped() const override { return nullptr; }
    void BuildingPanelViewTapped(MapObjectView*) override {}
    // Hands out the very map the test edits, so a change is there at the next call; nothing
    // announces it, and the test has to dispatch the signal.
    const std::map<BuildingsCategories, BuildingShopCategoryData>& GetShopDataByCategory() const override {
        return byCategory;
    }
    using IBuildingShopService::IsBuildingsUpdating;
    // Overriding one function hides the base's others of the same name; the using-declaration
    // above keeps them callable.
    bool IsBuildingsUpdating() const override { return updating; }

    std::map<BuildingsCategories, BuildingShopCategoryData> byCategory;
    bool updating = false;
};

// The whole game started to the end against the local server; the shop is a stand-in when asked.
class HudGameTest : public ::testing::Test {
protected:
    // A helper with an argument instead of SetUp, since the shop binding has to be chosen before
    // the game is constructed.
    void Start(bool standInShop) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui;
        if (standInShop) {
            options.rebind = [shop = shop](FarrowdaleGameContext& context) {
                context.GetInjectionBinder().Bind<IBuildingShopService>().ToValue(
                    std::static_pointer_cast<IBuildingShopService>(shop));
            };
        }
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        hud = dynamic_cast<HudView*>(game->Get<IUIManager>()->GetActiveView(typeid(HudView)));
        ASSERT_NE(hud, nullptr) << game->LogText();
        // Added after the start has run, so windows asked for during it are not in the list. The
        // connection is the last member and is therefore destroyed first, before the vector and
        // the game its listener depends on.
        windows = game->Get<ShowWindowSignal>()->AddListener(
            [this](std::type_index type, const std::any&) { shown.push_back(type); });
    }

    // Reads each element's own flag, not its parents': an element still counts when just the
    // holder above it is off. Names come in the order of HidingElements, so two results can be
    // compared directly.
    std::vector<std::string> ActiveElements() const {
        std::vector<std::string> names;
        for (const HudView::HudObject& object : hud->HidingElements()) {
            if (object.HudElement->ActiveSelf()) {
                names.push_back(object.HudElement->Name());
            }
        }
        return names;
    }

    std::shared_ptr<ShopStandIn> shop = std::make_shared<ShopStandIn>();
    std::unique_ptr<WholeGame> game;
    // Borrowed from the running scene and set once by Start; a reload does not refresh it.
    HudView* hud = nullptr;
    std::vector<std::type_index> shown;
    signals::ScopedConnection windows;
};

// The HUD's edit button opens the layout chooser; editing a layout covers the city with the
// editor, which hides the HUD, and closing the editor brings back exactly what was shown.
TEST_F(HudGameTest, AReadyGameShowsTheHudWhichHidesForTheEditorAndComesBackAfterIt) {
    Start(false);
    // The hierarchy check also needs every parent to be active, which the element's own flag would
    // not show.
    EXPECT_TRUE(hud->HidingUIHolder()->ActiveInHierarchy());
    const std::vector<std::string> shownElements = ActiveElements();
    EXPECT_FALSE(shownElements.empty());
    EXPECT_TRUE(hud->SettingsButton()->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(hud->BuildingShopButton()->GetGameObject().ActiveInHierarchy());
    engine::GameObject* pane = hud->HudBuildingsPanel()->FindInChildren(HudBuildingsPanelView::kPane);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->ActiveSelf()) << "the fold-out's pane is folded while the HUD is shown";
    EXPECT_TRUE(hud->HudBuildingsPanel()->ActiveInHierarchy()) << "and its button is there";

    const auto ui = game->Get<IUIManager>();
    ASSERT_TRUE(game->Press(hud->EditButton()->GetGameObject()));
    // Comparing the whole list also proves that no other window was asked for since Start.
    EXPECT_EQ(shown, std::vector<std::type_index>{typeid(LayoutEditorPanelView)});
    LayoutEditorPanelView* chooser = ui->GetActiveView<LayoutEditorPanelView>();
    ASSERT_NE(chooser, nullptr) << game->LogText();
    // The preview's text is filled in some time after the chooser opens. A missing text object
    // counts as not ready yet, so the wait simply goes on.
    ASSERT_TRUE(game->RunUntil([&] {
        engine::GameObject* preview = ui::FindDescendant(chooser->GetGameObject(), "Previews/Preview1/Text");
        return preview != nullptr && ui::ShownText(*preview) == "2";
    })) << game->LogText();
    ASSERT_TRUE(game->Press(chooser->GetGameObject(), "Previews/Preview1"));
    ASSERT_TRUE(game->Press(chooser->GetGameObject(), LayoutEditorPanelView::kEditButton));
    ASSERT_NE(ui->GetActiveView<EditorPanelView>(), nullptr) << game->LogText();
    // The holder and the single elements are switched separately, so both are checked.
    EXPECT_FALSE(hud->HidingUIHolder()->ActiveSelf());
    EXPECT_TRUE(ActiveElements().empty());
    // One hide is in force while the editor covers the HUD; the list must be empty again after
    // closing, or the HUD would still count as hidden.
    ASSERT_EQ(hud->ActiveHidingElements().size(), 1u);

    game->Get<HideWindowSignal>()->Dispatch(typeid(EditorPanelView));
    game->RunFrames(5);
    EXPECT_EQ(ui->GetActiveView<EditorPanelView>(), nullptr);
    EXPECT_TRUE(hud->HidingUIHolder()->ActiveSelf());
    EXPECT_EQ(ActiveElements(), shownElements);
    EXPECT_TRUE(hud->ActiveHidingElements().empty());
}

// The fold-out's badges follow the shop's catalogue from the start; its button unfolds the pane
// over a cleared HUD, and the city button folds it, brings the HUD back and opens the shop on the
// Town's categories.
TEST_F(HudGameTest, TheBuildingsFoldOutShowsItsBadgesAndOpensTheTownShop) {
    Start(false);
    auto* panel = game->Find<HudBuildingsPanelView>();
    ASSERT_NE(panel, nullptr);
    // Works out the expected badge from the catalogue itself: 1 as soon as one available item
    // turns up in the sector, else 0. It is a flag and not a count, so three available Town items
    // still give 1.
    const auto available = [&](BusinessSectorsTypes sector) {
        for (const BuildingSectorData& data :
             game->Get<IBuildingShopService>()->CurrentBuildingSectorData()) {
            for (const BuildingCategoryData& category : data.CategoryData) {
                for (const BuildingSubCategoryData& sub : category.SubCategoryData) {
                    for (const auto& item : sub.BuildingItemsData) {
                        if (data.SectorType == sector && item->IsAvailable) {
                            return 1;
                        }
                    }
                }
            }
        }
        return 0;
    };
    // Makes sure at least one badge is expected to be lit; with zeros everywhere the loop below
    // would also pass for badges that were never set.
    ASSERT_EQ(available(BusinessSectorsTypes::Town), 1) << "the sample city sells Town buildings";
    for (const BusinessSectorsTypes sector :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm, BusinessSectorsTypes::HeavyIndustry}) {
        ASSERT_NE(panel->Badge(sector), nullptr);
        EXPECT_EQ(panel->Badge(sector)->Value(), available(sector)) << static_cast<int>(sector);
    }
    // The panels that open at the start have opened, and the HUD has applied its groups.
    game->RunFrames(120);
    const std::vector<std::string> before = ActiveElements();

    ASSERT_TRUE(game->Press(panel->BuildingsPanelButton()->GetGameObject()));
    EXPECT_TRUE(panel->IsOpen());
    // The pane is itself one of the hiding elements, so unfolding it leaves its name as the single
    // entry.
    EXPECT_EQ(ActiveElements(), std::vector<std::string>{std::string(HudBuildingsPanelView::kPane)});
    // The panel locks clicks for a while after it is pressed, so the city button has to wait for
    // the lock to end.
    ASSERT_TRUE(game->RunUntil([&] { return !panel->IsClickLock(); }, 200));
    // Drops whatever was recorded since Start, including panels that opened by themselves, so the
    // next comparison sees just the city button's request.
    shown.clear();
    ASSERT_TRUE(game->Press(panel->CityBuildingsButton()->GetGameObject()));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(shown, std::vector<std::type_index>{typeid(IBuildingsShopPanelView)});
    // The request is recorded with the press, but the view may become visible later; the mediator
    // is looked up after that.
    ASSERT_TRUE(game->RunUntil([&] {
        return game->Get<IUIManager>()->IsViewVisible(typeid(IBuildingsShopPanelView));
    })) << game->LogText();
    auto* shopMediator = game->Find<BuildingsShopPanelMediator>();
    ASSERT_NE(shopMediator, nullptr);
    EXPECT_EQ(shopMediator->CurrentSector(), BusinessSectorsTypes::Town);
    EXPECT_FALSE(hud->HidingUIHolder()->ActiveSelf()) << "the shop covers the HUD";

    game->Get<HideWindowSignal>()->Dispatch(typeid(IBuildingsShopPanelView));
    game->RunFrames(5);
    EXPECT_EQ(ActiveElements(), before) << "the HUD is back as it was, the pane folded";
    EXPECT_TRUE(hud->ActiveHidingElements().empty());
}

// The offers button follows the store's special offers of the local server on the game's clock.
TEST_F(HudGameTest, TheOffersButtonKeepsTheRunningOfferFlagOfTheServersOffers) {
    Start(false);
    auto* mediator = game->Find<OfferTimerGlobalMediator>(true);
    ASSERT_NE(mediator, nullptr) << "mapped to the HUD's offers button";
    // The offers come from the server and the pointer is null until they arrive; the loop below
    // dereferences it.
    ASSERT_TRUE(game->RunUntil([&] { return game->Get<IIapService>()->InAppShopOffers() != nullptr; }))
        << game->LogText();
    // Dispatched once the offers are there, so the flag is judged on the same offers the loop goes
    // through.
    game->Get<SignalOffersUpdated>()->Dispatch();
    const std::int64_t now = game->Get<ITimerManager>()->CurrentTime();
    bool running = false;
    for (const auto& offer : *game->Get<IIapService>()->InAppShopOffers()) {
        // An offer counts from kDelay before its start, and a finish time of 0 means no end. Both
        // bounds are strict: with FinishTime 200 it still runs at 199 but no longer at 200.
        running = running || (offer->StartTime < now + OfferTimerGlobalMediator::kDelay &&
                              (offer->FinishTime == 0 || now < offer->FinishTime));
    }
    EXPECT_EQ(game->Get<OffersValidationController>()->HasValidOffers, running);
    // A level-up must clear the flag and the countdown whatever the offers said a moment ago, so
    // the expected values do not depend on running.
    game->Get<UserLevelUpSignal>()->Dispatch();
    EXPECT_FALSE(game->Get<OffersValidationController>()->HasValidOffers);
    EXPECT_EQ(mediator->CountdownFinish(), 0);
}

TEST_F(HudGameTest, TheHudAnswersTheShopsNewItemsAndItsShopButtonWaitsForTheShopsData) {
    Start(true);
    ASSERT_NE(hud->NewItemMarker(), nullptr);
    // The map starts empty and indexing adds the category, so Crops alone decides whether the
    // marker shows.
    shop->byCategory[BuildingsCategories::Crops].HasNewItems = true;
    game->Get<SignalEnableNewItemOnHudShopButton>()->Dispatch();
    EXPECT_TRUE(hud->NewItemMarker()->ActiveSelf());
    shop->byCategory[BuildingsCategories::Crops].HasNewItems = false;
    game->Get<SignalEnableNewItemOnHudShopButton>()->Dispatch();
    EXPECT_FALSE(hud->NewItemMarker()->ActiveSelf());

    // A press during the rebuild must ask for no window. The second press then leaves exactly one
    // entry, which shows that the first was dropped and not kept for later.
    shop->updating = true;
    ASSERT_TRUE(game->Press(hud->BuildingShopButton()->GetGameObject()));
    EXPECT_TRUE(shown.empty()) << "the shop's data are being rebuilt";
    shop->updating = false;
    ASSERT_TRUE(game->Press(hud->BuildingShopButton()->GetGameObject()));
    EXPECT_EQ(shown, std::vector<std::type_index>{typeid(IBuildingsShopPanelView)});
}

// A reload makes a new game scene; its start shows the new scene's HUD once.
TEST_F(HudGameTest, AReloadedGameShowsItsNewHud) {
    Start(false);
    ASSERT_TRUE(game->Reload()) << game->LogText();
    // The log spans both starts: one line from Start and one from the reload make 2, and a HUD
    // shown twice in either would make 3.
    EXPECT_EQ(game->LogCount("Panel HudView Show"), 2u) << "once per start";
    // The fixture's hud was found in the scene before the reload, so the new view is looked up
    // afresh.
    auto* reloaded = dynamic_cast<HudView*>(game->Get<IUIManager>()->GetActiveView(typeid(HudView)));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->HidingUIHolder()->ActiveInHierarchy());
    EXPECT_TRUE(reloaded->IsRegistered());
}

}  // namespace hud_game_tests
}  // namespace fd::test

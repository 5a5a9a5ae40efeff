#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "citylife/BubbleView.h"
#include "citylife/IBubbleService.h"
#include "citylife/bubbles/BubbleService.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IMarketplacePanelViews.h"
#include "core/clock/IClockEnvironment.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "trade/marketplace/MarketplaceService.h"
#include "ui/hud/panels/MarketplaceOffersTimerGlobalView.h"
#include "ui/panels/marketplace/MarketPlaceBubbleView.h"
#include "ui/panels/marketplace/MarketplacePanelView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace marketplace_panel_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;

// Building icons: one template per building id and level.
class BuildingIcons final : public IIconProvider {
public:
    bool HasRewardsContainer() const override { return true; }
    const engine::GameObject* GetRewardView(const IAwardAction& /*award*/) const override { return nullptr; }
    const engine::GameObject* GetBuildingView(int buildingId, int level) const override {
        auto& icon = m_icons[{buildingId, level}];
        if (icon == nullptr) {
            icon = std::make_unique<engine::GameObject>("Icon" + std::to_string(buildingId));
            icon->AddComponent<ui::RectTransform>();
        }
        return icon.get();
    }

private:
    mutable std::map<std::pair<int, int>, std::unique_ptr<engine::GameObject>> m_icons;
};

// The whole game against the local server's "marketplace.json" (category 1: the free house 1, limit
// 2, used once; the statue offer 2, two statues 21 for 40 coins, limit 3; the locked bench 3; a
// nested category), driven through the HUD's marketplace button and the panel's buttons.
class MarketplacePanelGameTest : public ::testing::Test {
public:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
            context.GetInjectionBinder().Bind<IIconProvider>().ToValue(icons);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->StartUntilReady());
        service = game->Get<MarketplaceService>();
        game->RunFrames(5);
    }

    MarketplaceOffersTimerGlobalView* HudButton() const {
        return game->Find<MarketplaceOffersTimerGlobalView>();
    }
    MarketplacePanelView* Panel() const {
        auto* view = dynamic_cast<MarketplacePanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IMarketplacePanelView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }
    MarketPlaceBubbleView* Bubble() const {
        return dynamic_cast<MarketPlaceBubbleView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IMarketPlaceBubbleView)));
    }
    MarketPlaceItemView* Card(int offer) const {
        for (const auto& [item, card] : Panel()->ViewByItems) {
            if (item->Id() == offer) {
                return card;
            }
        }
        return nullptr;
    }
    std::string Shown(MarketPlaceItemView& card, std::string_view path) const {
        engine::GameObject* object = ui::FindDescendant(card.GetGameObject(), path);
        return object != nullptr && object->ActiveInHierarchy() ? ui::ShownText(*object)
                                                                : std::string("(hidden)");
    }
    ::testing::AssertionResult OpenFromHud() {
        if (HudButton() == nullptr || !game->Press(HudButton()->GetGameObject())) {
            return ::testing::AssertionFailure() << "the HUD button was not pressed";
        }
        if (!game->RunUntil([&] { return Panel() != nullptr; }, 600)) {
            return ::testing::AssertionFailure() << "no panel";
        }
        game->RunFrames(30);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Buy(int offer, std::size_t giftsAfter) {
        MarketPlaceItemView* card = Card(offer);
        if (card == nullptr || !game->Press(card->GetGameObject(), MarketPlaceItemView::kButtonBuy)) {
            return ::testing::AssertionFailure() << "the buy button of offer " << offer << " was not pressed";
        }
        if (!game->RunUntil([&] { return Gifts().size() >= giftsAfter; }, 3000)) {
            return ::testing::AssertionFailure() << "no bubble was asked for the gifts of offer " << offer;
        }
        // The game takes the server's bubble in a later frame.
        game->RunFrames(5);
        return ::testing::AssertionSuccess();
    }
    // The gifts the game put into new bubbles, one list per bubble, as the server took them.
    std::vector<std::vector<BubbleBuildingData>> Gifts() const {
        std::vector<std::vector<BubbleBuildingData>> gifts;
        for (const auto& request : game->RequestsTo("POST", "/v1/user/droplet/add-item")) {
            if (request.status != 200) {
                continue;
            }
            std::vector<BubbleBuildingData>& bubble = gifts.emplace_back();
            for (const auto& [key, value] : request.parameters) {
                if (key != "buildings") {
                    continue;
                }
                const nlohmann::json list = nlohmann::json::parse(value, nullptr, false);
                for (const nlohmann::json& gift : list.is_array() ? list : nlohmann::json::array()) {
                    bubble.push_back({gift.value("building_id", -1), gift.value("level", -1),
                                      static_cast<BusinessSectorsTypes>(gift.value("bss_id", 1))});
                }
            }
        }
        return gifts;
    }
    // The views of the bubbles the server made for those gifts (its new ids count up from 1000),
    // once the spawner has shown them.
    std::vector<BubbleView*> Views() const {
        std::vector<BubbleView*> views;
        const auto& bubbleService = *game->Get<BubbleService>();
        for (int index = 0; index < static_cast<int>(Gifts().size()); ++index) {
            if (BubbleView* view = bubbleService.GetBubbleView(kFirstAddedBubble + index)) {
                views.push_back(view);
            }
        }
        return views;
    }
    static constexpr int kFirstAddedBubble = 1000;

    std::shared_ptr<BuildingIcons> icons = std::make_shared<BuildingIcons>();
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<MarketplaceService> service;
};

// The HUD button counts down to the refresh and shows the dot; its tap opens the panel on the first
// category with free offers, whose cards show amount, count left and the free or paid look.
TEST_F(MarketplacePanelGameTest, TheHudButtonOpensTheFirstCategoryWithFreeOffers) {
    ASSERT_NE(HudButton(), nullptr);
    EXPECT_TRUE(HudButton()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(HudButton()->TimerText().substr(0, 3), "59m") << HudButton()->TimerText();
    ASSERT_NE(HudButton()->Notification(), nullptr);
    EXPECT_TRUE(HudButton()->Notification()->ActiveSelf()) << "the free house waits";

    ASSERT_TRUE(OpenFromHud()) << game->LogText();
    MarketplacePanelView* panel = Panel();
    EXPECT_TRUE(panel->IsSelectedTab(1));
    EXPECT_EQ(panel->CategoryItems.size(), 1u) << "the category of locked offers has no tab";
    ASSERT_EQ(panel->ViewByItems.size(), 2u);
    MarketPlaceItemView* house = Card(1);
    MarketPlaceItemView* statue = Card(2);
    ASSERT_NE(house, nullptr);
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(Shown(*house, MarketPlaceItemView::kLeft), "1");
    EXPECT_EQ(Shown(*statue, MarketPlaceItemView::kLeft), "3");
    EXPECT_EQ(Shown(*statue, MarketPlaceItemView::kAmount), "2");
    EXPECT_EQ(Shown(*statue, MarketPlaceItemView::kCost), "40");
    EXPECT_EQ(Shown(*house, MarketPlaceItemView::kCost), "(hidden)") << "a free offer shows the free look";
    EXPECT_TRUE(
        ui::FindDescendant(house->GetGameObject(), MarketPlaceItemView::kFreePrice)->ActiveInHierarchy());
    EXPECT_EQ(
        ui::ShownText(*ui::FindDescendant(panel->GetGameObject(), MarketplacePanelView::kTextCostSkipTimer)),
        "5");
    EXPECT_EQ(
        ui::ShownText(*ui::FindDescendant(panel->GetGameObject(), MarketplacePanelView::kTimerCountText))
            .substr(0, 3),
        "59m");
}

// The bubble is shown once the start has finished, before anything is bought, empty and waiting
// to collect.
TEST_F(MarketplacePanelGameTest, TheBubbleIsShownAtTheEndOfTheStart) {
    MarketPlaceBubbleView* bubble = Bubble();
    ASSERT_NE(bubble, nullptr) << game->LogText();
    EXPECT_TRUE(bubble->SpawnedItems().empty());
    EXPECT_FALSE(game->Logged("[Marketplace] No bubble view to show"));
}

// Taking the free house (used once of two) leaves none: the card shows 0, its buy button takes no
// input, the HUD's dot goes; the server counts the second use. A press that still reaches the card
// sends nothing more.
TEST_F(MarketplacePanelGameTest, TakingTheFreeHouseLeavesNoneAndNoDot) {
    ASSERT_TRUE(OpenFromHud()) << game->LogText();
    const int coins = game->Get<IPlayerResources>()->SoftCurrency();
    ASSERT_TRUE(Buy(1, 1)) << game->LogText();
    game->RunFrames(5);
    MarketPlaceItemView* house = Card(1);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(Shown(*house, MarketPlaceItemView::kLeft), "0");
    EXPECT_FALSE(house->ProductActive());
    EXPECT_FALSE(house->ButtonBuy()->Interactable());
    EXPECT_FALSE(HudButton()->Notification()->ActiveSelf());
    EXPECT_EQ(game->Server().MarketplaceUsedCount(1), 2);
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coins) << "free";
    ASSERT_EQ(Gifts().size(), 1u);

    game->Press(house->GetGameObject(), MarketPlaceItemView::kButtonBuy);
    game->RunFrames(30);
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/marketplace/buy").size(), 1u);
}

// The statue offer charges its 40 coins, posts only the offer's id and gives one gift of its two
// statues; two buys of one building show one icon in the bubble, and both gift bubbles stay hidden
// until the panel closes, when the bubble pops and releases them.
TEST_F(MarketplacePanelGameTest, BuyingTheStatueChargesAndTheBubbleHoldsTheGiftsTillThePanelCloses) {
    auto resources = game->Get<IPlayerResources>();
    resources->AddSoftCurrency(100);
    ASSERT_TRUE(OpenFromHud()) << game->LogText();
    const int coins = resources->SoftCurrency();
    ASSERT_TRUE(Buy(2, 1)) << game->LogText();
    EXPECT_EQ(resources->SoftCurrency(), coins - 40);
    const auto posts = game->RequestsTo("POST", "/v1/user/marketplace/buy");
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].parameters.size(), 1u);
    EXPECT_EQ(posts[0].parameters[0].first, "market_item_id");
    EXPECT_EQ(posts[0].parameters[0].second, "2");
    ASSERT_EQ(Gifts()[0].size(), 2u);
    EXPECT_EQ(Gifts()[0][0].Id, 21);
    EXPECT_EQ(Gifts()[0][0].Level, 1);
    EXPECT_EQ(Shown(*Card(2), MarketPlaceItemView::kLeft), "2");

    ASSERT_TRUE(Buy(2, 2)) << game->LogText();
    EXPECT_EQ(resources->SoftCurrency(), coins - 80);
    MarketPlaceBubbleView* bubble = Bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->Active());
    EXPECT_EQ(bubble->SpawnedItems().size(), 1u) << "one icon per building";
    ASSERT_TRUE(game->RunUntil([&] { return Views().size() == 2; }, 600)) << game->LogText();
    for (BubbleView* view : Views()) {
        EXPECT_FALSE(view->IsVisible()) << "held while the panel is open";
    }

    ASSERT_TRUE(game->Press(Panel()->GetGameObject(), MarketplacePanelView::kCloseButton));
    ASSERT_TRUE(game->RunUntil([&] { return Panel() == nullptr; }, 600));
    game->RunFrames(5);
    for (BubbleView* view : Views()) {
        EXPECT_TRUE(view->IsVisible()) << "released by the pop";
    }
    EXPECT_FALSE(bubble->Active());
    EXPECT_TRUE(bubble->SpawnedItems().empty());
    EXPECT_TRUE(game->Logged("[Marketplace] The bubble pops: 2 gift bubbles released"));
}

// While the bubble collects the statue, a gift bubble of another building stays visible; only the
// statue's is held.
TEST_F(MarketplacePanelGameTest, WhileCollectingOtherGiftsStayVisible) {
    game->Get<IPlayerResources>()->AddSoftCurrency(100);
    ASSERT_TRUE(OpenFromHud()) << game->LogText();
    ASSERT_TRUE(Buy(2, 1)) << game->LogText();
    game->Get<IBubbleService>()->CreateOrUpdateBubble({BubbleBuildingData{7, 2, BusinessSectorsTypes::Town}},
                                                      {}, true, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return Views().size() == 2; }, 600)) << game->LogText();
    EXPECT_FALSE(Views()[0]->IsVisible());
    EXPECT_TRUE(Views()[1]->IsVisible());
}

// Without the coins the statue is not bought: the not-enough popup, no request, no use counted.
TEST_F(MarketplacePanelGameTest, WithoutTheCoinsNothingIsBought) {
    auto resources = game->Get<IPlayerResources>();
    ASSERT_TRUE(OpenFromHud()) << game->LogText();
    WorthData all(WorthType::Soft, 0, resources->SoftCurrency());
    resources->RemoveCurrencyOrProduct(&all);
    ASSERT_EQ(resources->SoftCurrency(), 0);
    ASSERT_TRUE(game->Press(Card(2)->GetGameObject(), MarketPlaceItemView::kButtonBuy));
    game->RunFrames(60);
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/marketplace/buy").empty());
    EXPECT_EQ(service->GetItemsCountLeft(2), 3);
    EXPECT_TRUE(Gifts().empty());
}

// The skip charges its 5 hard currency, leaves the panel unclickable until the reload, which asks
// for both catalogues again and makes it clickable with the use counts cleared.
TEST_F(MarketplacePanelGameTest, TheSkipChargesAndTheReloadMakesThePanelClickableAgain) {
    auto resources = game->Get<IPlayerResources>();
    resources->AddHardCurrency(10);
    ASSERT_TRUE(OpenFromHud()) << game->LogText();
    const int gems = resources->HardCurrency();
    int initialized = 0;
    const signals::ScopedConnection listening =
        service->OnMarketplaceInitialized().AddListener([&] { ++initialized; });
    ASSERT_TRUE(game->Press(Panel()->GetGameObject(), MarketplacePanelView::kBtnSkipTimer));
    EXPECT_EQ(resources->HardCurrency(), gems - 5);
    EXPECT_FALSE(Panel()->Clickable());
    ASSERT_TRUE(game->RunUntil([&] { return initialized == 1; }, 3000)) << game->LogText();
    EXPECT_TRUE(Panel()->Clickable());
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/marketplace/skip").size(), 1u);
    EXPECT_EQ(game->RequestsTo("GET", "/v1/game/marketplace").size(), 2u);
    EXPECT_EQ(game->RequestsTo("GET", "/v1/user/marketplace").size(), 2u);
    EXPECT_EQ(Shown(*Card(1), MarketPlaceItemView::kLeft), "2") << "the refresh cleared the uses";
}

// The refresh timer's end leaves the open panel unclickable; the catalogue loaded again makes it
// take input, and the HUD button counts down the new period.
TEST_F(MarketplacePanelGameTest, TheTimersEndReloadsAndThePanelTakesInputAgain) {
    ASSERT_TRUE(OpenFromHud()) << game->LogText();
    int initialized = 0;
    bool unclickable = false;
    const signals::ScopedConnection listening =
        service->OnMarketplaceInitialized().AddListener([&] { ++initialized; });
    for (int second = 0; second < 3605 && initialized == 0; ++second) {
        game->Server().SetServerTime(kServerTime +
                                     static_cast<std::int64_t>(game->Engine().Time().unscaledTime) + 1);
        game->Tick(1.0f);
        unclickable = unclickable || !Panel()->Clickable();
    }
    ASSERT_TRUE(game->RunUntil([&] { return initialized == 1; }, 3000)) << game->LogText();
    EXPECT_TRUE(unclickable) << "the panel took no input between the end and the reload";
    EXPECT_TRUE(Panel()->Clickable());
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/marketplace/skip").empty());
    game->RunFrames(90);
    EXPECT_EQ(HudButton()->TimerText().substr(0, 3), "59m") << HudButton()->TimerText();
}

}  // namespace marketplace_panel_game_tests
}  // namespace fd::test

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "citylife/BubbleView.h"
#include "citylife/bubbles/BubbleService.h"
#include "citylife/bubbles/BubbleSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/IBubblePanelView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/clock/IClockEnvironment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "player/IPlayerResources.h"
#include "server/CityLifeEndpoints.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"
#include "ui/panels/bubbles/BubblePanelView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace bubbles_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1'800'000'000;
constexpr const char* kUseItem = "/v1/user/droplet/use-item";
constexpr const char* kAddItem = "/v1/user/droplet/add-item";

// The whole game against the local server's sample bubbles: 1 three statues (a Gift), 2 a statue
// of level 2 and a bench (a mixed Gift), 3 a statue for sale with "live_time" 3725.
class BubblesGameTest : public ::testing::Test {
protected:
    void Start() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Map;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(clock);
        };
        game = std::make_unique<WholeGame>(std::move(options));
        clock = std::make_shared<fd::testing::FrameClock>(game->Engine(), static_cast<double>(kServerTime));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->StartUntilReady());
        ASSERT_TRUE(game->RunUntil([this] { return Service().LiveCount() == 3; }, 600))
            << "the player's three bubbles never came\n"
            << game->LogText();
        game->RunFrames(2);
    }
    BubbleService& Service() const { return *game->Get<BubbleService>(); }
    BubbleView* Bubble(int id) const { return Service().GetBubbleView(id); }
    std::vector<localserver::RecordedRequest> Sent(const std::string& method, const std::string& path) const {
        return game->RequestsTo(method, path);
    }
    static std::string Param(const localserver::RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.parameters) {
            if (key == name) {
                return value;
            }
        }
        return "(missing)";
    }
    // Runs whole seconds of the game and the server's clock together.
    void RunSeconds(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            game->Server().SetServerTime(kServerTime +
                                         static_cast<std::int64_t>(game->Engine().Time().unscaledTime) + 1);
            game->Tick(0.5f);
            game->Tick(0.5f);
        }
    }

    BubblePanelView* Panel() const {
        return dynamic_cast<BubblePanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IBubblePanelView)));
    }
    // "hh:mm:ss" in seconds.
    static int Seconds(const std::string& text) {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        if (std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) {
            return -1;
        }
        return hours * 3600 + minutes * 60 + seconds;
    }
    // The time left of a bubble's lifetime as the panel shows it.
    static int Seconds(const BubbleView* bubble) {
        return bubble != nullptr && bubble->LifeTimeLeft()
                   ? Seconds(BubblePanelView::FormatTimeCounter(*bubble->LifeTimeLeft()))
                   : -1;
    }

    std::shared_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
};

// The catalogue at the service's start, the player's bubbles once the start-up has finished, each
// at its own place within 4 units of the spawner on its plane, in the server's order, apart.
TEST_F(BubblesGameTest, ThePlayersBubblesComeAfterTheStartUpAroundTheOrigin) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<std::string> order;
    for (const localserver::RecordedRequest& request : game->Requests()) {
        if (request.path == "/v1/game/droplet" || request.path == "/v1/user/droplet") {
            order.push_back(request.path);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/v1/game/droplet", "/v1/user/droplet"}));
    EXPECT_EQ(Service().Catalogue().size(), 2u);
    for (const int id : {1, 2, 3}) {
        BubbleView* view = Bubble(id);
        ASSERT_NE(view, nullptr) << id;
        const engine::Vector3 at = view->GetTransform().LocalPosition();
        EXPECT_LE(std::abs(at.x), 4.0f) << id;
        EXPECT_LE(std::abs(at.z), 4.0f) << id;
        EXPECT_NEAR(at.y, 0.0f, 1e-4f) << id;
        EXPECT_TRUE(view->IsVisible()) << id;
    }
    // Spread, none covers another.
    for (const auto& [first, second] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}}) {
        const engine::Vector3 a = Bubble(first)->GetTransform().Position();
        const engine::Vector3 b = Bubble(second)->GetTransform().Position();
        EXPECT_GE(std::hypot(a.x - b.x, a.z - b.z), 1.5f) << first << " and " << second;
    }
    EXPECT_EQ(Bubble(3)->Data().BubbleState, BubbleState::Buy);
    EXPECT_EQ(Bubble(3)->Data().BubblePrice.SoftPrice, BubbleService::kBubbleSoftPrice);
    EXPECT_EQ(Bubble(3)->Data().BubblePrice.PriceType, PriceType::Soft);
}

// The search for a bubble holding a building type finds the first live bubble with such a gift.
TEST_F(BubblesGameTest, ABubbleHoldingABuildingTypeIsFound) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct {
        int buildingId;
        int bubbleId;  // 0: none
    } cases[] = {{21, 1}, {26, 2}, {99, 0}};
    for (const auto& entry : cases) {
        BubbleView* found = nullptr;
        int answers = 0;
        Service().ExistsBubbleWithItemAsync(entry.buildingId, [&](BubbleView* view) {
            found = view;
            ++answers;
        });
        EXPECT_EQ(answers, 1) << entry.buildingId;
        EXPECT_EQ(found, entry.bubbleId != 0 ? Bubble(entry.bubbleId) : nullptr) << entry.buildingId;
    }
}

// A bubble of three statues shows the statue and "3"; each tap places one, which flies out of the
// bubble for 0.7 s and gets its placing reward once it lands; the third leaves the bubble empty,
// and it explodes while that statue flies.
TEST_F(BubblesGameTest, EachTapOfTheStatueBubblePlacesOneStatue) {
    ASSERT_NO_FATAL_FAILURE(Start());
    BubbleView* bubble = Bubble(1);
    EXPECT_EQ(bubble->CounterText(), "3");
    EXPECT_TRUE(bubble->ContentShown());
    EXPECT_FALSE(Bubble(2)->ContentShown()) << "a mixed bubble shows no picture";
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        bubble->Tap();
        ASSERT_TRUE(game->WaitForRequests("POST", kUseItem, static_cast<std::size_t>(tap)))
            << game->LogText();
        const localserver::RecordedRequest used = Sent("POST", kUseItem).back();
        EXPECT_EQ(Param(used, "building_id"), "21");
        EXPECT_EQ(Param(used, "level"), "1");
        EXPECT_EQ(Param(used, "bss_id"), "1");
        EXPECT_EQ(Param(used, "droplet_id"), "1");
        EXPECT_EQ(Param(used, "with_xp"), "True");
        const int x = std::stoi(Param(used, "x"));
        const int y = std::stoi(Param(used, "y"));
        const std::shared_ptr<IMapObject> statue =
            game->Get<IGameManager>()
                ->GetMap(BusinessSectorsTypes::Town)
                ->GetMapObject(Vector2F(static_cast<float>(x), static_cast<float>(y)));
        ASSERT_NE(statue, nullptr);
        if (tap < 3) {
            EXPECT_EQ(bubble->CounterText(), std::to_string(3 - tap));
            EXPECT_EQ(Bubble(1), bubble);
        } else {
            EXPECT_EQ(Bubble(1), nullptr) << "the empty bubble is off the list";
        }
        game->RunFrames(2);
    }
    ASSERT_TRUE(game->RunUntil([&] { return !bubble->GetGameObject().ActiveSelf(); }, 120))
        << "the empty bubble never went back to its pool";
}

// The placing reward of a flown statue comes once it lands, 0.7 s after the tap, not before.
TEST_F(BubblesGameTest, AFlownStatueLandsAfterSevenTenthsOfASecond) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Bubble(1)->Tap();
    ASSERT_TRUE(game->WaitForRequests("POST", kUseItem, 1));
    const localserver::RecordedRequest used = Sent("POST", kUseItem).back();
    const std::shared_ptr<IMapObject> statue =
        game->Get<IGameManager>()
            ->GetMap(BusinessSectorsTypes::Town)
            ->GetMapObject(Vector2F(std::stof(Param(used, "x")), std::stof(Param(used, "y"))));
    ASSERT_NE(statue, nullptr);
    // WaitForRequests ran frames: the landing is timed from the tap, so look at it frame by frame.
    double landed = -1.0;
    const double start = game->Engine().Time().time;
    ASSERT_TRUE(game->RunUntil(
        [&] {
            if (!statue->IsLanding()) {
                landed = game->Engine().Time().time;
                return true;
            }
            return false;
        },
        300));
    EXPECT_LE(landed - start, 0.71) << "the statue landed late";
    EXPECT_GT(statue->MapID().Value(), 0) << "the answer's map id replaced the temporary one";
}

// A mixed bubble opens the bubble panel; each claim there places one gift, its first first, and the
// panel closes with the last.
TEST_F(BubblesGameTest, AMixedBubblesPanelPlacesOneGiftPerClaim) {
    ASSERT_NO_FATAL_FAILURE(Start());
    BubbleView* mixed = Bubble(2);
    mixed->Tap();
    game->RunFrames(2);
    BubblePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the panel did not open";
    EXPECT_TRUE(Sent("POST", kUseItem).empty()) << "the tap itself placed a gift";
    EXPECT_FALSE(panel->Buy()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->TimeCounterGroup()->ActiveSelf()) << "a gift has no countdown";
    ASSERT_TRUE(game->Press(panel->GetGameObject(), BubblePanelView::kClaimButton));
    ASSERT_TRUE(game->WaitForRequests("POST", kUseItem, 1));
    EXPECT_EQ(Param(Sent("POST", kUseItem).back(), "building_id"), "21");
    EXPECT_EQ(Param(Sent("POST", kUseItem).back(), "level"), "2");
    ASSERT_EQ(mixed->GiftBuildings().size(), 1u);
    EXPECT_EQ(mixed->GiftBuildings().front().Id, 26);
    EXPECT_TRUE(mixed->ContentShown()) << "one bench left: one building type";
    ASSERT_EQ(Panel(), panel) << "closed with a gift left";
    ASSERT_TRUE(game->Press(panel->GetGameObject(), BubblePanelView::kClaimButton));
    ASSERT_TRUE(game->WaitForRequests("POST", kUseItem, 2));
    EXPECT_EQ(Param(Sent("POST", kUseItem).back(), "building_id"), "26");
    EXPECT_EQ(Bubble(2), nullptr);
    game->RunFrames(30);
    EXPECT_EQ(Panel(), nullptr) << "still open with no gift left";
}

// A tap on the bubble for sale places nothing: it opens the panel with the soft price 100 and the
// bubble's time left, counted down each server second. Closed and opened again later, the panel
// goes on from the bubble's own time left.
TEST_F(BubblesGameTest, TheBubbleForSaleShowsItsPriceAndItsTimeLeft) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Bubble(3)->Tap();
    game->RunFrames(2);
    BubblePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Sent("POST", kUseItem).empty());
    EXPECT_TRUE(panel->Buy()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->Claim()->GetGameObject().ActiveSelf()) << "a bubble for sale is not claimed free";
    EXPECT_EQ(panel->BuyIconPriceText()->Text(), "100");
    EXPECT_TRUE(panel->BuyIconImage()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel->TimeCounterGroup()->ActiveSelf());
    const int shown = Seconds(panel->TimeCounterText());
    EXPECT_EQ(shown, Seconds(Bubble(3))) << panel->TimeCounterText();
    EXPECT_GT(shown, 3600) << panel->TimeCounterText();
    EXPECT_LE(shown, 3725) << panel->TimeCounterText();
    RunSeconds(3);
    EXPECT_EQ(Seconds(panel->TimeCounterText()), Seconds(Bubble(3)));
    ASSERT_TRUE(game->Press(panel->GetGameObject(), BubblePanelView::kCloseButton));
    game->RunFrames(30);
    ASSERT_EQ(Panel(), nullptr);
    RunSeconds(20);
    Bubble(3)->Tap();
    game->RunFrames(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Seconds(Panel()->TimeCounterText()), Seconds(Bubble(3)));
    EXPECT_LE(Seconds(Panel()->TimeCounterText()), shown - 23) << "started again from the full time";
}

// The countdown of a bubble for sale shows its last second, then the panel closes with the bubble.
TEST_F(BubblesGameTest, ThePanelClosesWhenTheBubblesTimeRunsOut) {
    ASSERT_NO_FATAL_FAILURE(Start());
    BubbleData sale;
    sale.BubbleID = 601;
    sale.ArtID = "bubble_sale";
    sale.BubbleState = BubbleState::Buy;
    sale.LiveTime = 4;
    sale.GiftBuildings = {{21, 1, BusinessSectorsTypes::Town}};
    Service().AddBubble(sale, std::nullopt, true);
    game->RunFrames(2);
    ASSERT_NE(Bubble(601), nullptr);
    Bubble(601)->Tap();
    game->RunFrames(1);
    ASSERT_NE(Panel(), nullptr);
    std::vector<std::string> shown{Panel()->TimeCounterText()};
    for (int second = 0; second < 6 && Panel() != nullptr; ++second) {
        RunSeconds(1);
        if (Panel() != nullptr && Panel()->TimeCounterText() != shown.back()) {
            shown.push_back(Panel()->TimeCounterText());
        }
    }
    game->RunFrames(30);
    EXPECT_EQ(Panel(), nullptr) << "open after the bubble's time";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "00:00:01");
    EXPECT_EQ(Bubble(601), nullptr);
}

// Buying pays 100 coins once, however often the button is clicked, makes the bubble a gift and
// places it: one use-item, and the panel closes. Short of coins nothing is paid or placed and the
// bubble stays for sale; opened again, the panel offers the purchase again.
TEST_F(BubblesGameTest, BuyingTheBubblePaysOnceAndPlacesItsGift) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto resources = game->Get<IPlayerResources>();
    const int coins = resources->SoftCurrency();
    WorthData all(WorthType::Soft, 0, coins);
    ASSERT_TRUE(resources->RemoveCurrencyOrProduct(&all));
    Bubble(3)->Tap();
    game->RunFrames(2);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_TRUE(game->Press(Panel()->GetGameObject(), BubblePanelView::kBuyButton));
    game->RunFrames(60);
    EXPECT_TRUE(Sent("POST", kUseItem).empty());
    ASSERT_NE(Bubble(3), nullptr);
    EXPECT_EQ(Bubble(3)->Data().BubbleState, BubbleState::Buy);
    EXPECT_FALSE(game->Get<IPopupManager>()->HasNoActivePopup()) << "no shortage popup";
    EXPECT_EQ(Panel(), nullptr);
    game->Get<IPopupManager>()->ForceCloseAllActivePopups();
    game->RunFrames(10);

    resources->AddSoftCurrency(coins);
    Bubble(3)->Tap();
    game->RunFrames(2);
    BubblePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ui::Button* buy = panel->Buy();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->GetGameObject().ActiveInHierarchy());
    // Two clicks before the panel has gone.
    buy->OnClick().Dispatch();
    buy->OnClick().Dispatch();
    ASSERT_TRUE(game->WaitForRequests("POST", kUseItem, 1)) << game->LogText();
    game->RunFrames(60);
    EXPECT_EQ(resources->SoftCurrency(), coins - BubbleService::kBubbleSoftPrice);
    EXPECT_EQ(Sent("POST", kUseItem).size(), 1u);
    EXPECT_EQ(Param(Sent("POST", kUseItem).back(), "droplet_id"), "3");
    EXPECT_EQ(Bubble(3), nullptr);
    EXPECT_EQ(Panel(), nullptr);
}

// A new bubble's gifts go out written as the server reads them; its answer adds the bubble, and
// an answer without gifts adds nothing.
TEST_F(BubblesGameTest, AddingGiftsSendsThemAndAddsTheAnsweredBubble) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(CityLifeEndpoints::BubbleGiftsText({{120, 1, BusinessSectorsTypes::Town}}),
              R"([{ "building_id": 120, "level": 1, "bss_id": 1}])");
    EXPECT_EQ(
        CityLifeEndpoints::BubbleGiftsText(
            {{21, 1, BusinessSectorsTypes::Town}, {26, 2, BusinessSectorsTypes::Farm}}),
        R"([{ "building_id": 21, "level": 1, "bss_id": 1},{ "building_id": 26, "level": 2, "bss_id": 5}])");
    int answered = 0;
    Service().CreateOrUpdateBubble({{21, 1, BusinessSectorsTypes::Town}},
                                   std::optional<Vector3F>(Vector3F(1, 0, 1)), true,
                                   [&](const BubbleData&) { ++answered; });
    ASSERT_TRUE(game->RunUntil([&] { return Service().LiveCount() == 4; }, 300)) << game->LogText();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Param(Sent("POST", kAddItem).back(), "buildings"),
              R"([{ "building_id": 21, "level": 1, "bss_id": 1}])");
    // The service drops an answer without gifts: nothing is added and nothing called.
    BubbleData empty;
    empty.BubbleID = 77;
    Service().AddBubble(empty, std::nullopt, true);
    EXPECT_EQ(Service().GetBubbleView(77), nullptr);
    EXPECT_TRUE(game->Logged("BubbleData 77 -> GifBuildings empty."));
    // A look the shipped configs lack: that bubble is left out, named; the others stay.
    BubbleData unknown;
    unknown.BubbleID = 78;
    unknown.ArtID = "bubble_missing";
    unknown.GiftBuildings = {{21, 1, BusinessSectorsTypes::Town}};
    Service().AddBubble(unknown, std::nullopt, true);
    game->RunFrames(2);
    EXPECT_EQ(Service().GetBubbleView(78), nullptr);
    EXPECT_TRUE(game->Logged("[BubbleSpawner] No bubble config for the art id 'bubble_missing'"))
        << game->LogText();
    EXPECT_EQ(Service().LiveCount(), 4u);
}

// Invisible bubbles are claimed whole, one after the other: every gift is placed at once.
TEST_F(BubblesGameTest, InvisibleBubblesAreClaimedWholeOneAfterAnother) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::vector<BubbleBuildingData> statues(3, {21, 1, BusinessSectorsTypes::Town});
    for (int bubble = 0; bubble < 3; ++bubble) {
        Service().CreateOrUpdateBubble(statues, std::nullopt, false, nullptr);
    }
    ASSERT_TRUE(game->WaitForRequests("POST", kUseItem, 9)) << game->LogText();
    game->RunFrames(30);
    EXPECT_FALSE(Service().IsClaimingReward());
    EXPECT_EQ(Service().LiveCount(), 3u) << "only the player's own bubbles are left";
    std::vector<std::string> droplets;
    for (const localserver::RecordedRequest& used : Sent("POST", kUseItem)) {
        droplets.push_back(Param(used, "droplet_id"));
    }
    EXPECT_EQ(droplets, (std::vector<std::string>{"1000", "1000", "1000", "1001", "1001", "1001", "1002",
                                                  "1002", "1002"}));
}

// A whole claim with room for two of three statues leaves a visible bubble holding the third.
TEST_F(BubblesGameTest, AWholeClaimWithRoomForTwoLeavesAVisibleBubbleOfOne) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto placement = game->Get<IMapObjectPlacementService>();
    // Everything but room for two 2 x 2 statues is reserved.
    std::vector<engine::Vector2Int> free;
    for (int x = 0; x + 1 < 40 && free.size() < 2; x += 2) {
        for (int y = 0; y + 1 < 40 && free.size() < 2; y += 2) {
            const SearchData search = placement->GetSearchData(BusinessSectorsTypes::Town, {2, 2});
            if (placement->IsConstructable({x, y}, false, search) &&
                placement->IsNotLocked({x, y}, {2, 2}, BusinessSectorsTypes::Town)) {
                free.push_back({x, y});
            }
        }
    }
    ASSERT_EQ(free.size(), 2u);
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            const bool inFree = std::any_of(free.begin(), free.end(), [&](const engine::Vector2Int& cell) {
                return x >= cell.x && x < cell.x + 2 && y >= cell.y && y < cell.y + 2;
            });
            if (!inFree) {
                placement->LockLocation({x, y}, {1, 1}, BusinessSectorsTypes::Town);
            }
        }
    }
    Service().CreateOrUpdateBubble(std::vector<BubbleBuildingData>(3, {21, 1, BusinessSectorsTypes::Town}),
                                   std::nullopt, false, nullptr);
    ASSERT_TRUE(game->WaitForRequests("POST", kUseItem, 2)) << game->LogText();
    game->RunFrames(10);
    BubbleView* left = Service().GetBubbleView(1000);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GiftBuildings().size(), 1u);
    EXPECT_TRUE(left->IsVisible());
    EXPECT_EQ(left->CounterText(), "1");
    EXPECT_EQ(Sent("POST", kUseItem).size(), 2u);
}

// A bubble for sale goes back to its pool when its time runs out, unless a refresh made it a Gift;
// it leaves the service's list too, so a reused view answers for no old id.
TEST_F(BubblesGameTest, ABubbleForSaleRunsOutUnlessRefreshed) {
    ASSERT_NO_FATAL_FAILURE(Start());
    BubbleData sale;
    sale.BubbleID = 501;
    sale.ArtID = "bubble_sale";
    sale.BubbleState = BubbleState::Buy;
    sale.LiveTime = 10;
    sale.GiftBuildings = {{21, 1, BusinessSectorsTypes::Town}};
    BubbleData kept = sale;
    kept.BubbleID = 502;
    Service().AddBubble(sale, std::nullopt, true);
    Service().AddBubble(kept, std::nullopt, true);
    BubbleView* running = Service().GetBubbleView(501);
    ASSERT_NE(running, nullptr);
    Service().UpdateBubble(kept);
    RunSeconds(9);
    EXPECT_EQ(Service().GetBubbleView(501), running) << "out before its time";
    RunSeconds(3);
    EXPECT_EQ(Service().GetBubbleView(501), nullptr) << "still listed after its time";
    EXPECT_FALSE(running->GetGameObject().ActiveSelf()) << "not back in its pool";
    ASSERT_NE(Service().GetBubbleView(502), nullptr);
    EXPECT_EQ(Service().GetBubbleView(502)->Data().BubbleState, BubbleState::Gift);
}

// Build mode hides every bubble (body and collider); leaving it shows them again.
TEST_F(BubblesGameTest, BuildModeHidesTheBubbles) {
    ASSERT_NO_FATAL_FAILURE(Start());
    MapObjectView* house = game->Get<IGameManager>()->FindMapObjectViewOnMapByType(
        BusinessSectorsTypes::Town, MapObjectintTypes::DwellingHouse);
    ASSERT_NE(house, nullptr);
    game->Get<IConstructionController>()->ActivateBuildingMode(*house);
    game->RunFrames(5);
    EXPECT_FALSE(Bubble(1)->IsVisible());
    EXPECT_FALSE(Service().VisibleBubbles());
    game->Get<IConstructionController>()->SwitchOffBuildingMode();
    game->RunFrames(5);
    EXPECT_TRUE(Bubble(1)->IsVisible());
}

}  // namespace bubbles_game_tests
}  // namespace fd::test

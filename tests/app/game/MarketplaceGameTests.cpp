/*
 * Runs the marketplace service inside a whole game against a local server and checks its requests,
 * signals and counts. The fixture starts a new game for each test, puts the game clock on frames
 * and the server clock on a fixed second, and hands the running service to the test. Most tests
 * then buy, refresh, earn currency or let time pass, run frames until the requests or signals have
 * arrived, and compare the service's answers with what the server received. One test starts again
 * with a changed server, and the last gives the service its catalogues directly, so its numbers
 * don't depend on the server's file.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "citylife/BubbleView.h"
#include "citylife/IBubbleService.h"
#include "citylife/bubbles/BubbleService.h"
#include "contracts/server/IMarketplaceCommunicator.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimer.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "trade/marketplace/MarketplaceService.h"
#include "ui/hud/panels/HudPanelModel.h"
#include "ui/hud/panels/MarketplaceOffersTimerGlobalView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace marketplace_game_tests {

using fd::testing::WholeGame;

// Where the server's clock stands at each start. Catalogue end times made in the tests are offsets
// from it, such as kServerTime + 600.
constexpr std::int64_t kServerTime = 1700000000;

// The whole game against the local server's "marketplace.json": category 1 with the free house 1
// (limit 2, used once), the statue offer 2 (two statues 21 of level 1 for 40 coins, limit 3), the
// bench offer 3 behind two conditions (1000 coins, 100 gems) and a nested category 10 with offer
// 11; category 2 with only the locked offer 21. The game clock on the frames, the server's with it.
class MarketplaceGameTest : public ::testing::Test {
public:
    void SetUp() override { Start(nullptr); }

    // Builds the game in a fixed order: game, clock on its engine, server state, start, service. A
    // test may call it again to replace the game SetUp made. A failed assertion returns from this
    // function only; when it fails during SetUp, the test body doesn't run.
    void Start(const std::function<void(localserver::LocalServer&)>& prepare) {
        // The old game goes first, while the clock its binder was given still exists; the clock is
        // replaced only further down.
        game.reset();
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Purchases | LoggingChannel::Ui;
        // The lambda reads the clock when it is called, not here. On the first start the clock is
        // still null until the game has been constructed, because it needs that game's engine, so
        // the rebinding must not run before then.
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        // Changes to the server belong before StartUntilReady, since the start itself requests the
        // catalogue and the use counts.
        if (prepare) {
            prepare(game->Server());
        }
        ASSERT_TRUE(game->StartUntilReady());
        service = game->Get<MarketplaceService>();
        ASSERT_NE(service, nullptr);
    }

    void RunSeconds(int seconds) { game->RunServerSeconds(kServerTime, seconds); }

    ::testing::AssertionResult WaitForRequests(const char* method, const char* path, std::size_t count) {
        return game->WaitForRequests(method, path, count);
    }

    // Searches the service's index, which also holds the locked and nested offers that GetItems
    // leaves out. Gives null for an unknown id. Each call searches again, so after a reload it
    // doesn't hand back an offer kept from the earlier load.
    std::shared_ptr<IMarketplaceItem> Offer(int id) const {
        const auto found = service->ItemsById().find(id);
        return found != service->ItemsById().end() ? found->second : nullptr;
    }

    // Keeps order and duplicates, so comparing with a list of ids checks the sequence as well as
    // the members.
    static std::vector<int> IdsOf(const IMarketplaceService::Items& items) {
        std::vector<int> ids;
        for (const auto& item : items) {
            ids.push_back(item->Id());
        }
        return ids;
    }

    // Declared before the game because members are destroyed in reverse: the service pointer goes
    // first, then the game, and the clock bound into it last.
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<MarketplaceService> service;
};

TEST_F(MarketplaceGameTest, TheStartLoadsTheCatalogueAndTheUseCountsAndListsOnlyShownTopLevelOffers) {
    EXPECT_EQ(game->RequestsTo("GET", "/v1/game/marketplace").size(), 1u);
    EXPECT_EQ(game->RequestsTo("GET", "/v1/user/marketplace").size(), 1u);
    ASSERT_TRUE(service->Valid());
    ASSERT_NE(service->Timer(), nullptr);
    // The period is an hour; the tolerance leaves room for time that passes during the start.
    EXPECT_NEAR(service->Timer()->TimeLeft(), 3600.0f, 30.0f);

    const auto items = service->GetItems();
    ASSERT_EQ(items.size(), 1u) << "the category of locked offers has no tab";
    EXPECT_EQ(items[0].first->Id(), 1);
    EXPECT_EQ(IdsOf(items[0].second), (std::vector<int>{1, 2})) << "locked and nested offers are not listed";
    ASSERT_NE(Offer(11), nullptr) << "nested offers are indexed";
    EXPECT_TRUE(Offer(3)->IsLocked());
    EXPECT_TRUE(Offer(21)->IsLocked());

    // Count left is limit minus uses: offer 1 gives 2 - 1 = 1, and the unused offer 2 gives 3 - 0
    // = 3.
    EXPECT_EQ(service->GetItemsCountLeft(1), 1);
    EXPECT_EQ(service->GetItemsCountLeft(2), 3);
    EXPECT_LE(service->GetItemsCountLeft(11), 0) << "a nested offer is never counted as left";
    const auto free = service->GetFreeItems();
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(IdsOf(free[0].second), (std::vector<int>{1}));
    EXPECT_TRUE(game->Logged("[Marketplace] Item with id: 3 is not discovered. Skipping..."));
}

TEST_F(MarketplaceGameTest, BuyingCountsTheUseFirstPostsOnlyTheOfferAndGivesOneGiftOfAllItsBuildings) {
    int bought = 0;
    // Declared after the counter its lambda captures by reference, so it is destroyed before that
    // counter.
    const signals::ScopedConnection listening =
        service->OnMarketplaceItemBought().AddListener([&](const std::shared_ptr<IMarketplaceItem>& item) {
            EXPECT_EQ(item->Id(), 2);
            ++bought;
        });
    bool called = false;
    service->BuyMarketplaceItem(Offer(2), [&] { called = true; });
    // No frame has run since the call, so the drop from 3 to 2 comes from the service itself.
    EXPECT_EQ(service->GetItemsCountLeft(2), 2) << "the use is counted before the server answers";

    // The wait also guards the next line: front() needs at least one recorded request.
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/marketplace/buy", 1));
    const auto request = game->RequestsTo("POST", "/v1/user/marketplace/buy").front();
    ASSERT_EQ(request.parameters.size(), 1u);
    EXPECT_EQ(request.parameters.front().first, "market_item_id");
    EXPECT_EQ(request.parameters.front().second, "2");
    ASSERT_TRUE(game->RunUntil([&] { return bought == 1; }, 3000));
    EXPECT_TRUE(called);
    // The two statues go to the gift bubbles: sent to the server, whose answer adds their bubble.
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/droplet/add-item", 1));
    const auto added = game->RequestsTo("POST", "/v1/user/droplet/add-item");
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(added.front().parameters.size(), 1u);
    // Compared as exact text, so field order and spacing count. The offer's amount of two becomes
    // two equal entries in a single field, not two requests.
    EXPECT_EQ(
        added.front().parameters.front().second,
        R"([{ "building_id": 21, "level": 1, "bss_id": 1},{ "building_id": 21, "level": 1, "bss_id": 1}])");
    const auto bubbles = game->Get<BubbleService>();
    // The total includes bubbles that were live before the purchase; the one add-item request
    // accounts for a single new bubble, which is then picked out by its id.
    ASSERT_TRUE(game->RunUntil([&] { return bubbles->LiveCount() == 4; }, 600))
        << "the statues' bubble never came";
    // The server numbers new bubbles from 1000.
    const BubbleView* statues = bubbles->GetBubbleView(1000);
    ASSERT_NE(statues, nullptr);
    ASSERT_EQ(statues->GiftBuildings().size(), 2u);
    for (const BubbleBuildingData& building : statues->GiftBuildings()) {
        EXPECT_EQ(building.Id, 21);
        EXPECT_EQ(building.Level, 1);
        EXPECT_EQ(building.Sector, BusinessSectorsTypes::Town);
    }
    // The server's own count, which must agree with the service: one use of three leaves the 2
    // seen above.
    EXPECT_EQ(game->Server().MarketplaceUsedCount(2), 1);
}

TEST_F(MarketplaceGameTest, AnOfferOfTwoConditionsUnlocksOnlyAfterTheSecondWithOneSignal) {
    // A list instead of a flag, so a repeated signal would show as {3, 3}.
    std::vector<int> unlocked;
    const signals::ScopedConnection listening = service->OnMarketplaceItemUnlocked().AddListener(
        [&](const std::shared_ptr<IMarketplaceItem>& item) { unlocked.push_back(item->Id()); });
    auto resources = game->Get<IPlayerResources>();
    resources->AddSoftCurrency(1000);
    game->RunFrames(2);
    EXPECT_TRUE(Offer(3)->IsLocked()) << "one of two conditions met";
    EXPECT_TRUE(unlocked.empty());

    resources->AddHardCurrency(100);
    game->RunFrames(2);
    EXPECT_FALSE(Offer(3)->IsLocked());
    EXPECT_EQ(unlocked, (std::vector<int>{3}));
    EXPECT_EQ(IdsOf(service->GetItems()[0].second), (std::vector<int>{1, 2, 3}));
    // Adds the required amount a second time; a trigger still listening would add another 3 to the
    // list.
    resources->AddHardCurrency(100);
    game->RunFrames(2);
    EXPECT_EQ(unlocked.size(), 1u) << "a fired trigger is not heard again";
}

TEST_F(MarketplaceGameTest, TheSkipPostsWithoutFieldsAndLoadsAgainAndTheTimersEndLoadsAlone) {
    // Uses up offer 1 (2 - 2 = 0 left), so the 2 expected after the refresh shows that both the
    // server's earlier use and this one were cleared.
    service->BuyMarketplaceItem(Offer(1), nullptr);
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/marketplace/buy", 1));
    // Listening begins after the start's own load, so the skip's reload counts as 1 and the
    // timer's as 2.
    int initialized = 0;
    const signals::ScopedConnection listening =
        service->OnMarketplaceInitialized().AddListener([&] { ++initialized; });
    bool refreshed = false;
    service->RefreshMarketplace([&](bool done) { refreshed = done; });
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/marketplace/skip", 1));
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/marketplace/skip").front().parameters.empty());
    ASSERT_TRUE(game->RunUntil([&] { return refreshed; }, 3000));
    EXPECT_EQ(initialized, 1);
    // Request totals run from the start of the game: one from the start and one from the skip.
    EXPECT_EQ(game->RequestsTo("GET", "/v1/game/marketplace").size(), 2u);
    EXPECT_EQ(game->RequestsTo("GET", "/v1/user/marketplace").size(), 2u);
    EXPECT_EQ(service->GetItemsCountLeft(1), 2) << "the refresh cleared the use counts";

    // The catalogue's period ends: it is loaded again, without a skip.
    RunSeconds(3605);
    // Just over the hour has passed, so the second signal comes from the timer. The skip total
    // staying at 1 below tells this reload from a requested one.
    ASSERT_TRUE(game->RunUntil([&] { return initialized == 2; }, 3000));
    EXPECT_EQ(game->RequestsTo("GET", "/v1/game/marketplace").size(), 3u);
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/marketplace/skip").size(), 1u);
    // A large remainder shows that the timer was set for a new period and not left at its end.
    EXPECT_GT(service->Timer()->TimeLeft(), 3000.0f);
}

TEST_F(MarketplaceGameTest, AReloadDropsTheTriggersOfTheEarlierLoad) {
    service->RefreshMarketplace(nullptr);
    // The first such request belongs to the start, so the reload's is the second. The frames after
    // it give the answer time to be applied before currency is added.
    ASSERT_TRUE(WaitForRequests("GET", "/v1/user/marketplace", 2));
    game->RunFrames(5);
    std::vector<int> unlocked;
    const signals::ScopedConnection listening = service->OnMarketplaceItemUnlocked().AddListener(
        [&](const std::shared_ptr<IMarketplaceItem>& item) { unlocked.push_back(item->Id()); });
    auto resources = game->Get<IPlayerResources>();
    resources->AddSoftCurrency(1000);
    resources->AddHardCurrency(100);
    game->RunFrames(2);
    // Offer 3 is in both loads; triggers surviving from the first would report it again, giving
    // {3, 3}.
    EXPECT_EQ(unlocked, (std::vector<int>{3})) << "only the new load's two triggers act";
}

TEST_F(MarketplaceGameTest, ANullCatalogueLeavesTheMarketplaceUnusable) {
    // Replaces the game SetUp already started, because the catalogue must be changed before the
    // start asks for it.
    Start([](localserver::LocalServer& server) { server.SetMarketplaceCatalogue("null"); });
    EXPECT_TRUE(game->Logged("Marketplace is not configuring. Skipping..."));
    EXPECT_FALSE(service->Valid());
    EXPECT_EQ(service->MarketplaceData(), nullptr);
    // The use counts are not requested when there is no catalogue to apply them to.
    EXPECT_EQ(game->RequestsTo("GET", "/v1/user/marketplace").size(), 0u);
    EXPECT_FALSE(game->Get<HudPanelModel>()->Marketplace.IsActive) << "the HUD's marketplace part is off";
    auto* button = game->Find<MarketplaceOffersTimerGlobalView>(true);
    // The button must exist and merely be inactive; a missing view fails here instead of passing
    // as hidden.
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetGameObject().ActiveInHierarchy()) << "no HUD button";
}

// The queries over a catalogue the test gives the game's service: one offer per row.
TEST_F(MarketplaceGameTest, TheCountsLeftAndTheFreeOffersFollowLimitsUsesAndPrices) {
    struct Row {
        const char* name;
        int limit;
        int used;  // -1: no use entry
        std::vector<WorthData> price;
        int left;
        bool free;
    };
    // Left is limit minus uses, with a missing entry counting as no uses: 3 - 3 = 0, 3 - 0 = 3, 2
    // - 1 = 1. A limit of 0 leaves 0. To be free an offer needs an empty price list and something
    // left, so a listed price of 0 coins is still a price.
    const std::vector<Row> rows = {
        {"limit 3 used 3", 3, 3, {}, 0, false},
        {"limit 3 never used", 3, -1, {}, 3, true},
        {"no limit", 0, -1, {}, 0, false},
        {"a price of 0 coins", 2, 1, {WorthData(WorthType::Soft, 0, 0)}, 1, false},
        {"a price", 2, 0, {WorthData(WorthType::Soft, 0, 40)}, 2, false},
    };
    std::vector<std::shared_ptr<IBaseMarketplaceItem>> offers;
    std::vector<std::shared_ptr<IMarketplaceUserData>> uses;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        MarketplaceItem::Fields fields;
        // Ids follow the row index, 100 to 104, and the checking loop below rebuilds them the same
        // way.
        fields.id = 100 + static_cast<int>(index);
        fields.buildingId = 21;
        fields.buildingLevel = 1;
        fields.amount = 1;
        fields.limit = rows[index].limit;
        fields.price = rows[index].price;
        offers.push_back(std::make_shared<MarketplaceItem>(fields));
        // A row with -1 adds no entry at all, which is a different input from an entry with 0
        // uses.
        if (rows[index].used >= 0) {
            uses.push_back(std::make_shared<MarketplaceUserData>(fields.id, rows[index].used));
        }
    }
    auto category = std::make_shared<MarketplaceCategory>(7, "ROWS", offers);
    // Replaces the loaded catalogue without a request. Its end lies 600 seconds past the server's
    // start time, so the period is still open while the rows are checked.
    service->SetData(
        std::make_shared<MarketplaceData>(kServerTime + 600, std::vector<WorthData>{},
                                          std::vector<std::shared_ptr<IMarketplaceCategory>>{category}),
        uses);
    const std::vector<int> free = IdsOf(service->GetFreeItemsInCategory(*category));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const int id = 100 + static_cast<int>(index);
        EXPECT_EQ(service->GetItemsCountLeft(id), rows[index].left) << rows[index].name;
        // Searched by id because the free list holds only the offers that qualify, so its
        // positions don't match the rows.
        EXPECT_EQ(std::find(free.begin(), free.end(), id) != free.end(), rows[index].free)
            << rows[index].name;
    }

    // Every offer locked: a catalogue is loaded, yet nothing is shown.
    MarketplaceItem::Fields locked;
    locked.id = 200;
    // A single unmet condition is enough to keep the offer locked.
    locked.conditions.emplace_back(
        1, static_cast<ConditionTypes>(68), ConditionSource{},
        std::vector<SerializebleKeyValuePair>{{"value_1", "568"}, {"value_2", "100000000"}});
    service->SetData(
        std::make_shared<MarketplaceData>(
            kServerTime + 600, std::vector<WorthData>{},
            std::vector<std::shared_ptr<IMarketplaceCategory>>{
                std::make_shared<MarketplaceCategory>(8, "LOCKED",
                                                      std::vector<std::shared_ptr<IBaseMarketplaceItem>>{
                                                          std::make_shared<MarketplaceItem>(locked)})}),
        {});
    // Data is present here, unlike after a null catalogue, yet Valid is false in both cases: it
    // also needs something to show.
    EXPECT_NE(service->MarketplaceData(), nullptr);
    EXPECT_TRUE(service->GetItems().empty());
    EXPECT_FALSE(service->Valid());
}

}  // namespace marketplace_game_tests
}  // namespace fd::test

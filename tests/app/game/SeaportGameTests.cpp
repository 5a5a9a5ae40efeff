#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/mapobjects/OrderSignals.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/OrderDeskRecords.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/ISeaportOrdersPanelView.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/utilities/UiUtilities.h"
#include "localserver/LocalServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/RequestParameter.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "trade/seaport/SeaportService.h"
#include "trade/seaport/SeaportShipsView.h"
#include "trade/seaport/ShipViews.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/panels/items/OrderItem.h"
#include "ui/panels/items/ShipRewardItem.h"
#include "ui/panels/orderdesk/OrderView.h"
#include "ui/panels/seaport/SeaportOrdersPanelMediator.h"
#include "ui/panels/seaport/SeaportOrdersPanelView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "vocabulary/AttentionsTypes.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace seaport_game_tests {

using fd::testing::Parameter;
using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;
// The seaport's captain, whom the game scene stands on the Town.
constexpr int kCaptain = 4;

std::vector<int> IndexesOf(const ShipData& ship) {
    std::vector<int> indexes;
    for (const auto& order : ship.Orders) {
        indexes.push_back(order->Index);
    }
    return indexes;
}

// Prices every skip at 0, as the tutorial's free skips do.
class FreeSkips final : public ISkipTimerHelper {
public:
    std::shared_ptr<WorthData> GetWorthDataForTime(int /*seconds*/) const override { return Free(); }
    std::shared_ptr<WorthData> GetWorthDataForTime(float /*seconds*/) const override { return Free(); }

private:
    static std::shared_ptr<WorthData> Free() {
        auto price = std::make_shared<WorthData>();
        price->Type = WorthType::Hard;
        return price;
    }
};

// The whole game against the local server's sample seaport ("ship.json"): ship 1 with last order
// index 3, ship 2 behind two condition groups of level conditions; the game clock on the frames,
// the server's clock with it.
class SeaportGameTest : public ::testing::Test {
public:
    void SetUp() override { Start(false); }

    void Start(bool freeSkips) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Quests;
        options.rebind = [this, freeSkips](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
            if (freeSkips) {
                context.GetInjectionBinder().Bind<ISkipTimerHelper>().ToValue(skips);
            }
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->StartUntilReady());
        service = game->Get<SeaportService>();
        ASSERT_NE(service, nullptr);
        ASSERT_TRUE(game->RunUntil([this] { return service->Ships().size() == 2; }, 3000));
        RunSeconds(1);
    }

    void RunSeconds(int seconds) { game->RunServerSeconds(kServerTime, seconds); }

    ::testing::AssertionResult WaitForRequests(const char* method, const char* path, std::size_t count) {
        return game->WaitForRequests(method, path, count);
    }
    // Until the timer service's skip request ("/v1/user/timers/skip/{id}") has gone.
    ::testing::AssertionResult WaitForTimerSkip() {
        return game->RunUntil(
            [this] {
                const auto all = game->Requests();
                return std::any_of(all.begin(), all.end(), [](const auto& request) {
                    return request.method == "POST" && request.path.starts_with("/v1/user/timers/skip/");
                });
            },
            3000);
    }

    // The level conditions hear the end of the level-up animation; the seaport the level-up.
    void LevelUpTo(int level) {
        const auto experience = game->Get<IPlayerExperience>();
        experience->CurrentLevel(level);
        experience->LevelUpAnimationFinished().Dispatch();
        game->Get<UserLevelUpSignal>()->Dispatch();
    }

    std::vector<std::shared_ptr<IMapObject>> TownObjects(int typeId, int level) const {
        std::vector<std::shared_ptr<IMapObject>> found;
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        const auto* objects = town != nullptr ? town->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr;
        for (const auto& object : objects != nullptr ? *objects : ICityMap::MapObjects{}) {
            if (object->Level() == level) {
                found.push_back(object);
            }
        }
        return found;
    }

    void RunFor(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
            game->Tick(1.0f / 60.0f);
        }
    }

    // The orders panel once open, its cards in the order they stand, and the ship each shows.
    SeaportOrdersPanelView* Panel() const { return game->Find<SeaportOrdersPanelView>(); }
    std::vector<OrderView*> Cards() const {
        std::vector<OrderView*> cards;
        SeaportOrdersPanelView* panel = Panel();
        engine::GameObject* container = panel != nullptr ? panel->OrdersContainer() : nullptr;
        for (std::size_t index = 0; container != nullptr && index < container->ChildCount(); ++index) {
            engine::GameObject& child = container->GetChild(index);
            if (auto* card = child.GetComponent<OrderView>(); card != nullptr && child.ActiveSelf()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    int ShipOf(const OrderView* card) const {
        for (const auto& [shown, info] : Panel()->ActiveOrders) {
            if (shown == card) {
                return info->ShipId;
            }
        }
        return 0;
    }
    std::vector<int> ShipsInColumn() const {
        std::vector<int> ships;
        for (const OrderView* card : Cards()) {
            ships.push_back(ShipOf(card));
        }
        return ships;
    }
    OrderView* CardOf(int shipId) const {
        for (OrderView* card : Cards()) {
            if (ShipOf(card) == shipId) {
                return card;
            }
        }
        return nullptr;
    }
    // What the card's requirement items show, in order.
    static std::vector<std::string> Quantities(const OrderView& card) {
        std::vector<std::string> shown;
        engine::GameObject* row = card.RequirementsContainer();
        for (std::size_t index = 0; row != nullptr && index < row->ChildCount(); ++index) {
            engine::GameObject& item = row->GetChild(index);
            if (!item.ActiveSelf() || item.GetComponent<OrderItem>() == nullptr) {
                continue;
            }
            for (std::string_view label : {OrderItem::kQuantity, OrderItem::kQuantityNotReady}) {
                engine::GameObject* part = ui::FindDescendant(item, label);
                if (part != nullptr && part->ActiveSelf()) {
                    shown.push_back(ui::ShownText(*part));
                }
            }
        }
        return shown;
    }
    void OpenPanel() {
        service->OpenOrdersPanel();
        RunFor(0.5);
    }
    // Sets ship 1's order on show to ask for `amount` houses of level 1 (the Town has four), with
    // `free` of them unblocked and the Farm's blocked; the unblocked ones, in map order.
    std::vector<std::shared_ptr<IMapObject>> AskForHouses(int amount, std::size_t free) {
        constexpr int kHouse = 1;
        ShipRequirements& asked = *service->ShipById(1)->ActiveOrder->Requirements.at(0);
        asked.BuildingId = kHouse;
        asked.BuildingLevel = 1;
        asked.Amount = amount;
        std::vector<std::shared_ptr<IMapObject>> houses = TownObjects(kHouse, 1);
        EXPECT_GE(houses.size(), free);
        for (std::size_t index = 0; index < houses.size(); ++index) {
            houses[index]->SetBlockedState(BlockReason::LockedArea, false);
            houses[index]->SetBlockedState(BlockReason::UnplayableArea, index >= free);
        }
        if (ICityMap* farm = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Farm)) {
            if (const auto* farmHouses = farm->FindAllMapObjects(Id_IMapObjectType(kHouse))) {
                for (const auto& house : *farmHouses) {
                    house->SetBlockedState(BlockReason::UnplayableArea, true);
                }
            }
        }
        houses.resize(std::min(houses.size(), free));
        return houses;
    }

    FreeSkips skips;
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<SeaportService> service;
};

// Start-up asks for the last orders before the balance, rotates ship 1's queue past its last
// order 3 and shows order 4 (which then goes to the end); ship 2 waits for its conditions. The
// statues of order 4 stand on the Town, so it is the ready order, and the captain shows it.
TEST_F(SeaportGameTest, StartUpRotatesTheQueueAndShowsTheNextOrder) {
    const auto requests = game->Requests();
    const auto position = [&requests](const char* path) {
        return std::find_if(requests.begin(), requests.end(),
                            [path](const auto& request) { return request.path == path; }) -
               requests.begin();
    };
    ASSERT_LT(position("/v1/user/ship"), static_cast<long>(requests.size()));
    ASSERT_LT(position("/v1/game/ship"), static_cast<long>(requests.size()));
    EXPECT_LT(position("/v1/user/ship"), position("/v1/game/ship"));
    EXPECT_EQ(game->RequestsTo("GET", "/v1/game/ship").size(), 1u);

    const auto ship = service->ShipById(1);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->ActiveOrder, nullptr);
    EXPECT_EQ(ship->ActiveOrder->Index, 4);
    EXPECT_EQ(IndexesOf(*ship), (std::vector<int>{5, 1, 2, 3, 4}));
    EXPECT_EQ(service->SeaportCharacterId(), 4) << "the captain";
    EXPECT_EQ(service->ShipById(2)->ActiveOrder, nullptr) << "behind its condition groups";
    EXPECT_EQ(service->AnyOrderReadyToComplete(), ship->ActiveOrder);
    ASSERT_EQ(service->GetOrdersInfo().size(), 1u);
    EXPECT_EQ(service->GetOrdersInfo()[0]->Order, ship->ActiveOrder);
    EXPECT_FALSE(game->Logged("has no condition groups"));
}

// Ship 2 opens only once both conditions of one group have fired: level 3 (one of group 201) and
// level 4 (one of group 202) leave it shut, level 5 completes group 201.
TEST_F(SeaportGameTest, AShipOpensWhenOneConditionGroupIsMetInFull) {
    const auto ship = service->ShipById(2);
    struct Row {
        int level;
        bool open;
    };
    for (const Row row : {Row{3, false}, Row{4, false}, Row{5, true}}) {
        LevelUpTo(row.level);
        RunSeconds(1);
        EXPECT_EQ(ship->ShipTriggered, row.open) << "level " << row.level;
        EXPECT_EQ(ship->ActiveOrder != nullptr, row.open) << "level " << row.level;
    }
    ASSERT_NE(ship->ActiveOrder, nullptr);
    EXPECT_EQ(ship->ActiveOrder->Id, 21);
    // Both ships ready: the later one's order is the ready one.
    EXPECT_EQ(service->AnyOrderReadyToComplete(), ship->ActiveOrder);
}

// The captain's marker follows the ready order: with both ships ready it shows the later ship's,
// with that ship away the other's, and with both away none.
TEST_F(SeaportGameTest, TheCaptainShowsTheReadyOrderWhileAShipAtTheBerthHasOne) {
    const auto first = service->ShipById(1);
    const auto second = service->ShipById(2);
    LevelUpTo(5);
    RunSeconds(1);
    ASSERT_NE(second->ActiveOrder, nullptr);
    const auto captainShows = [this] {
        const auto* captain =
            dynamic_cast<MapCharacterView*>(game->Get<IGameManager>()->GetMapCharacterView(kCaptain));
        const auto* attention =
            captain != nullptr
                ? dynamic_cast<const BuildingAttentionComponent*>(captain->AttentionComponent())
                : nullptr;
        return attention != nullptr && attention->IsShown() &&
               HasFlag(attention->CurrentAttentionData().AttentionType, AttentionsTypes::ReadyOrderShip);
    };
    struct Row {
        const char* when;
        std::shared_ptr<ShipData> skipped;
        std::shared_ptr<ShipOrder> ready;
    };
    const std::shared_ptr<ShipOrder> firstOrder = first->ActiveOrder;
    for (const Row& row : {Row{"both at the berth", nullptr, second->ActiveOrder},
                           Row{"ship 2 away", second, firstOrder}, Row{"both away", first, nullptr}}) {
        if (row.skipped != nullptr) {
            game->Get<SignalSkipShipOrder>()->Dispatch(row.skipped->ActiveOrder);
            RunSeconds(1);
            ASSERT_TRUE(row.skipped->ShipOnCooldown) << row.when;
        }
        EXPECT_EQ(service->AnyOrderReadyToComplete(), row.ready) << row.when;
        EXPECT_EQ(captainShows(), row.ready != nullptr) << row.when;
    }
}

// Readiness counts unblocked buildings of exactly the asked level on the Town (and Farm), each
// requirement on its own.
TEST_F(SeaportGameTest, ReadinessCountsUnblockedBuildingsOfTheExactLevel) {
    // Three roads of level 1 on the Town; the Farm's are blocked out of the count.
    auto roads = TownObjects(6, 1);
    ASSERT_GE(roads.size(), 3u);
    roads.resize(3);
    for (const auto& road : roads) {
        road->SetBlockedState(BlockReason::LockedArea, false);
    }
    ICityMap* farm = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Farm);
    ASSERT_NE(farm, nullptr);
    if (const auto* farmRoads = farm->FindAllMapObjects(Id_IMapObjectType(6))) {
        for (const auto& road : *farmRoads) {
            road->SetBlockedState(BlockReason::UnplayableArea, true);
        }
    }
    const auto requirement = [](int type, int level, int amount) {
        auto made = std::make_shared<ShipRequirements>();
        made->BuildingId = type;
        made->BuildingLevel = level;
        made->Amount = amount;
        return std::vector<std::shared_ptr<ShipRequirements>>{made};
    };
    struct Row {
        const char* name;
        int blocked;
        int level;
        bool met;
    };
    for (const Row row : {Row{"none blocked", 0, 1, true}, Row{"one blocked", 1, 1, true},
                          Row{"two blocked", 2, 1, false}, Row{"another level", 0, 2, false}}) {
        for (int i = 0; i < 3; ++i) {
            roads[static_cast<std::size_t>(i)]->SetBlockedState(BlockReason::UnplayableArea, i < row.blocked);
        }
        EXPECT_EQ(service->OrderCanBeCompleted(requirement(6, row.level, 2)), row.met) << row.name;
    }
    EXPECT_TRUE(service->OrderCanBeCompleted({})) << "nothing asked";
}

// A send gives the statues up, grants the rewards once and sends the ship away on its ShipTimer
// cooldown; the request carries the cells and the placed reward buildings, and the answer's ids
// commit in reverse. A second send of the same order is refused with false.
TEST_F(SeaportGameTest, ASentOrderGivesTheBuildingsUpAndSendsTheShipAway) {
    const auto ship = service->ShipById(1);
    const std::shared_ptr<ShipOrder> order = ship->ActiveOrder;
    ASSERT_EQ(order->Id, 14);
    const auto statues = TownObjects(21, 2);
    ASSERT_EQ(statues.size(), 2u);
    std::vector<std::shared_ptr<OrderDeskSlotData>> completed;
    auto heard = game->Get<SignalOrderCompleted>()->AddListener(
        [&completed](const std::shared_ptr<OrderDeskSlotData>& slot) { completed.push_back(slot); });

    const auto wallet = game->Get<IPlayerResources>();
    const int coins = wallet->SoftCurrency();
    std::vector<bool> answers;
    game->Get<SignalSendShipOrder>()->Dispatch(order, statues, {},
                                               [&answers](bool done) { answers.push_back(done); });
    game->Get<SignalSendShipOrder>()->Dispatch(order, statues, {},
                                               [&answers](bool done) { answers.push_back(done); });
    ASSERT_TRUE(game->RunUntil([&answers] { return answers.size() == 2; }, 3000));
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "the second send of a ship being sent is refused";
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/ship/send", 1));
    RunSeconds(1);

    const auto sends = game->RequestsTo("POST", "/v1/user/ship/send");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(Parameter(sends[0], "ship_order_id"), "14");
    EXPECT_EQ(Parameter(sends[0], "item_collection"),
              R"({"buildings":[{"x":21,"y":22,"bss_id":1,"building_id":21,"building_level":2},)"
              R"({"x":25,"y":22,"bss_id":1,"building_id":21,"building_level":2}],)"
              R"("products":[],"displayedOrder":[],"requirementId":0,"rewardId":0,"index":0})");
    const std::string rewardText = Parameter(sends[0], "reward");
    EXPECT_NE(rewardText.find('\n'), std::string::npos) << "indented";
    const nlohmann::json reward = nlohmann::json::parse(rewardText);
    ASSERT_EQ(reward.size(), 2u);
    for (const auto& entry : reward) {
        EXPECT_EQ(entry["building_id"], 26);
        EXPECT_EQ(entry["building_level"], 1);
        EXPECT_EQ(entry["bss_id"], 1) << "the sector each building stands in";
    }
    EXPECT_TRUE(TownObjects(21, 2).empty()) << "the statues left the map";
    EXPECT_EQ(wallet->SoftCurrency(), coins + 50) << "the order's coins, once";
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]->Id, 14);

    EXPECT_TRUE(ship->ShipOnCooldown);
    EXPECT_EQ(ship->TimerType, TimerType::ShipTimer);
    EXPECT_EQ(ship->ActiveOrder->Index, 5) << "the next order is chosen at once";
    const auto infos = service->GetOrdersInfo();
    ASSERT_EQ(infos.size(), 1u);
    ASSERT_NE(infos[0]->CooldownTimer, nullptr);
    EXPECT_EQ(infos[0]->CooldownTimer, game->Get<ITimerService>()->GetActiveTimer(TimerType::ShipTimer, 1));
    EXPECT_EQ(service->AnyOrderReadyToComplete(), nullptr) << "a ship away never counts";

    // The benches took the server's ids: the first placed one the last answered.
    const auto benches = TownObjects(26, 1);
    ASSERT_EQ(benches.size(), 2u);
    EXPECT_TRUE(game->RunUntil(
        [&benches] { return benches[0]->MapID().Value() > 0 && benches[1]->MapID().Value() > 0; }, 3000));
    // The server numbers the benches in the order of "reward" and answers them last first.
    std::vector<int> idsInRewardOrder;
    for (const auto& entry : reward) {
        for (const auto& bench : benches) {
            if (bench->MapPosition().intX() == entry["x"].get<int>() &&
                bench->MapPosition().intY() == entry["y"].get<int>()) {
                idsInRewardOrder.push_back(bench->MapID().Value());
            }
        }
    }
    ASSERT_EQ(idsInRewardOrder.size(), 2u);
    EXPECT_LT(idsInRewardOrder[0], idsInRewardOrder[1]);

    // The cooldown's end brings the ship back with its next order.
    RunSeconds(121);
    EXPECT_FALSE(ship->ShipOnCooldown);
    EXPECT_EQ(service->FirstTimerToFinish(), nullptr);
}

// An order whose buildings are not all there is refused with false and changes nothing.
TEST_F(SeaportGameTest, AnOrderThatIsNotReadyIsRefused) {
    const auto ship = service->ShipById(1);
    const std::shared_ptr<ShipOrder> order = ship->ActiveOrder;
    const auto statues = TownObjects(21, 2);
    statues[0]->SetBlockedState(BlockReason::UnplayableArea, true);
    std::vector<bool> answers;
    game->Get<SignalSendShipOrder>()->Dispatch(order, {statues[1]}, {},
                                               [&answers](bool done) { answers.push_back(done); });
    RunSeconds(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ship->ShipOnCooldown);
    EXPECT_EQ(ship->ActiveOrder, order);
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/ship/send").empty());
    EXPECT_EQ(TownObjects(21, 2).size(), 2u);
}

// A skip tells the server, starts the ShipSkipOrder wait and shows the next order after it.
TEST_F(SeaportGameTest, ASkipSendsTheShipAwayForItsSkipWait) {
    const auto ship = service->ShipById(1);
    game->Get<SignalSkipShipOrder>()->Dispatch(ship->ActiveOrder);
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/ship/skip", 1));
    const auto skipsSent = game->RequestsTo("POST", "/v1/user/ship/skip");
    EXPECT_EQ(Parameter(skipsSent[0], "ship_order_id"), "14");
    EXPECT_TRUE(ship->ShipOnCooldown);
    EXPECT_EQ(ship->TimerType, TimerType::ShipSkipOrder);
    EXPECT_EQ(ship->ActiveOrder->Index, 5);
    EXPECT_NE(game->Get<ITimerService>()->GetActiveTimer(TimerType::ShipSkipOrder, 1), nullptr);
    RunSeconds(41);
    EXPECT_FALSE(ship->ShipOnCooldown);
    EXPECT_EQ(service->GetOrdersInfo()[0]->Order, ship->ActiveOrder);
}

// A ship whose id has no timer data is neither sent nor skipped: each is logged, the send's callback
// gets false, nothing is asked of the server and the ship keeps its order and its buildings.
TEST_F(SeaportGameTest, AShipWithoutTimerDataIsNeitherSentNorSkipped) {
    const auto ship = service->ShipById(1);
    const std::shared_ptr<ShipOrder> order = ship->ActiveOrder;
    ship->Id = 9;  // the sample's ship timers cover ships 1 and 2
    const auto statues = TownObjects(21, 2);
    std::vector<bool> answers;
    game->Get<SignalSendShipOrder>()->Dispatch(order, statues, {},
                                               [&answers](bool done) { answers.push_back(done); });
    game->Get<SignalSkipShipOrder>()->Dispatch(order);
    RunSeconds(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(game->Logged("without a timer!"));
    EXPECT_TRUE(game->Logged("Can not skip! Ship without a timer!"));
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/ship/send").empty());
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/ship/skip").empty());
    EXPECT_FALSE(ship->ShipOnCooldown);
    EXPECT_EQ(ship->ActiveOrder, order);
    EXPECT_EQ(TownObjects(21, 2).size(), 2u);
    ship->Id = 1;
}

// A cooldown priced 0 ends without a popup through the timer service's skip request, which names
// the ship as the map object.
class SeaportFreeSkipGameTest : public SeaportGameTest {
public:
    void SetUp() override { Start(true); }
};

TEST_F(SeaportFreeSkipGameTest, AFreeCooldownSkipEndsTheWaitWithoutAPopup) {
    const auto ship = service->ShipById(1);
    game->Get<SignalSkipShipOrder>()->Dispatch(ship->ActiveOrder);
    RunSeconds(1);
    const std::shared_ptr<ITimer> timer = service->FirstTimerToFinish();
    ASSERT_NE(timer, nullptr);
    service->ShowSkipPopup(timer);
    ASSERT_TRUE(WaitForTimerSkip());
    RunSeconds(1);
    const auto all = game->Requests();
    const auto skip = std::find_if(all.begin(), all.end(), [](const auto& request) {
        return request.path.starts_with("/v1/user/timers/skip/");
    });
    EXPECT_EQ(Parameter(*skip, "map_object_id"), "1");
    EXPECT_FALSE(ship->ShipOnCooldown);
    EXPECT_EQ(service->FirstTimerToFinish(), nullptr);
}

// The panel sorts its cards when it opens: a ready order before one with nothing met, and one with
// nothing met before a ship away; refreshes while it stays open keep each ship's place.
TEST_F(SeaportGameTest, TheOrdersPanelSortsReadyNothingMetAndAway) {
    for (int level = 3; level <= 5; ++level) {
        LevelUpTo(level);
    }
    RunSeconds(1);
    ASSERT_NE(service->ShipById(2)->ActiveOrder, nullptr);
    // Ship 1's statues are out of reach: nothing of its order is met; ship 2's bench is there.
    for (const auto& statue : TownObjects(21, 2)) {
        statue->SetBlockedState(BlockReason::UnplayableArea, true);
    }
    OpenPanel();
    ASSERT_NE(Panel(), nullptr) << game->LogText();
    EXPECT_EQ(ShipsInColumn(), (std::vector<int>{2, 1})) << "ready, then nothing met";
    EXPECT_TRUE(CardOf(2)->PartActive(OrderView::kSendEnabled));
    EXPECT_TRUE(CardOf(1)->PartActive(OrderView::kSendDisabled));

    // Ship 1's skip sends it away; its card stays second while the panel is open.
    ASSERT_TRUE(game->Press(*CardOf(1)->SkipButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/ship/skip", 1));
    EXPECT_EQ(Parameter(game->RequestsTo("POST", "/v1/user/ship/skip")[0], "ship_order_id"), "14");
    EXPECT_NE(game->Get<ITimerService>()->GetActiveTimer(TimerType::ShipSkipOrder, 1), nullptr);
    EXPECT_EQ(ShipsInColumn(), (std::vector<int>{2, 1}));
    ASSERT_NE(CardOf(1), nullptr);
    EXPECT_TRUE(CardOf(1)->PartActive(OrderView::kTimerFolder)) << "the cooldown look";
    EXPECT_FALSE(CardOf(1)->TimerText(false).empty());

    // Reopened with ship 2's bench out of reach: nothing met comes before the ship away... and
    // closing plays the sequence before the panel goes.
    ASSERT_TRUE(game->Press(Panel()->Close()->GetGameObject()));
    RunFor(0.3);
    EXPECT_TRUE(Panel() != nullptr && Panel()->Visible()) << "the closing sequence runs first";
    RunFor(1.0);
    EXPECT_TRUE(Panel() == nullptr || !Panel()->Visible());
    for (const auto& bench : TownObjects(26, 2)) {
        bench->SetBlockedState(BlockReason::UnplayableArea, true);
    }
    ASSERT_FALSE(service->OrderCanBeCompleted(service->ShipById(2)->ActiveOrder->Requirements));
    OpenPanel();
    EXPECT_EQ(ShipsInColumn(), (std::vector<int>{2, 1})) << "nothing met, then away";
    EXPECT_TRUE(CardOf(1)->PartActive(OrderView::kTimerFolder));
}

// A requirement of 3 with 4 such buildings shows 3/3, and a press on send gives up the first 3
// only: the request carries their cells, the card turns to the ShipTimer cooldown, the rewards
// come once and the completed order is reported with the order's id.
// A ship order's card shows the sprite of the first image of each asked building's icon and holds
// each reward's icon in its reward item.
TEST_F(SeaportGameTest, TheCardsShowTheIconsOfTheBuildingsAskedForAndOfTheRewards) {
    const auto icons = game->Get<IIconProvider>();
    ASSERT_NE(icons, nullptr);
    ASSERT_NE(icons->Rewards(), nullptr) << "the sample ships its icons";
    const std::shared_ptr<ShipOrder> order = service->ShipById(1)->ActiveOrder;
    ASSERT_NE(order, nullptr);
    // The sample's building icons are placeholders whose image has no sprite yet: give them one.
    for (const auto& asked : order->Requirements) {
        const engine::GameObject* icon = icons->GetBuildingView(asked->BuildingId, asked->BuildingLevel);
        ASSERT_NE(icon, nullptr) << "building " << asked->BuildingId;
        auto* art = const_cast<engine::GameObject*>(icon)->GetComponentInChildren<ui::Image>(true);
        ASSERT_NE(art, nullptr);
        ui::Sprite sprite;
        sprite.name = "BuildingArt";
        art->SetSprite(sprite);
    }
    OpenPanel();
    OrderView* card = CardOf(1);
    ASSERT_NE(card, nullptr) << game->LogText();

    std::vector<OrderItem*> requirements;
    for (std::size_t index = 0; index < card->RequirementsContainer()->ChildCount(); ++index) {
        engine::GameObject& child = card->RequirementsContainer()->GetChild(index);
        if (auto* item = child.GetComponent<OrderItem>(); item != nullptr && child.ActiveSelf()) {
            requirements.push_back(item);
        }
    }
    ASSERT_EQ(requirements.size(), order->Requirements.size());
    for (std::size_t index = 0; index < requirements.size(); ++index) {
        engine::GameObject* shown =
            ui::FindDescendant(requirements[index]->GetGameObject(), OrderItem::kIcon);
        const auto* image = shown != nullptr ? shown->GetComponent<ui::Image>() : nullptr;
        ASSERT_TRUE(image != nullptr && image->GetSprite().has_value()) << "requirement " << index;
        EXPECT_EQ(image->GetSprite()->name, "BuildingArt") << "requirement " << index;
    }

    std::vector<const engine::GameObject*> wanted;
    for (const auto& reward : order->Rewards) {
        if (reward != nullptr && !reward->IgnoreReward) {
            wanted.push_back(icons->Rewards()->GetView(*reward));
        }
    }
    std::vector<ShipRewardItem*> rewards;
    for (std::size_t index = 0; index < card->RewardsContainer()->ChildCount(); ++index) {
        engine::GameObject& child = card->RewardsContainer()->GetChild(index);
        if (auto* item = child.GetComponent<ShipRewardItem>(); item != nullptr && child.ActiveSelf()) {
            rewards.push_back(item);
        }
    }
    ASSERT_EQ(rewards.size(), wanted.size());
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        ASSERT_NE(wanted[index], nullptr) << "reward " << index;
        engine::GameObject* container = rewards[index]->Container();
        ASSERT_NE(container, nullptr);
        std::vector<std::string> active;
        for (std::size_t child = 0; child < container->ChildCount(); ++child) {
            if (container->GetChild(child).ActiveSelf()) {
                active.push_back(container->GetChild(child).Name());
            }
        }
        ASSERT_EQ(active.size(), 1u) << "reward " << index;
        EXPECT_EQ(active[0].rfind(wanted[index]->Name(), 0), 0u) << active[0];
    }
}

TEST_F(SeaportGameTest, ThePanelSendsAReadyOrderWithTheFirstBuildingsFound) {
    const std::vector<std::shared_ptr<IMapObject>> houses = AskForHouses(3, 4);
    ASSERT_EQ(houses.size(), 4u);
    const std::shared_ptr<ShipOrder> order = service->ShipById(1)->ActiveOrder;
    OpenPanel();
    ASSERT_NE(Panel(), nullptr) << game->LogText();
    OrderView* card = CardOf(1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Quantities(*card), std::vector<std::string>{"3/3"});
    EXPECT_TRUE(card->PartActive(OrderView::kBgOrderReady));
    EXPECT_EQ(Panel()->GetButtonSendById(order->Id), card->SendButton()->GetComponent<ui::Button>());

    std::vector<int> completed;
    auto heard = game->Get<SignalOrderCompleted>()->AddListener(
        [&completed](const std::shared_ptr<OrderDeskSlotData>& slot) { completed.push_back(slot->Id); });
    ASSERT_TRUE(game->Press(*card->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/ship/send", 1));
    RunSeconds(1);
    const auto sends = game->RequestsTo("POST", "/v1/user/ship/send");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(Parameter(sends[0], "ship_order_id"), "14");
    const nlohmann::json collection = nlohmann::json::parse(Parameter(sends[0], "item_collection"));
    ASSERT_EQ(collection["buildings"].size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(collection["buildings"][index]["x"], houses[index]->MapPosition().intX()) << index;
        EXPECT_EQ(collection["buildings"][index]["y"], houses[index]->MapPosition().intY()) << index;
    }
    const auto left = TownObjects(1, 1);
    for (std::size_t index = 0; index < houses.size(); ++index) {
        EXPECT_EQ(std::find(left.begin(), left.end(), houses[index]) != left.end(), index >= 3)
            << "only the first three are given up: house " << index;
    }
    EXPECT_EQ(completed, std::vector<int>{14});
    OrderView* cooling = CardOf(1);
    ASSERT_NE(cooling, nullptr);
    EXPECT_TRUE(cooling->PartActive(OrderView::kTimerFolder));
    EXPECT_EQ(service->GetOrdersInfo()[0]->CooldownTimer,
              game->Get<ITimerService>()->GetActiveTimer(TimerType::ShipTimer, 1));
}

// One building of 3: the item shows the 1 in red, the card the send-disabled look, and a press on
// send hands nothing on.
TEST_F(SeaportGameTest, AnOrderShortOfBuildingsIsNotPassedOnByThePanel) {
    AskForHouses(3, 1);
    OpenPanel();
    ASSERT_NE(Panel(), nullptr) << game->LogText();
    OrderView* card = CardOf(1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Quantities(*card), std::vector<std::string>{"<#ff483a>1</color>/3"});
    EXPECT_TRUE(card->PartActive(OrderView::kSendDisabled));
    EXPECT_FALSE(card->PartActive(OrderView::kSendEnabled));
    int dispatched = 0;
    auto heard = game->Get<SignalSendShipOrder>()->AddListener(
        [&dispatched](const std::shared_ptr<ShipOrder>&, const std::vector<std::shared_ptr<IMapObject>>&,
                      const std::unordered_map<Id<Product>, int>&,
                      const std::function<void(bool)>&) { ++dispatched; });
    ASSERT_TRUE(game->Press(*card->SendButton()));
    RunSeconds(1);
    EXPECT_EQ(dispatched, 0);
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/ship/send").empty());
    EXPECT_FALSE(service->ShipById(1)->ShipOnCooldown);
}

// The fly-in puts each building's view at the start point and brings it back to its place over the
// fly time, taking no touches meanwhile; afterwards the views take touches again where they stood.
TEST_F(SeaportGameTest, TheFlyInBringsTheViewsBackToTheirPlacesFromTheStartPoint) {
    const auto statues = TownObjects(21, 2);
    ASSERT_EQ(statues.size(), 2u);
    IGameManager* manager = game->Get<IGameManager>().get();
    std::vector<MapObjectView*> views;
    std::vector<engine::Vector3> places;
    for (const auto& statue : statues) {
        MapObjectView* view = manager->GetMapObjectView(statue);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->Interactable);
        views.push_back(view);
        places.push_back(view->GetTransform().Position());
    }
    const Vector3F start{-40.0f, 12.0f, 3.0f};
    const auto near = [](const engine::Vector3& a, const engine::Vector3& b) {
        const engine::Vector3 d = a - b;
        return d.x * d.x + d.y * d.y + d.z * d.z < 1e-4f;
    };

    service->EnableFlyingEffect(statues, start);
    for (MapObjectView* view : views) {
        EXPECT_TRUE(near(view->GetTransform().Position(), engine::Vector3(start.X, start.Y, start.Z)));
        EXPECT_FALSE(view->Interactable);
    }
    RunFor(SeaportService::FlyAnimationTime / 2.0);
    for (std::size_t index = 0; index < views.size(); ++index) {
        EXPECT_FALSE(views[index]->Interactable) << "still flying";
        EXPECT_FALSE(near(views[index]->GetTransform().Position(), places[index])) << "still flying";
    }
    RunFor(SeaportService::FlyAnimationTime / 2.0 + 0.2);
    for (std::size_t index = 0; index < views.size(); ++index) {
        EXPECT_TRUE(views[index]->Interactable) << index;
        EXPECT_TRUE(near(views[index]->GetTransform().Position(), places[index])) << index;
    }
}

// A cooldown priced 0 shows the free label; its press ends the wait without a popup and the card
// shows the ship's next order.
TEST_F(SeaportFreeSkipGameTest, ThePanelEndsAFreeCooldownFromItsCard) {
    OpenPanel();
    ASSERT_NE(Panel(), nullptr) << game->LogText();
    ASSERT_TRUE(game->Press(*CardOf(1)->SkipButton()));
    RunSeconds(1);
    OrderView* cooling = CardOf(1);
    ASSERT_NE(cooling, nullptr);
    ASSERT_TRUE(cooling->PartActive(OrderView::kTimerFolder));
    EXPECT_EQ(cooling->ButtonText(), SeaportOrdersPanelMediator::kFreeText)
        << "the sample has no translations";
    ASSERT_TRUE(game->Press(*cooling->SendButton()));
    ASSERT_TRUE(WaitForTimerSkip());
    RunSeconds(1);
    EXPECT_FALSE(service->ShipById(1)->ShipOnCooldown);
    ASSERT_NE(CardOf(1), nullptr);
    EXPECT_TRUE(CardOf(1)->PartActive(OrderView::kRequirementsContainer)) << "the next order on show";
}

// The berths of the global map and what stands at them.
class SeaportBerthsGameTest : public SeaportGameTest {
public:
    SeaportShipsView* Berths() const { return game->Find<SeaportShipsView>(); }
    engine::Vector3 Berth(int index) const {
        for (const ShipObjectInitData& berth :
             game->Get<IGameManager>()->GlobalCityMapView()->ShipPositions()) {
            if (berth.indexPosition == index && berth.worldPosition.Get() != nullptr) {
                return berth.worldPosition.Get()->GetTransform().Position();
            }
        }
        ADD_FAILURE() << "no berth " << index;
        return {};
    }
    // Whether the marker of the ship at its berth shows ready.
    bool MarkedReady(int shipId) const {
        const ShipView* ship = Berths()->ShipViewOf(shipId);
        return ship != nullptr && ship->GetShipOrderAttentionView()->_readyIcon->ActiveSelf() &&
               !ship->GetShipOrderAttentionView()->_notReadyIcon->ActiveSelf();
    }
    std::string BuoyTime(int shipId) const {
        const BuoyView* buoy = Berths()->BuoyOf(shipId);
        return buoy != nullptr && buoy->_timerText != nullptr ? buoy->_timerText->Text() : "";
    }
    // Sends ship 1's ready order 14 with the Town's two statues, as the orders panel does.
    void SendShipOne() {
        const auto statues = TownObjects(21, 2);
        ASSERT_EQ(statues.size(), 2u);
        game->Get<SignalSendShipOrder>()->Dispatch(service->ShipById(1)->ActiveOrder, statues, {}, {});
        ASSERT_TRUE(WaitForRequests("POST", "/v1/user/ship/send", 1));
        RunSeconds(1);
    }
};

// Each unlocked ship stands at the berth of its position: ship 1 from the start, ship 2 once its
// conditions are met. A marker shows ready exactly when its ship's order can be sent now.
TEST_F(SeaportBerthsGameTest, TheUnlockedShipsStandAtTheirBerthsMarkedByTheirReadiness) {
    ASSERT_NE(Berths(), nullptr);
    ASSERT_NE(Berths()->ShipViewOf(1), nullptr) << game->LogText();
    EXPECT_EQ(Berths()->ShipViewOf(2), nullptr) << "ship 2 is behind its conditions";
    LevelUpTo(5);
    RunSeconds(1);
    for (const int ship : {1, 2}) {
        const ShipView* view = Berths()->ShipViewOf(ship);
        ASSERT_NE(view, nullptr) << "ship " << ship;
        EXPECT_EQ(view->GetTransform().Position(), Berth(ship)) << "ship " << ship;
        EXPECT_EQ(Berths()->BuoyOf(ship), nullptr);
    }
    // Ship 2's order asks for more benches than the city holds: only ship 1 is ready.
    service->ShipById(2)->ActiveOrder->Requirements.at(0)->Amount = 99;
    service->UpdateIcons();
    EXPECT_TRUE(MarkedReady(1));
    EXPECT_FALSE(MarkedReady(2));
    EXPECT_FALSE(Berths()->ShipViewOf(2)->GetShipOrderAttentionView()->_readyIcon->ActiveSelf());
    service->ShipById(2)->ActiveOrder->Requirements.at(0)->Amount = 1;
    service->UpdateIcons();
    EXPECT_TRUE(MarkedReady(2));
}

// A ship whose position names no berth of the global map is logged once and not shown; the other
// ship stays at its berth.
TEST_F(SeaportBerthsGameTest, AShipWithoutABerthIsLoggedOnceAndNotShown) {
    LevelUpTo(5);
    RunSeconds(1);
    ASSERT_NE(Berths()->ShipViewOf(2), nullptr);
    service->ShipById(2)->Position = 9;
    service->UpdateViewShipState();
    service->UpdateViewShipState();
    RunSeconds(1);
    EXPECT_EQ(Berths()->ShipViewOf(2), nullptr);
    EXPECT_NE(Berths()->ShipViewOf(1), nullptr);
    EXPECT_EQ(game->LogCount("[SeaportShips] Ship 2 stands at berth 9"), 1u) << game->LogText();
}

// A ship sent away leaves a buoy at its berth whose label counts the cooldown down each second.
TEST_F(SeaportBerthsGameTest, ASentShipLeavesABuoyThatCountsDown) {
    SendShipOne();
    ASSERT_NE(Berths()->BuoyOf(1), nullptr) << game->LogText();
    EXPECT_EQ(Berths()->ShipViewOf(1), nullptr);
    EXPECT_EQ(Berths()->BuoyOf(1)->GetTransform().Position(), Berth(1));
    EXPECT_TRUE(game->Logged("[SeaportShips] Ship 1 away: buoy at berth 1"));
    const std::shared_ptr<ITimer> timer = service->FirstTimerToFinish();
    ASSERT_NE(timer, nullptr);
    std::vector<std::string> shown;
    for (int second = 0; second < 3; ++second) {
        EXPECT_EQ(BuoyTime(1),
                  UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(timer->TimeLeft())))
            << "second " << second;
        shown.push_back(BuoyTime(1));
        RunSeconds(1);
    }
    EXPECT_NE(shown[0], shown[1]) << "the label follows the ticks";
    EXPECT_NE(shown[1], shown[2]);
}

// A press on a ship at its berth, and one on its marker, each raise one tap of the ship and open
// the orders panel once; in build or edit mode a press opens nothing.
TEST_F(SeaportBerthsGameTest, APressOnAShipOrItsMarkerOpensTheOrdersPanel) {
    ShipView* ship = Berths()->ShipViewOf(1);
    ASSERT_NE(ship, nullptr);
    int taps = 0;
    auto heard = ship->OnShipClicked.AddListener([&taps](ShipView*) { ++taps; });
    int opened = 0;
    auto windows =
        game->Get<ShowWindowSignal>()->AddListener([&opened](std::type_index type, const std::any&) {
            opened += type == std::type_index(typeid(ISeaportOrdersPanelView));
        });
    const struct {
        const char* name;
        std::function<void()> press;
    } kRows[] = {
        {"the ship", [ship] { ship->OnClickMesh(); }},
        {"its marker", [ship] { ship->GetShipOrderAttentionView()->OnClickMesh(); }},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        taps = 0;
        opened = 0;
        row.press();
        RunFor(0.5);
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(opened, 1);
        game->Get<IUIManager>()->HideAll(true);
        RunFor(0.5);
    }
    game->Get<SignalOnEditModeStateChange>()->Dispatch(true);
    ASSERT_TRUE(game->Get<IEditModeService>()->IsEditModeEnable());
    opened = 0;
    ship->OnClickMesh();
    RunFor(0.5);
    EXPECT_EQ(opened, 0) << "edit mode";
}

// The buoy's skip button offers to end the cooldown; priced 0, it ends at once through the timer
// service's skip request naming the ship, and the ship is back at its berth.
class SeaportBerthsFreeSkipGameTest : public SeaportBerthsGameTest {
public:
    void SetUp() override { Start(true); }
};

TEST_F(SeaportBerthsFreeSkipGameTest, TheBuoysSkipButtonBringsTheShipBack) {
    game->Get<SignalSkipShipOrder>()->Dispatch(service->ShipById(1)->ActiveOrder);
    RunSeconds(1);
    BuoyView* buoy = Berths()->BuoyOf(1);
    ASSERT_NE(buoy, nullptr) << game->LogText();
    ASSERT_NE(buoy->_skipButton, nullptr);
    buoy->_skipButton->OnClick().Dispatch();
    ASSERT_TRUE(WaitForTimerSkip());
    RunSeconds(1);
    const auto all = game->Requests();
    const auto skip = std::find_if(all.begin(), all.end(), [](const auto& request) {
        return request.path.starts_with("/v1/user/timers/skip/");
    });
    ASSERT_NE(skip, all.end());
    EXPECT_EQ(Parameter(*skip, "map_object_id"), "1");
    EXPECT_FALSE(service->ShipById(1)->ShipOnCooldown);
    EXPECT_NE(Berths()->ShipViewOf(1), nullptr) << "ship 1 is back";
    EXPECT_EQ(Berths()->BuoyOf(1), nullptr);
}

}  // namespace seaport_game_tests
}  // namespace fd::test

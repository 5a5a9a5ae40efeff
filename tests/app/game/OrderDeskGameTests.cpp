#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "city/map/IContinuousLocationRetriever.h"
#include "city/mapobjects/OrderSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/trade/orderdesk/IOrderDesk.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "contracts/trade/orderdesk/SlotInfo.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiQueries.h"
#include "player/IOrderDeskData.h"
#include "player/IPlayerResources.h"
#include "support/FrameClock.h"
#include "support/QueltAnalyticsStub.h"
#include "support/QuietPopupManager.h"
#include "support/WholeGame.h"
#include "trade/orderdesk/OrderDeskService.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/hud/panels/ShipNotificationButtonView.h"
#include "ui/hud/worldspace/OrderMapObjectIconView.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "ui/panels/items/OrderItem.h"
#include "ui/panels/items/ShipRewardItem.h"
#include "ui/panels/orderdesk/OrderDeskPanelView.h"
#include "ui/panels/orderdesk/OrderView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace order_desk_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;

std::string ParameterOf(const localserver::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.parameters) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

std::vector<std::string> NamesOf(const localserver::RecordedRequest& request) {
    std::vector<std::string> names;
    for (const auto& [key, value] : request.parameters) {
        names.push_back(key);
    }
    return names;
}

// The whole game against the local server's sample order desk ("orders.json"): the city desk's
// After slot 1 (a statue 21 of level 2 for coins) and Before slot 2 (a bench 26 of level 2 for a
// statue of level 1 and coins, then a house), the farm's slot 3, slot 4 behind a level condition
// and slot 5 on slot 3's position; the game clock on the frames, the server's clock with it.
class OrderDeskGameTest : public ::testing::Test {
public:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Quests;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
            Rebind(context);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->StartUntilReady());
        service = game->Get<OrderDeskService>();
        ASSERT_NE(service, nullptr);
        RunSeconds(1);
    }

    // What a derived fixture binds in place of the game's services.
    virtual void Rebind(FarrowdaleGameContext& /*context*/) {}

    void RunSeconds(int seconds) { game->RunServerSeconds(kServerTime, seconds); }

    // Runs until the server has seen `count` requests of that kind (they travel in wall time).
    ::testing::AssertionResult WaitForRequests(const char* method, const char* path, std::size_t count) {
        return game->WaitForRequests(method, path, count);
    }

    std::shared_ptr<OrderDeskSlotData> Slot(int id) const {
        for (const auto& slot : service->AllOrders()) {
            if (slot->Id == id) {
                return slot;
            }
        }
        return nullptr;
    }

    std::shared_ptr<IMapObject> TownObject(int typeId, int x, int y) const {
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        if (town == nullptr) {
            return nullptr;
        }
        const auto* objects = town->FindAllMapObjects(Id_IMapObjectType(typeId));
        if (objects == nullptr) {
            return nullptr;
        }
        for (const auto& object : *objects) {
            if (object->MapPosition().intX() == x && object->MapPosition().intY() == y) {
                return object;
            }
        }
        return nullptr;
    }

    // Takes the two statues that slot 1's order asks for off the Town.
    void RemoveTheStatues() {
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        for (const int x : {21, 25}) {
            const auto statue = TownObject(21, x, 22);
            ASSERT_NE(statue, nullptr);
            town->RemoveMapObject(statue);
        }
    }

    // The HUD's button of that desk.
    ShipNotificationButtonView* DeskButton(OrderDeskType type) const {
        for (ShipNotificationButtonView* button :
             game->Engine().FindObjectsOfType<ShipNotificationButtonView>(true)) {
            if (button->DeskType() == type) {
                return button;
            }
        }
        return nullptr;
    }

    // The city panel once open, and its cards in the order they stand in the column.
    OrderDeskCityPanelView* CityPanel() const { return game->Find<OrderDeskCityPanelView>(); }
    std::vector<OrderView*> Cards() const {
        std::vector<OrderView*> cards;
        OrderDeskCityPanelView* panel = CityPanel();
        engine::GameObject* container = panel != nullptr ? panel->OrdersContainer() : nullptr;
        if (container == nullptr) {
            return cards;
        }
        for (std::size_t index = 0; index < container->ChildCount(); ++index) {
            engine::GameObject& child = container->GetChild(index);
            if (auto* card = child.GetComponent<OrderView>(); card != nullptr && child.ActiveSelf()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    // The slot id a card shows (0 for a placeholder).
    int SlotIdOf(const OrderView* card) const {
        for (const auto& [shown, info] : CityPanel()->ActiveOrders) {
            if (shown == card) {
                return info != nullptr && info->Order != nullptr ? info->Order->Id : 0;
            }
        }
        return -1;
    }
    OrderView* CardOf(int slotId) const {
        for (OrderView* card : Cards()) {
            if (SlotIdOf(card) == slotId) {
                return card;
            }
        }
        return nullptr;
    }
    void RunFor(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
            game->Tick(1.0f / 60.0f);
        }
    }

    std::unique_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
    std::shared_ptr<OrderDeskService> service;
};

// Start-up hands the slots and the history to the desk before the services start, the slots that
// qualify take part (the first of two on one position, none behind an unmet condition), each
// draws its order, and the slots without history are reported in one displayed-orders request.
TEST_F(OrderDeskGameTest, StartUpDrawsTheOrdersAndReportsTheSlotsWithoutHistory) {
    EXPECT_EQ(game->RequestsTo("GET", "/v1/game/orders").size(), 1u);
    EXPECT_EQ(game->RequestsTo("GET", "/v1/user/orders").size(), 1u);
    ASSERT_EQ(service->AllOrders().size(), 5u);
    std::vector<int> valid;
    for (const auto& slot : service->ValidOrders()) {
        valid.push_back(slot->Id);
    }
    EXPECT_EQ(valid, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Slot(4)->IsAvailable) << "its switch-on condition is not met";
    EXPECT_FALSE(Slot(5)->IsAvailable) << "slot 3 holds its position";

    const auto sends = game->RequestsTo("POST", "/v1/user/orders/send");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(NamesOf(sends[0]), (std::vector<std::string>{"displayed_order"}));
    EXPECT_EQ(
        ParameterOf(sends[0], "displayed_order"),
        R"({"OrderLoadModel":[)"
        R"({"order_id":1,"order_index":1,"order_requirement_id":101,"order_reward_id":1001,"status":0},)"
        R"({"order_id":2,"order_index":1,"order_requirement_id":201,"order_reward_id":2001,"status":0},)"
        R"({"order_id":3,"order_index":1,"order_requirement_id":301,"order_reward_id":3001,"status":0}]})");

    IOrderDesk* city = service->GetOrderDeskByType(OrderDeskType::City);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->AvailableOrders().size(), 2u);
    EXPECT_EQ(service->GetOrderDeskByType(OrderDeskType::None), nullptr);
    // The statue and the bench that the city orders ask for stand in the Town.
    EXPECT_TRUE(service->HasAvailableOrder(OrderDeskType::City));
    EXPECT_TRUE(service->ReadyToSend(*Slot(1)));
    EXPECT_TRUE(service->ReadyToSend(*Slot(2)));

    // The next start finds every slot in the history: the orders come back, nothing is reported.
    RunSeconds(1);
    ASSERT_TRUE(game->Reload());
    RunSeconds(1);
    service = game->Get<OrderDeskService>();
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/orders/send").size(), 1u);
    EXPECT_EQ(Slot(1)->RequirementId, 101);
    EXPECT_EQ(Slot(1)->RewardId, 1001);
    EXPECT_EQ(Slot(2)->CurrentStatus, OrderStatus::New);
    EXPECT_EQ(service->ValidOrders().size(), 3u);
}

// A slot with several history entries takes the last one in the answer's order, whatever their
// indexes: after a wrap the latest entry has the lower index.
TEST_F(OrderDeskGameTest, ASlotRestoresItsLastHistoryEntryInTheAnswersOrder) {
    service->Dispose();
    service->SetConfig(game->Get<IOrderDeskData>()->GetSlotDataList());
    service->SetPlayerOrders({
        OrderStatusData{2, 2, 211, 2101, OrderStatus::New, 5},
        OrderStatusData{1, 1, 101, 1001, OrderStatus::New, 3},
        OrderStatusData{2, 1, 201, 2001, OrderStatus::New, 6},
    });
    service->Init();
    RunSeconds(1);
    const auto slot = Slot(2);
    EXPECT_EQ(slot->CurrentIndex, 1);
    EXPECT_EQ(slot->RequirementId, 201);
    EXPECT_EQ(slot->RewardId, 2001);
    EXPECT_EQ(service->GetAmountCompletedOrders(2), 6);
    EXPECT_EQ(service->GetAmountCompletedOrders(1), 3);
}

// A Before order: the send hands the bench over (it leaves the map) and starts the cooldown; at
// its end the claim places the statue reward with the server's id, pays, reports the completion
// once and draws the next scenario.
TEST_F(OrderDeskGameTest, ABeforeOrderIsSentThenClaimedAtTheEndOfItsCooldown) {
    const auto slot = Slot(2);
    const auto bench = TownObject(26, 29, 22);
    ASSERT_NE(bench, nullptr);
    int completed = 0;
    auto heard = game->Get<SignalOrderCompleted>()->AddListener(
        [&completed](const std::shared_ptr<OrderDeskSlotData>&) { ++completed; });

    std::vector<bool> answers;
    game->Get<SignalSendOrder>()->Dispatch(slot, {bench}, {},
                                           [&answers](bool done) { answers.push_back(done); });
    RunSeconds(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", 2));
    const auto sends = game->RequestsTo("POST", "/v1/user/orders/send");
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(NamesOf(sends[1]),
              (std::vector<std::string>{"order_id", "item_collection", "reward", "order_requirement_id",
                                        "order_reward_id", "order_index"}));
    EXPECT_EQ(ParameterOf(sends[1], "order_id"), "2");
    EXPECT_EQ(ParameterOf(sends[1], "item_collection"),
              R"({"buildings":[{"x":29,"y":22,"bss_id":1,"building_id":26,"building_level":2}],)"
              R"("products":[],"displayedOrder":[],"requirementId":201,"rewardId":2001,"index":1})");
    EXPECT_EQ(ParameterOf(sends[1], "reward"), "null");
    EXPECT_EQ(TownObject(26, 29, 22), nullptr) << "the bench left the map";
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::WaitForClaim);
    const std::shared_ptr<ITimer> timer = service->TimerOf(*slot);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer, game->Get<ITimerService>()->GetActiveTimer(TimerType::OrderTimer, 2));
    EXPECT_FALSE(service->GetOrderDeskByType(OrderDeskType::City)->HasClaimOrder());

    // A claim while the cooldown runs is refused: the cooldown's end would pay it again.
    answers.clear();
    service->SendClaim(slot, [&answers](bool done) { answers.push_back(done); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    RunSeconds(61);
    EXPECT_EQ(service->TimerOf(*slot), nullptr);
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::WaitForClaim)
        << "a slot waiting for its claim keeps its order";
    EXPECT_TRUE(service->GetOrderDeskByType(OrderDeskType::City)->HasClaimOrder());

    const auto wallet = game->Get<IPlayerResources>();
    const int coins = wallet->SoftCurrency();
    answers.clear();
    service->SendClaim(slot, [&answers](bool done) { answers.push_back(done); });
    service->SendClaim(slot, [&answers](bool done) { answers.push_back(done); });
    for (int frame = 0; frame < 600 && answers.size() < 2; ++frame) {
        game->Tick(1.0f / 60.0f);
    }
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", 4));
    RunSeconds(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "a second claim while one runs is refused";
    EXPECT_EQ(wallet->SoftCurrency(), coins + 20) << "the claim pays its coins once";
    const auto claims = game->RequestsTo("POST", "/v1/user/orders/send");
    ASSERT_EQ(claims.size(), 4u) << "the claim and the next order's report";
    EXPECT_EQ(
        ParameterOf(claims[2], "item_collection"),
        R"({"buildings":[],"products":[],"displayedOrder":[],"requirementId":201,"rewardId":2001,"index":1})");
    const nlohmann::json reward = nlohmann::json::parse(ParameterOf(claims[2], "reward"));
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0]["building_id"], 21);
    EXPECT_EQ(reward[0]["building_level"], 1);
    EXPECT_EQ(reward[0]["claimed"], 2);
    EXPECT_EQ(ParameterOf(claims[2], "reward").find('\n') != std::string::npos, true) << "indented";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(slot->CompletedOrders, 1);
    EXPECT_EQ(slot->CurrentIndex, 2);
    EXPECT_EQ(slot->RequirementId, 211);
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::New);
    const nlohmann::json next = nlohmann::json::parse(ParameterOf(claims[3], "displayed_order"));
    EXPECT_EQ(next["OrderLoadModel"][0]["order_requirement_id"], 211);
    // The placed statue took the server's map id.
    const auto statue = TownObject(21, reward[0]["x"].get<int>(), reward[0]["y"].get<int>());
    ASSERT_NE(statue, nullptr);
    EXPECT_GT(statue->MapID().Value(), 0);
}

// A skip reports the displayed order's four fields and starts the skip timer; its end draws the
// slot's next order.
TEST_F(OrderDeskGameTest, ASkipWaitsForItsTimerThenDrawsTheNextOrder) {
    const auto slot = Slot(1);
    auto shown = std::make_shared<ItemDisplayedOrder>(ItemDisplayedOrder{1, 1, 101, 1001, 0});
    game->Get<SignalSkipOrder>()->Dispatch(slot, shown);
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/skip", 1));
    const auto skips = game->RequestsTo("POST", "/v1/user/orders/skip");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(NamesOf(skips[0]), (std::vector<std::string>{"order_id", "order_requirement_id",
                                                           "order_reward_id", "order_index"}));
    EXPECT_EQ(ParameterOf(skips[0], "order_requirement_id"), "101");
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::Skipped);
    EXPECT_TRUE(slot->TimerIsActive);
    const auto before = game->RequestsTo("POST", "/v1/user/orders/send").size();
    RunSeconds(31);
    EXPECT_FALSE(slot->TimerIsActive);
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::New);
    EXPECT_EQ(slot->CurrentIndex, 1) << "one scenario: the index wraps";
    EXPECT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", before + 1));
}

// A slot whose id has no skip timer data is not skipped: logged, no request, the order stays on show.
TEST_F(OrderDeskGameTest, ASkipWithoutTimerDataChangesNothing) {
    const auto slot = Slot(1);
    slot->Id = 7;  // the sample's timers cover slots 1 to 5
    auto shown = std::make_shared<ItemDisplayedOrder>(ItemDisplayedOrder{7, 1, 101, 1001, 0});
    game->Get<SignalSkipOrder>()->Dispatch(slot, shown);
    RunSeconds(1);
    EXPECT_TRUE(game->Logged("Can not skip! Ship without a timer!"));
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/orders/skip").empty());
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::New);
    EXPECT_FALSE(slot->TimerIsActive);
    EXPECT_EQ(slot->TimerType, TimerType::Non);
    EXPECT_EQ(slot->RequirementId, 101);
    slot->Id = 1;
}

// An After order is paid at the send: the coins come at once and the cooldown runs; a free skip
// of the cooldown ends it through the timer service and the next order is drawn.
TEST_F(OrderDeskGameTest, AnAfterOrderIsPaidAtTheSendAndItsCooldownCanBeSkippedForFree) {
    const auto slot = Slot(1);
    const auto statue = TownObject(21, 21, 22);
    ASSERT_NE(statue, nullptr);
    int completed = 0;
    auto heard = game->Get<SignalOrderCompleted>()->AddListener(
        [&completed](const std::shared_ptr<OrderDeskSlotData>&) { ++completed; });
    const auto wallet = game->Get<IPlayerResources>();
    const int coins = wallet->SoftCurrency();
    // An order whose buildings are not handed over is not sent.
    std::vector<bool> answers;
    game->Get<SignalSendOrder>()->Dispatch(Slot(3), {}, {},
                                           [&answers](bool done) { answers.push_back(done); });
    game->Get<SignalSendOrder>()->Dispatch(slot, {statue}, {},
                                           [&answers](bool done) { answers.push_back(done); });
    for (int frame = 0; frame < 600 && answers.size() < 2; ++frame) {
        game->Tick(1.0f / 60.0f);
    }
    RunSeconds(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(wallet->SoftCurrency(), coins + 50 + 30) << "slot 1's and slot 3's coins, once each";
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::Completed);
    const std::shared_ptr<ITimer> timer = service->TimerOf(*slot);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(service->FirstTimerToFinish() != nullptr, true);

    service->SkipNextOrderForFree(true);
    service->ShowSkipPopup(timer);
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/timers/skip/91", 1));
    RunSeconds(1);
    EXPECT_FALSE(service->SkipNextOrderForFree());
    const auto skips = game->RequestsTo("POST", "/v1/user/timers/skip/91");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(ParameterOf(skips[0], "for_free"), "1");
    EXPECT_EQ(service->TimerOf(*slot), nullptr);
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::New);
}

// An order whose buildings are not all on the map is refused (false), logged, and nothing changes:
// no request, no timer, the order stays on show; the same holds for a second send of a slot that
// is already on its cooldown.
TEST_F(OrderDeskGameTest, AnOrderThatIsNotReadyIsRefused) {
    RemoveTheStatues();
    const auto slot = Slot(1);
    const std::size_t sends = game->RequestsTo("POST", "/v1/user/orders/send").size();
    std::vector<bool> answers;
    game->Get<SignalSendOrder>()->Dispatch(slot, {}, {}, [&answers](bool done) { answers.push_back(done); });
    RunSeconds(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(slot->CurrentStatus, OrderStatus::New);
    EXPECT_FALSE(slot->TimerIsActive);
    EXPECT_EQ(service->TimerOf(*slot), nullptr);
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/orders/send").size(), sends);
    EXPECT_FALSE(service->ReadyToSend(*slot));
    EXPECT_TRUE(service->HasAvailableOrder(OrderDeskType::City)) << "slot 2's bench still stands";
}

// A slot whose pool has nothing to draw, or whose drawn requirement pays nothing, gets no order
// (logged) while the other slots draw theirs; nothing is reported for it.
TEST_F(OrderDeskGameTest, ASlotWithNothingToDrawGetsNoOrder) {
    std::vector<OrderDeskSlotData> config = game->Get<IOrderDeskData>()->GetSlotDataList();
    ASSERT_EQ(config.size(), 5u);
    for (OrderDeskSlotData& slot : config) {
        if (slot.Id == 1) {
            slot.Requirements[10].clear();
        } else if (slot.Id == 3) {
            // A copy: the balance holder's records stay as they came.
            auto unpaid = std::make_shared<OrderRequirement>(*slot.Requirements[30].at(0));
            unpaid->PossibleRewards.clear();
            slot.Requirements[30] = {unpaid};
        }
    }
    service->Dispose();
    service->SetConfig(config);
    service->SetPlayerOrders({});
    service->Init();
    RunSeconds(1);
    EXPECT_FALSE(Slot(1)->HasCurrentRequirements);
    EXPECT_EQ(Slot(1)->CurrentOrderRequirement, nullptr);
    EXPECT_FALSE(Slot(3)->HasCurrentRequirements);
    EXPECT_EQ(Slot(2)->RequirementId, 201) << "the other slots draw theirs";
    std::vector<bool> answers;
    game->Get<SignalSendOrder>()->Dispatch(Slot(1), {}, {},
                                           [&answers](bool done) { answers.push_back(done); });
    EXPECT_EQ(answers, std::vector<bool>{false}) << "a slot without an order sends nothing";
}

// The switch-on condition of slot 4 (player level 5) fires once the player reaches it: the slot
// takes part on the farm desk, draws its order and the HUD hears of it.
TEST_F(OrderDeskGameTest, ASlotSwitchesOnAndOffWithItsConditions) {
    ASSERT_FALSE(Slot(4)->IsAvailable);
    int triggered = 0;
    auto heard = game->Get<SignalOrderTriggered>()->AddListener([&triggered] { ++triggered; });
    const auto experience = game->Get<IPlayerExperience>();
    experience->CurrentLevel(5);
    experience->LevelUpAnimationFinished().Dispatch();
    RunSeconds(1);
    EXPECT_TRUE(Slot(4)->IsTriggeredOn);
    EXPECT_TRUE(Slot(4)->IsAvailable);
    EXPECT_EQ(Slot(4)->RequirementId, 401);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(service->GetOrderDeskByType(OrderDeskType::Farm)->AvailableOrders().size(), 2u);

    // Its off condition (level 8) switches it off again.
    experience->CurrentLevel(8);
    experience->LevelUpAnimationFinished().Dispatch();
    RunSeconds(1);
    EXPECT_FALSE(Slot(4)->IsTriggeredOn);
    EXPECT_TRUE(Slot(4)->IsTriggeredOff);
    EXPECT_EQ(triggered, 2);
}

// The city panel, opened by the desk and pressed through the event system: two orders as two cards
// and four placeholders, sorted (the ready Before order of position 2 before the After order of
// position 1 whose statues are gone); the ready order's send hands its bench over and the card
// shows the cooldown with its price; at the cooldown's end the card offers the claim, whose press
// pays and draws the next order.
TEST_F(OrderDeskGameTest, TheCityPanelSortsItsCardsAndSendsAndClaimsThroughThem) {
    RemoveTheStatues();
    service->OpenOrdersPanel(OrderDeskType::City);
    RunFor(0.5);
    ASSERT_NE(CityPanel(), nullptr) << game->LogText();
    std::vector<OrderView*> cards = Cards();
    ASSERT_EQ(cards.size(), 6u);
    std::vector<int> shown;
    for (const OrderView* card : cards) {
        shown.push_back(SlotIdOf(card));
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0, 0, 0, 0})) << "ready first, then unmet, then placeholders";
    EXPECT_TRUE(cards[0]->PartActive(OrderView::kBgOrderReady));
    EXPECT_TRUE(cards[0]->PartActive(OrderView::kSendEnabled));
    EXPECT_TRUE(cards[1]->PartActive(OrderView::kSendDisabled));
    for (std::size_t index = 2; index < cards.size(); ++index) {
        EXPECT_TRUE(cards[index]->PartActive(OrderView::kBgOrderInactive));
    }
    EXPECT_EQ(CityPanel()->GetButtonSendById(7), nullptr) << "no card shows slot 7";

    // A placeholder does not react.
    std::size_t sendsHeard = 0;
    auto heard = game->Get<SignalSendOrder>()->AddListener(
        [&sendsHeard](
            const std::shared_ptr<OrderDeskSlotData>&, const std::vector<std::shared_ptr<IMapObject>>&,
            const std::unordered_map<Id<Product>, int>&, const std::function<void(bool)>&) { ++sendsHeard; });
    game->Press(*cards[2]->SendButton());
    EXPECT_EQ(sendsHeard, 0u);

    // The unmet order's press is refused by the desk: the notice rises, nothing is sent.
    const std::size_t before = game->RequestsTo("POST", "/v1/user/orders/send").size();
    ASSERT_TRUE(game->Press(*cards[1]->SendButton()));
    EXPECT_EQ(sendsHeard, 1u);
    engine::GameObject* notice = CityPanel()->NoSpaceNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveSelf());
    const float start = notice->GetTransform().Position().y;
    RunFor(1.0);
    EXPECT_GT(notice->GetTransform().Position().y, start);
    RunFor(1.1);
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_NEAR(notice->GetTransform().Position().y, OrderDeskPanelViewBase::kNoSpaceHeight, 0.5f);
    EXPECT_EQ(Slot(1)->CurrentStatus, OrderStatus::New);

    // The ready Before order goes: its bench leaves the map and the card shows the cooldown.
    ASSERT_TRUE(game->Press(*CardOf(2)->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", before + 1));
    const auto sends = game->RequestsTo("POST", "/v1/user/orders/send");
    EXPECT_EQ(ParameterOf(sends[before], "order_id"), "2");
    EXPECT_EQ(ParameterOf(sends[before], "reward"), "null");
    EXPECT_EQ(TownObject(26, 29, 22), nullptr);
    RunFor(0.5);
    OrderView* cooling = CardOf(2);
    ASSERT_NE(cooling, nullptr);
    EXPECT_EQ(cooling, Cards()[0]) << "the card keeps its place after the send";
    // Slot 2 is a special order: its cooldown shows the special timer.
    EXPECT_TRUE(cooling->PartActive(OrderView::kTimerFolderSpecial));
    EXPECT_FALSE(cooling->PartActive(OrderView::kTimerFolder));
    EXPECT_FALSE(cooling->TimerText(true).empty());
    EXPECT_TRUE(cooling->PartActive(OrderView::kButtonPriceIcon));
    EXPECT_EQ(cooling->ButtonText(), "1") << "under a minute left costs the first band's price";

    // At its end the card offers the claim; the press pays and the next order comes.
    int completed = 0;
    auto done = game->Get<SignalOrderCompleted>()->AddListener(
        [&completed](const std::shared_ptr<OrderDeskSlotData>&) { ++completed; });
    RunSeconds(61);
    OrderView* claimable = CardOf(2);
    ASSERT_NE(claimable, nullptr);
    EXPECT_TRUE(claimable->PartActive(OrderView::kClaimableBg));
    ASSERT_TRUE(game->Press(*claimable->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", before + 3));
    RunSeconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Slot(2)->CurrentIndex, 2);
    EXPECT_EQ(Slot(2)->CurrentStatus, OrderStatus::New);
    ASSERT_NE(CardOf(2), nullptr);
    EXPECT_TRUE(CardOf(2)->PartActive(OrderView::kRequirementsContainer)) << "the next order on show";

    // The close button plays the closing sequence before the panel goes.
    ASSERT_TRUE(game->Press(CityPanel()->Close()->GetGameObject()));
    RunFor(0.3);
    EXPECT_TRUE(CityPanel() != nullptr && CityPanel()->Visible());
    RunFor(1.0);
    EXPECT_TRUE(CityPanel() == nullptr || !CityPanel()->Visible());
}

// Each opening of the city panel sorts its cards: claimable, ready, partly met (some of several
// requirements), unmet, on cooldown, ties by the slots' positions (slot 1 stands before slot 2).
TEST_F(OrderDeskGameTest, EachOpeningSortsTheCardsByTheirOrdersState) {
    const auto openedOrder = [this] {
        service->OpenOrdersPanel(OrderDeskType::City);
        RunFor(0.5);
        std::vector<int> ids;
        for (const OrderView* card : Cards()) {
            if (const int id = SlotIdOf(card); id > 0) {
                ids.push_back(id);
            }
        }
        if (CityPanel() != nullptr && CityPanel()->Close() != nullptr) {
            EXPECT_TRUE(game->Press(CityPanel()->Close()->GetGameObject()));
        }
        RunFor(1.5);
        return ids;
    };
    const auto slot1 = Slot(1);  // a statue
    const auto slot2 = Slot(2);  // a bench
    ASSERT_EQ(slot1->CurrentRequirements.size(), 1u);
    ASSERT_EQ(slot2->CurrentRequirements.size(), 1u);
    const auto statue = std::make_shared<WorthData>(*slot1->CurrentRequirements[0]);
    const auto bench = std::make_shared<WorthData>(*slot2->CurrentRequirements[0]);
    const auto benchObject = TownObject(26, 29, 22);
    ASSERT_NE(benchObject, nullptr);

    EXPECT_EQ(openedOrder(), (std::vector<int>{1, 2})) << "both ready: by position";

    // The statues gone: slot 1 meets nothing; slot 2, also asking for a statue, meets its bench.
    ASSERT_NO_FATAL_FAILURE(RemoveTheStatues());
    slot2->CurrentRequirements.push_back(statue);
    EXPECT_EQ(openedOrder(), (std::vector<int>{2, 1})) << "partly met before unmet";
    slot2->CurrentRequirements.pop_back();

    // Slot 1, also asking for the bench, meets one of two; slot 2 all.
    slot1->CurrentRequirements.push_back(bench);
    EXPECT_EQ(openedOrder(), (std::vector<int>{2, 1})) << "ready before partly met";
    slot1->CurrentRequirements.pop_back();

    std::vector<bool> answers;
    game->Get<SignalSendOrder>()->Dispatch(slot2, {benchObject}, {},
                                           [&answers](bool done) { answers.push_back(done); });
    RunSeconds(1);
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(openedOrder(), (std::vector<int>{1, 2})) << "unmet before on cooldown";

    RunSeconds(61);
    ASSERT_EQ(slot2->CurrentStatus, OrderStatus::WaitForClaim);
    EXPECT_EQ(openedOrder(), (std::vector<int>{2, 1})) << "claimable first";
}

// The HUD's desk buttons follow their desks: the city's shows its content while the desk has orders
// and, on its animator too, whether an order can be sent (Ready), nothing can (Empty) or a sent
// order waits to be claimed (Claim); its press opens the city panel.
TEST_F(OrderDeskGameTest, TheHudsDeskButtonsFollowTheirDesksAndOpenTheirPanels) {
    ShipNotificationButtonView* city = DeskButton(OrderDeskType::City);
    ShipNotificationButtonView* farm = DeskButton(OrderDeskType::Farm);
    ASSERT_NE(city, nullptr);
    ASSERT_NE(farm, nullptr);
    EXPECT_TRUE(city->Visible());
    EXPECT_EQ(city->State(), NotificationState::Ready);
    engine::Animator* animator = city->GetGameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool(ShipNotificationButtonView::kIsFilled));
    EXPECT_TRUE(animator->GetBool(ShipNotificationButtonView::kIsSent));
    EXPECT_TRUE(farm->Visible());
    EXPECT_EQ(farm->State(), NotificationState::Ready) << "the Farm's wheat field of level 3 meets slot 3";

    // Only slot 2's order stays ready; once it is sent nothing is, until its cooldown ends.
    RemoveTheStatues();
    ASSERT_TRUE(game->Press(city->GetGameObject()));
    RunFor(0.5);
    ASSERT_NE(CityPanel(), nullptr);
    ASSERT_NE(CardOf(2), nullptr);
    const std::size_t before = game->RequestsTo("POST", "/v1/user/orders/send").size();
    ASSERT_TRUE(game->Press(*CardOf(2)->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", before + 1));
    RunSeconds(1);
    EXPECT_EQ(city->State(), NotificationState::Empty);
    EXPECT_FALSE(animator->GetBool(ShipNotificationButtonView::kIsFilled));
    RunSeconds(61);
    EXPECT_EQ(city->State(), NotificationState::Claim);
    EXPECT_TRUE(animator->GetBool(ShipNotificationButtonView::kIsFilled));
    EXPECT_FALSE(animator->GetBool(ShipNotificationButtonView::kIsSent));
}

// A slot whose cooldown has a second or less left shows as a live order: slot 2's sent order, its
// panel opened then, offers its claim instead of the cooldown it shows with more time left.
TEST_F(OrderDeskGameTest, ACooldownWithASecondOrLessLeftShowsTheLiveOrder) {
    RemoveTheStatues();
    service->OpenOrdersPanel(OrderDeskType::City);
    RunFor(0.5);
    ASSERT_NE(CardOf(2), nullptr);
    const std::size_t before = game->RequestsTo("POST", "/v1/user/orders/send").size();
    ASSERT_TRUE(game->Press(*CardOf(2)->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", before + 1));
    RunFor(0.5);
    ASSERT_NE(CardOf(2), nullptr);
    EXPECT_TRUE(CardOf(2)->PartActive(OrderView::kTimerFolderSpecial)) << "on cooldown";
    ASSERT_TRUE(game->Press(CityPanel()->Close()->GetGameObject()));
    RunFor(1.5);
    ASSERT_TRUE(CityPanel() == nullptr || !CityPanel()->Visible());

    IOrderDesk* desk = service->GetOrderDeskByType(OrderDeskType::City);
    ASSERT_NE(desk, nullptr);
    const auto timeLeft = [&] {
        for (const std::shared_ptr<SlotInfo>& info : desk->AvailableOrders()) {
            if (info->Order != nullptr && info->Order->Id == 2 && info->Timer != nullptr) {
                return info->Timer->TimeLeft();
            }
        }
        return -1.0f;
    };
    for (int second = 0; second < 70 && timeLeft() > 1.0f; ++second) {
        RunSeconds(1);
    }
    ASSERT_GT(timeLeft(), 0.0f) << "the cooldown still runs";
    ASSERT_LE(timeLeft(), 1.0f);
    service->OpenOrdersPanel(OrderDeskType::City);
    game->RunFrames(3);
    ASSERT_NE(CardOf(2), nullptr);
    EXPECT_GT(timeLeft(), 0.0f);
    EXPECT_FALSE(CardOf(2)->PartActive(OrderView::kTimerFolderSpecial));
    EXPECT_TRUE(CardOf(2)->PartActive(OrderView::kClaimableBg)) << "the claim offered";
}

// The active children of an object that carry a component T, in order.
template <typename T>
std::vector<T*> ActiveItemsOf(engine::GameObject* parent) {
    std::vector<T*> items;
    for (std::size_t index = 0; parent != nullptr && index < parent->ChildCount(); ++index) {
        engine::GameObject& child = parent->GetChild(index);
        if (auto* item = child.GetComponent<T>(); item != nullptr && child.ActiveSelf()) {
            items.push_back(item);
        }
    }
    return items;
}

// A card's requirement items show the sprite of the first image of the building's icon, and its
// reward items hold the reward's icon in their container; shown again, the card takes the same
// icons from the pool instead of making new ones.
TEST_F(OrderDeskGameTest, TheCardsShowTheIconsOfTheBuildingsAskedForAndOfTheRewards) {
    const auto icons = game->Get<IIconProvider>();
    ASSERT_NE(icons, nullptr);
    ASSERT_NE(icons->Rewards(), nullptr) << "the sample ships its icons";
    const std::shared_ptr<OrderDeskSlotData> slot = Slot(2);
    ASSERT_NE(slot, nullptr);
    ASSERT_FALSE(slot->CurrentRequirements.empty());
    ASSERT_FALSE(slot->CurrentRewards.empty());

    // The sample's building icons are placeholders whose image has no sprite yet: give them one.
    for (const auto& asked : slot->CurrentRequirements) {
        const engine::GameObject* icon = icons->GetBuildingView(asked->Id, asked->Level);
        ASSERT_NE(icon, nullptr) << "building " << asked->Id;
        auto* art = const_cast<engine::GameObject*>(icon)->GetComponentInChildren<ui::Image>(true);
        ASSERT_NE(art, nullptr);
        ui::Sprite sprite;
        sprite.name = "BuildingArt";
        art->SetSprite(sprite);
    }

    std::size_t madeIcons = 0;
    for (int shown = 0; shown < 2; ++shown) {
        service->OpenOrdersPanel(OrderDeskType::City);
        RunFor(0.5);
        OrderView* card = CardOf(2);
        ASSERT_NE(card, nullptr) << game->LogText();

        const std::vector<OrderItem*> requirements = ActiveItemsOf<OrderItem>(card->RequirementsContainer());
        ASSERT_EQ(requirements.size(), slot->CurrentRequirements.size());
        for (std::size_t index = 0; index < requirements.size(); ++index) {
            engine::GameObject* shownIcon =
                ui::FindDescendant(requirements[index]->GetGameObject(), OrderItem::kIcon);
            const auto* image = shownIcon != nullptr ? shownIcon->GetComponent<ui::Image>() : nullptr;
            ASSERT_NE(image, nullptr);
            ASSERT_TRUE(image->GetSprite().has_value()) << "requirement " << index;
            EXPECT_EQ(image->GetSprite()->name, "BuildingArt") << "requirement " << index;
        }

        const std::vector<ShipRewardItem*> rewards = ActiveItemsOf<ShipRewardItem>(card->RewardsContainer());
        ASSERT_EQ(rewards.size(), slot->CurrentRewards.size());
        for (std::size_t index = 0; index < rewards.size(); ++index) {
            const engine::GameObject* original = icons->Rewards()->GetView(*slot->CurrentRewards[index]);
            ASSERT_NE(original, nullptr) << "reward " << index;
            engine::GameObject* container = rewards[index]->Container();
            ASSERT_NE(container, nullptr);
            std::vector<std::string> active;
            for (std::size_t child = 0; child < container->ChildCount(); ++child) {
                if (container->GetChild(child).ActiveSelf()) {
                    active.push_back(container->GetChild(child).Name());
                }
            }
            ASSERT_EQ(active.size(), 1u) << "reward " << index;
            EXPECT_EQ(active[0].rfind(original->Name(), 0), 0u) << active[0] << " for " << original->Name();
        }
        // Every icon the panel's reward items hold, shown or put away.
        std::size_t children = 0;
        for (OrderView* any : Cards()) {
            for (std::size_t index = 0;
                 any->RewardsContainer() != nullptr && index < any->RewardsContainer()->ChildCount();
                 ++index) {
                auto* item = any->RewardsContainer()->GetChild(index).GetComponent<ShipRewardItem>();
                children +=
                    item != nullptr && item->Container() != nullptr ? item->Container()->ChildCount() : 0;
            }
        }
        if (shown == 0) {
            madeIcons = children;
        } else {
            EXPECT_EQ(children, madeIcons) << "the icons come back from the pool";
        }
        ASSERT_TRUE(game->Press(CityPanel()->Close()->GetGameObject()));
        RunFor(1.5);
    }
}

// A special order on cooldown shows its possible rewards one icon a frame, one per distinct id
// (the sample's slot 2 may pay a statue or coins: two icons, without amounts); closing the panel
// in between stops the fill.
TEST_F(OrderDeskGameTest, ASpecialOrderOnCooldownShowsItsPossibleRewardsOneAFrame) {
    RemoveTheStatues();
    service->OpenOrdersPanel(OrderDeskType::City);
    RunFor(0.5);
    ASSERT_NE(CardOf(2), nullptr) << game->LogText();
    const std::size_t before = game->RequestsTo("POST", "/v1/user/orders/send").size();
    ASSERT_TRUE(game->Press(*CardOf(2)->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", before + 1));
    const auto rewardsShown = [this] {
        OrderView* card = CardOf(2);
        if (card == nullptr || !card->PartActive(OrderView::kTimerFolderSpecial)) {
            return std::vector<std::string>{};
        }
        std::vector<std::string> names;
        for (ShipRewardItem* item : ActiveItemsOf<ShipRewardItem>(card->RewardsContainer())) {
            engine::GameObject* container = item->Container();
            for (std::size_t child = 0; container != nullptr && child < container->ChildCount(); ++child) {
                if (container->GetChild(child).ActiveSelf()) {
                    names.push_back(container->GetChild(child).Name());
                }
            }
        }
        return names;
    };
    // Frame by frame from the first icon on.
    std::vector<std::size_t> counts;
    for (int frame = 0; frame < 120 && (counts.empty() || counts.back() < 2); ++frame) {
        game->Tick(1.0f / 60.0f);
        const std::size_t shown = rewardsShown().size();
        if (shown > 0) {
            counts.push_back(shown);
        }
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2})) << "one icon a frame";
    const std::vector<std::string> names = rewardsShown();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind("BuildingIcon", 0), 0u) << names[0];
    EXPECT_EQ(names[1].rfind("SoftCurrencyIcon", 0), 0u)
        << names[1] << ": the second coins share the first's id";
    RunFor(0.5);
    EXPECT_EQ(rewardsShown().size(), 2u) << "nothing more";

    // A long list of possible rewards, shown again and closed while it fills: the fill stops with
    // the panel and takes no more items of the card afterwards.
    ASSERT_TRUE(game->Press(CityPanel()->Close()->GetGameObject()));
    RunFor(1.5);
    std::vector<std::shared_ptr<WorthData>> many;
    for (int id = 1; id <= 400; ++id) {
        many.push_back(std::make_shared<WorthData>(WorthType::Products, id, 1));
    }
    Slot(2)->AllPossibleRewards = many;
    service->OpenOrdersPanel(OrderDeskType::City);
    for (int frame = 0; frame < 120 && rewardsShown().empty(); ++frame) {
        game->Tick(1.0f / 60.0f);
    }
    OrderView* card = CardOf(2);
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(ActiveItemsOf<ShipRewardItem>(card->RewardsContainer()).empty());
    ASSERT_TRUE(game->Press(CityPanel()->Close()->GetGameObject()));
    RunFor(1.5);
    ASSERT_TRUE(CityPanel() == nullptr || !CityPanel()->Visible());
    EXPECT_TRUE(ActiveItemsOf<ShipRewardItem>(card->RewardsContainer()).empty()) << "cleared with the panel";
    RunFor(5.0);
    EXPECT_TRUE(ActiveItemsOf<ShipRewardItem>(card->RewardsContainer()).empty()) << "the fill stopped";
}

// The buildings the orders on show ask for carry an order icon each, following their views; a long
// tap hides the icons until the finger lifts, and buildings that leave the map lose theirs.
TEST_F(OrderDeskGameTest, TheBuildingsTheOrdersAskForCarryOrderIcons) {
    const auto targets = [&] {
        std::vector<MapObjectView*> found;
        for (IOrderMapObjectIcon* icon : service->OrderIcons()) {
            auto* view = dynamic_cast<OrderMapObjectIconView*>(icon);
            found.push_back(view != nullptr ? view->Target() : nullptr);
        }
        return found;
    };
    const auto viewOf = [&](int typeId, int x, int y) {
        return game->Get<IGameManager>()->GetMapObjectView(TownObject(typeId, x, y));
    };
    MapObjectView* statue = viewOf(21, 21, 22);
    MapObjectView* otherStatue = viewOf(21, 25, 22);
    MapObjectView* bench = viewOf(26, 29, 22);
    ASSERT_NE(statue, nullptr);
    ASSERT_NE(bench, nullptr);
    const std::vector<MapObjectView*> atStart = targets();
    for (MapObjectView* view : {statue, otherStatue, bench}) {
        EXPECT_EQ(std::count(atStart.begin(), atStart.end(), view), 1) << view->GetGameObject().Name();
    }
    EXPECT_EQ(std::count(atStart.begin(), atStart.end(), nullptr), 0);
    auto* canvas = dynamic_cast<WorldSpaceCanvas*>(game->Get<IWorldSpaceCanvas>().get());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->OrderIconsInUse(), atStart.size());

    // A long tap hides every icon until the release.
    game->Get<SignalOnLongTapMapObjectView>()->Dispatch(600, engine::Vector3{}, bench);
    for (IOrderMapObjectIcon* icon : service->OrderIcons()) {
        EXPECT_FALSE(dynamic_cast<OrderMapObjectIconView*>(icon)->Shown());
    }
    game->Get<SignalOnReleaseTouch>()->Dispatch();
    for (IOrderMapObjectIcon* icon : service->OrderIcons()) {
        EXPECT_TRUE(dynamic_cast<OrderMapObjectIconView*>(icon)->Shown());
    }

    // The statues leave the Town: their icons go back to the canvas.
    RemoveTheStatues();
    RunFor(0.5);
    const std::vector<MapObjectView*> after = targets();
    EXPECT_EQ(after.size(), atStart.size() - 2);
    EXPECT_EQ(std::count(after.begin(), after.end(), bench), 1);
    EXPECT_EQ(canvas->OrderIconsInUse(), after.size());
}

// The main button locks itself for a second after a press; a send within the refresh wait after a
// done send is ignored by the panel.
TEST_F(OrderDeskGameTest, TheCardsMainButtonActsOnceASecond) {
    // Slot 1's statues are gone: its sends are refused and its card stays as it is.
    RemoveTheStatues();
    service->OpenOrdersPanel(OrderDeskType::City);
    RunFor(0.5);
    ASSERT_NE(CityPanel(), nullptr);
    std::size_t sendsHeard = 0;
    auto heard = game->Get<SignalSendOrder>()->AddListener(
        [&sendsHeard](
            const std::shared_ptr<OrderDeskSlotData>&, const std::vector<std::shared_ptr<IMapObject>>&,
            const std::unordered_map<Id<Product>, int>&, const std::function<void(bool)>&) { ++sendsHeard; });
    struct Case {
        double apart;
        std::size_t heard;
    };
    for (const Case& row : {Case{0.5, 1}, Case{1.2, 2}}) {
        OrderView* card = CardOf(1);
        ASSERT_NE(card, nullptr);
        sendsHeard = 0;
        card->OnClickSend();
        RunFor(row.apart);
        card = CardOf(1);
        ASSERT_NE(card, nullptr);
        card->OnClickSend();
        EXPECT_EQ(sendsHeard, row.heard) << "presses " << row.apart << " s apart";
        RunFor(2.0);
    }

    // Slot 2's send goes; a press of another card within the refresh wait is ignored.
    sendsHeard = 0;
    CardOf(2)->OnClickSend();
    RunFor(0.1);
    ASSERT_EQ(sendsHeard, 1u);
    ASSERT_TRUE(service->TimerOf(*Slot(2)) != nullptr) << "the send went";
    CardOf(1)->OnClickSend();
    EXPECT_EQ(sendsHeard, 1u);
    // That press still locked its card's button for a second.
    RunFor(1.1);
    CardOf(1)->OnClickSend();
    EXPECT_EQ(sendsHeard, 2u);
}

// Sends slot 1's After order through its card and runs until the card shows the cooldown.
OrderView* SendSlotOneAndWaitForItsCooldown(OrderDeskGameTest& test) {
    test.service->OpenOrdersPanel(OrderDeskType::City);
    test.RunFor(0.5);
    OrderView* card = test.CityPanel() != nullptr ? test.CardOf(1) : nullptr;
    if (card == nullptr || !test.game->Press(*card->SendButton())) {
        return nullptr;
    }
    test.RunFor(1.0);
    return test.CardOf(1);
}

class OrderDeskPopupGameTest : public OrderDeskGameTest {
public:
    void Rebind(FarrowdaleGameContext& context) override {
        context.GetInjectionBinder().Bind<IPopupManager>().ToValue(static_cast<IPopupManager&>(popups));
    }
    fd::testing::QuietPopupManager popups;
};

// A priced cooldown: the card's main button asks for the skip-timer popup and skips nothing
// itself; the popup's Ok ends the cooldown and the slot's next order follows.
TEST_F(OrderDeskPopupGameTest, APricedCooldownAsksForTheSkipPopup) {
    OrderView* cooling = SendSlotOneAndWaitForItsCooldown(*this);
    ASSERT_NE(cooling, nullptr);
    ASSERT_NE(service->TimerOf(*Slot(1)), nullptr);
    EXPECT_TRUE(cooling->PartActive(OrderView::kButtonPriceIcon));
    popups.shown.clear();
    popups.closes.clear();
    ASSERT_TRUE(game->Press(*cooling->SendButton()));
    RunFor(0.2);
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0]->PopupKind(), SkipTimerPopupSettings::kPopupKind);
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/timers/skip/91").empty());
    EXPECT_NE(service->TimerOf(*Slot(1)), nullptr);
    popups.shown[0]->Result = PopupResult::Ok;
    ASSERT_TRUE(static_cast<bool>(popups.closes[0]));
    popups.closes[0]();
    RunSeconds(1);
    EXPECT_EQ(service->TimerOf(*Slot(1)), nullptr);
    EXPECT_EQ(Slot(1)->CurrentStatus, OrderStatus::New);
}

// Skip prices of 0, as the tutorial's skip step makes them.
class ZeroSkipPrice final : public ISkipTimerHelper {
public:
    std::shared_ptr<WorthData> GetWorthDataForTime(int) const override { return Free(); }
    std::shared_ptr<WorthData> GetWorthDataForTime(float) const override { return Free(); }

private:
    static std::shared_ptr<WorthData> Free() { return std::make_shared<WorthData>(WorthType::Hard, 0, 0, 0); }
};

class OrderDeskZeroPriceGameTest : public OrderDeskGameTest {
public:
    void Rebind(FarrowdaleGameContext& context) override {
        context.GetInjectionBinder().Bind<ISkipTimerHelper>().ToValue(
            std::static_pointer_cast<ISkipTimerHelper>(std::make_shared<ZeroSkipPrice>()));
    }
};

// A cooldown priced 0 shows as free and its press ends it without a popup, not reported as a
// free skip; the slot's next order follows.
TEST_F(OrderDeskZeroPriceGameTest, ACooldownPricedZeroIsSkippedWithoutAPopup) {
    OrderView* cooling = SendSlotOneAndWaitForItsCooldown(*this);
    ASSERT_NE(cooling, nullptr);
    EXPECT_FALSE(cooling->PartActive(OrderView::kButtonPriceIcon));
    ASSERT_TRUE(game->Press(*cooling->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/timers/skip/91", 1));
    RunSeconds(1);
    EXPECT_FALSE(game->Get<IPopupManager>()->IsPopupActive(SkipTimerPopupSettings::kPopupKind));
    EXPECT_NE(ParameterOf(game->RequestsTo("POST", "/v1/user/timers/skip/91")[0], "for_free"), "1");
    EXPECT_EQ(service->TimerOf(*Slot(1)), nullptr);
    EXPECT_EQ(Slot(1)->CurrentStatus, OrderStatus::New);
    ASSERT_NE(CardOf(1), nullptr);
    EXPECT_TRUE(CardOf(1)->PartActive(OrderView::kRequirementsContainer)) << "the next order on show";
}

// No price band for any time left.
class NoSkipPrice final : public ISkipTimerHelper {
public:
    std::shared_ptr<WorthData> GetWorthDataForTime(int) const override { return nullptr; }
    std::shared_ptr<WorthData> GetWorthDataForTime(float) const override { return nullptr; }
};

class OrderDeskNoPriceGameTest : public OrderDeskGameTest {
public:
    void Rebind(FarrowdaleGameContext& context) override {
        context.GetInjectionBinder().Bind<ISkipTimerHelper>().ToValue(
            std::static_pointer_cast<ISkipTimerHelper>(std::make_shared<NoSkipPrice>()));
    }
};

// A cooldown without a price band shows no price, and its press asks for no popup and skips
// nothing: logged, the cooldown runs on.
TEST_F(OrderDeskNoPriceGameTest, ACooldownWithoutAPriceIsNotSkipped) {
    OrderView* cooling = SendSlotOneAndWaitForItsCooldown(*this);
    ASSERT_NE(cooling, nullptr);
    EXPECT_FALSE(cooling->PartActive(OrderView::kButtonPriceIcon));
    ASSERT_TRUE(game->Press(*cooling->SendButton()));
    RunSeconds(1);
    EXPECT_TRUE(game->Logged("No skip price for"));
    EXPECT_FALSE(game->Get<IPopupManager>()->IsPopupActive(SkipTimerPopupSettings::kPopupKind));
    EXPECT_TRUE(game->RequestsTo("POST", "/v1/user/timers/skip/91").empty());
    EXPECT_NE(service->TimerOf(*Slot(1)), nullptr);
}

// The city's place search with only `budget` places left: the searches after them find none.
class PlacesLeft final : public IContinuousLocationRetriever {
public:
    explicit PlacesLeft(IContinuousLocationRetriever& city) : m_city(city) {}
    int budget = 0;

    void EnqueueGetConstructablePositionAsync(engine::Vector2Int startPosition, const SearchData& searchData,
                                              bool removeExistingTask, SearchType type,
                                              CellCallback callback) override {
        if (budget <= 0) {
            callback(std::nullopt);
            return;
        }
        --budget;
        m_city.EnqueueGetConstructablePositionAsync(startPosition, searchData, removeExistingTask, type,
                                                    std::move(callback));
    }
    void EnqueueGetConstructablePositionAsync(engine::Vector2Int startPosition, const SearchData& searchData,
                                              SearchType type, CellCallback callback) override {
        EnqueueGetConstructablePositionAsync(startPosition, searchData, true, type, std::move(callback));
    }
    signals::Signal<>& OnFreeLocationsChanged() override { return m_city.OnFreeLocationsChanged(); }

private:
    IContinuousLocationRetriever& m_city;
};

// An After order paying three reward buildings that takes one building from the map: with one
// place left the send is refused, the notice rises to its height in two seconds and nothing
// changes; with two places left it goes.
TEST_F(OrderDeskGameTest, AnAfterOrderNeedsPlacesForItsRewardsLessTheBuildingsItTakes) {
    std::vector<OrderDeskSlotData> config = game->Get<IOrderDeskData>()->GetSlotDataList();
    for (OrderDeskSlotData& slot : config) {
        if (slot.Id == 1) {
            auto requirement = std::make_shared<OrderRequirement>(*slot.Requirements[10].at(0));
            auto reward = std::make_shared<OrderReward>(*requirement->PossibleRewards.at(0));
            reward->Rewards = {std::make_shared<WorthData>(WorthType::Building, 21, 3, 1)};
            requirement->PossibleRewards = {reward};
            slot.Requirements[10] = {requirement};
        }
    }
    service->Dispose();
    service->SetConfig(config);
    service->SetPlayerOrders({});
    service->Init();
    RunSeconds(1);
    PlacesLeft places(*service->jContinuousLocationRetriever);
    // The desk gets the city's search back however the test ends.
    struct Restore {
        OrderDeskService& desk;
        IContinuousLocationRetriever* city;
        ~Restore() { desk.jContinuousLocationRetriever = city; }
    } restore{*service, service->jContinuousLocationRetriever};
    service->jContinuousLocationRetriever = &places;
    service->OpenOrdersPanel(OrderDeskType::City);
    RunFor(0.5);
    ASSERT_NE(CardOf(1), nullptr);

    const std::size_t sends = game->RequestsTo("POST", "/v1/user/orders/send").size();
    places.budget = 1;
    ASSERT_TRUE(game->Press(*CardOf(1)->SendButton()));
    RunFor(0.5);
    engine::GameObject* notice = CityPanel()->NoSpaceNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveSelf());
    RunFor(1.6);
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_NEAR(notice->GetTransform().Position().y, OrderDeskPanelViewBase::kNoSpaceHeight, 0.5f);
    EXPECT_EQ(Slot(1)->CurrentStatus, OrderStatus::New);
    EXPECT_EQ(service->TimerOf(*Slot(1)), nullptr);
    EXPECT_NE(TownObject(21, 21, 22), nullptr) << "the statue stays";
    EXPECT_EQ(game->RequestsTo("POST", "/v1/user/orders/send").size(), sends);

    places.budget = 2;
    ASSERT_TRUE(game->Press(*CardOf(1)->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", sends + 1));
    RunSeconds(1);
    EXPECT_EQ(Slot(1)->CurrentStatus, OrderStatus::Completed);
    EXPECT_FALSE(notice->ActiveSelf());
}

// A farm desk's reward building is searched for and placed on the Farm, and reported with the
// Farm's sector; the Town gets nothing.
TEST_F(OrderDeskGameTest, AFarmOrdersRewardBuildingLandsOnTheFarm) {
    constexpr int kStatue = 21;
    std::vector<OrderDeskSlotData> config = game->Get<IOrderDeskData>()->GetSlotDataList();
    for (OrderDeskSlotData& slot : config) {
        if (slot.Id == 3) {
            auto requirement = std::make_shared<OrderRequirement>(*slot.Requirements[30].at(0));
            auto reward = std::make_shared<OrderReward>(*requirement->PossibleRewards.at(0));
            reward->Rewards = {std::make_shared<WorthData>(WorthType::Building, kStatue, 1, 1)};
            requirement->PossibleRewards = {reward};
            slot.Requirements[30] = {requirement};
        }
    }
    service->Dispose();
    service->SetConfig(config);
    service->SetPlayerOrders({});
    service->Init();
    RunSeconds(1);  // the restarted desk reports its orders
    IGameManager* manager = game->Get<IGameManager>().get();
    ICityMap* farm = manager->GetMap(BusinessSectorsTypes::Farm);
    ICityMap* town = manager->GetMap(BusinessSectorsTypes::Town);
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(town, nullptr);
    const auto count = [](ICityMap& map, int type) {
        const auto* objects = map.FindAllMapObjects(Id_IMapObjectType(type));
        return objects != nullptr ? objects->size() : 0u;
    };
    const std::size_t townStatues = count(*town, kStatue);
    const std::size_t farmStatues = count(*farm, kStatue);
    const std::shared_ptr<IMapObject> field = TownObject(45, 2, 12);  // the wheat field of level 3
    ASSERT_NE(field, nullptr);

    const std::size_t sends = game->RequestsTo("POST", "/v1/user/orders/send").size();
    std::vector<bool> answers;
    game->Get<SignalSendOrder>()->Dispatch(Slot(3), {field}, {},
                                           [&answers](bool done) { answers.push_back(done); });
    const auto sentOrder = [this, sends] {
        const auto all = game->RequestsTo("POST", "/v1/user/orders/send");
        const auto found =
            std::find_if(all.begin() + static_cast<long>(sends), all.end(),
                         [](const auto& request) { return ParameterOf(request, "order_id") == "3"; });
        return found != all.end() ? std::optional(*found) : std::nullopt;
    };
    ASSERT_TRUE(game->RunUntil([&] { return sentOrder().has_value(); }, 3000));
    RunSeconds(1);
    ASSERT_EQ(answers, std::vector<bool>{true});
    const auto sent = sentOrder();
    const nlohmann::json reward = nlohmann::json::parse(ParameterOf(*sent, "reward"));
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0]["building_id"], kStatue);
    EXPECT_EQ(reward[0]["bss_id"], static_cast<int>(BusinessSectorsTypes::Farm));
    EXPECT_EQ(count(*farm, kStatue), farmStatues + 1);
    EXPECT_EQ(count(*town, kStatue), townStatues) << "nothing lands on the Town";
}

// The farm panel shows only its desk's available orders, without placeholders, with the farm's
// captions; the city panel opened beside it is another view.
TEST_F(OrderDeskGameTest, TheFarmPanelShowsOnlyItsOrders) {
    service->OpenOrdersPanel(OrderDeskType::Farm);
    RunFor(0.5);
    auto* farm = game->Find<OrderDeskFarmPanelView>();
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(CityPanel(), nullptr);
    ASSERT_EQ(farm->ActiveOrders.size(), 1u);
    const auto& [card, info] = farm->ActiveOrders.front();
    ASSERT_NE(info->Order, nullptr);
    EXPECT_EQ(info->Order->Id, 3);
    EXPECT_TRUE(card->FarmOrder);
    EXPECT_TRUE(card->PartActive(OrderView::kRewardText));
    EXPECT_NE(farm->GetButtonSendById(3), nullptr);
    EXPECT_NE(farm->GetButtonSkipById(3), nullptr);
    EXPECT_EQ(farm->GetButtonSendById(1), nullptr) << "slot 1 is the city's";
}

// The desk's panel of a slot is the one on screen for the slot's desk: the city's for slots 1 and 2
// while it is open (from the HUD's button), the farm's for slot 3 while that one is; an id no slot
// has, or a desk whose panel is closed, has none.
TEST_F(OrderDeskGameTest, TheOrderDeskViewOfASlotIsItsDesksPanelOnScreen) {
    struct Row {
        int slotId;
        const OrderDeskPanelViewBase* shown;
    };
    const auto check = [this](const char* when, std::initializer_list<Row> rows) {
        for (const Row& row : rows) {
            EXPECT_EQ(service->GetOrderDeskView(row.slotId), row.shown) << when << ", slot " << row.slotId;
        }
    };
    check("nothing open", {{1, nullptr}, {3, nullptr}, {99, nullptr}});

    ShipNotificationButtonView* cityButton = DeskButton(OrderDeskType::City);
    ASSERT_NE(cityButton, nullptr);
    ASSERT_TRUE(game->Press(cityButton->GetGameObject()));
    RunFor(0.5);
    OrderDeskCityPanelView* city = CityPanel();
    ASSERT_NE(city, nullptr);
    check("the city panel open", {{1, city}, {2, city}, {3, nullptr}, {99, nullptr}, {0, nullptr}});

    // The panel the prompts reach through the view shows the slot's send button.
    OrderDeskPanelViewBase* shown = service->GetOrderDeskView(2);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->GetButtonSendById(2), nullptr);

    ASSERT_TRUE(game->Press(city->Close()->GetGameObject()));
    RunFor(1.5);
    ASSERT_FALSE(city->Visible());
    check("the city panel closed", {{1, nullptr}, {2, nullptr}, {3, nullptr}});

    service->OpenOrdersPanel(OrderDeskType::Farm);
    RunFor(0.5);
    auto* farm = game->Find<OrderDeskFarmPanelView>();
    ASSERT_NE(farm, nullptr);
    check("the farm panel open", {{1, nullptr}, {3, farm}});
}

// Records the order events the panels report.
class OrderAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void SendSeaportOrder(const std::string& orderId) override { events.push_back("send " + orderId); }
    void SkipSeaportOrder(const std::string& orderId) override { events.push_back("skip " + orderId); }
    std::vector<std::string> events;
};

class OrderDeskAnalyticsGameTest : public OrderDeskGameTest {
public:
    void Rebind(FarrowdaleGameContext& context) override {
        context.GetInjectionBinder().Bind<IQueltAnalytics>().ToValue(analytics);
    }

    std::shared_ptr<OrderAnalytics> analytics = std::make_shared<OrderAnalytics>();
};

// The city panel reports a send that went ahead and a skip, each with its order's id; a refused
// send reports nothing.
TEST_F(OrderDeskAnalyticsGameTest, ThePanelReportsSendsThatWentAheadAndSkips) {
    RemoveTheStatues();
    service->OpenOrdersPanel(OrderDeskType::City);
    RunFor(0.5);
    ASSERT_NE(CardOf(1), nullptr);
    ASSERT_TRUE(game->Press(*CardOf(1)->SendButton()));
    RunFor(0.5);
    EXPECT_EQ(analytics->events, std::vector<std::string>{}) << "slot 1's statues are gone";
    ASSERT_NE(CardOf(2), nullptr);
    const std::size_t before = game->RequestsTo("POST", "/v1/user/orders/send").size();
    ASSERT_TRUE(game->Press(*CardOf(2)->SendButton()));
    ASSERT_TRUE(WaitForRequests("POST", "/v1/user/orders/send", before + 1));
    RunFor(1.5);
    ASSERT_NE(CityPanel()->GetButtonSkipById(1), nullptr);
    ASSERT_TRUE(game->Press(CityPanel()->GetButtonSkipById(1)->GetGameObject()));
    RunFor(0.5);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"send 2", "skip 1"}));
}

}  // namespace order_desk_game_tests
}  // namespace fd::test

/*
 * Checks the order and ship endpoints in both directions: the fields a call writes into its
 * request, and the records made from the JSON that comes back. Each endpoint test calls the
 * facade, looks at the transport's last request, then answers it. The list reads deliver their
 * result during the answer itself, while the tests of the sending calls run DeliverConversions
 * before they look at the outcome. The last test compares ship requirements directly and needs no
 * fixture.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ServerTestDoubles.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/player/BalanceRecords.h"
#include "localserver/WireRules.h"
#include "server/ItemCollectionText.h"
#include "server/TradeEndpoints.h"
#include "trade/seaport/ShipRecords.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using Fields = localserver::Parameters;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TradeEndpointsTest : public ServerFixture {};

// The history is read at once; an entry that cannot be read is left out and a status without a
// name is kept as it came.
TEST_F(TradeEndpointsTest, TheHistoryIsReadAndABadEntryLeftOut) {
    std::vector<OrderStatusData> history;
    int delivered = 0;
    communicator.GetPlayerOrders([&](std::vector<OrderStatusData> read) {
        history = std::move(read);
        ++delivered;
    });
    // Asserted and not just expected, because Last() below needs a recorded call.
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(PathOf(transport.Last()), "/v1/user/orders");
    // The first entry is complete but carries the unnamed status 7; the second has text where its
    // id should be a number, so one record is expected from two entries.
    transport.AnswerLast(200, R"([{"order_id": 2, "order_index": 3, "order_requirement_id": 201,
                                   "order_reward_id": 2001, "status": 7, "total_count": 4},
                                  {"order_id": "two"}])");
    // No DeliverConversions comes before this check: the callback must already have run inside
    // AnswerLast.
    ASSERT_EQ(delivered, 1);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].Id, 2);
    EXPECT_EQ(history[0].Index, 3);
    EXPECT_EQ(history[0].RequirementId, 201);
    EXPECT_EQ(history[0].RewardId, 2001);
    // The cast compares the bare number, since there is no enum name to compare with.
    EXPECT_EQ(static_cast<int>(history[0].Status), 7);
    EXPECT_EQ(history[0].TotalCount, 4);

    // An answer that is no list fails the request.
    communicator.GetPlayerOrders([&](std::vector<OrderStatusData>) { ++delivered; });
    transport.AnswerLast(200, R"({"order_id": 2})");
    // Still 1 from the first request, which shows that the second callback did not run.
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(errors.size(), 1u);
}

// The three forms of the order requests, each field in its wire order.
TEST_F(TradeEndpointsTest, SendAndSkipWriteTheirFieldsInOrder) {
    SendOrderData sent;
    // By position these are x 29, y 22, bss_id 1, building_id 26 and building_level 2, as the
    // expected text below spells out.
    sent.buildings.push_back({29, 22, 1, 26, 2});
    sent.requirementId = 201;
    sent.rewardId = 2001;
    sent.index = 1;
    UsedReward statue;
    statue.Id = 21;
    statue.Level = 1;
    statue.SectorId = 1;
    statue.Claimed = RewardPartitionState::Completed;
    statue.X = 4;
    statue.Y = 6;
    ItemDisplayedOrders displayed;
    // By position: order id, order index, requirement id, reward id, status.
    displayed.OrderLoadModel.push_back({1, 1, 101, 1001, 0});
    displayed.OrderLoadModel.push_back({3, 2, 301, 3001, 0});
    // Compared as text, so key order and spacing count. The products and displayed orders that
    // were never filled must still appear as empty lists.
    const std::string kItems =
        R"({"buildings":[{"x":29,"y":22,"bss_id":1,"building_id":26,"building_level":2}],)"
        R"("products":[],"displayedOrder":[],"requirementId":201,"rewardId":2001,"index":1})";
    // One request form: the call to make, the path and fields it must produce, and the answer to
    // give it.
    struct Row {
        const char* name;
        std::function<void()> send;
        std::string path;
        Fields fields;
        // Most rows take a list as their answer; the wait skip overrides this with an object.
        std::string answer = "[]";
    };
    // The first row also passes the displayed orders, yet order id 2 gives the plain form. Id 0
    // gives the displayed form, whose body holds none of the items or the statue. Without reward
    // buildings an order writes null, while a ship order writes []. The lambdas capture by
    // reference, so sent, displayed and statue must outlive the rows.
    const std::vector<Row> rows = {
        {"a send without reward buildings",
         [&] { communicator.SendOrder(2, sent, displayed, {}, {}); },
         "/v1/user/orders/send",
         {{"order_id", "2"},
          {"item_collection", kItems},
          {"reward", "null"},
          {"order_requirement_id", "201"},
          {"order_reward_id", "2001"},
          {"order_index", "1"}}},
        {"a send with a reward building",
         [&] { communicator.SendOrder(2, sent, {}, {statue}, {}); },
         "/v1/user/orders/send",
         {{"order_id", "2"},
          {"item_collection", kItems},
          {"reward", UsedRewardsText({statue})},
          {"order_requirement_id", "201"},
          {"order_reward_id", "2001"},
          {"order_index", "1"}}},
        {"the displayed orders",
         [&] { communicator.SendOrder(0, sent, displayed, {statue}, {}); },
         "/v1/user/orders/send",
         {{"displayed_order",
           R"({"OrderLoadModel":[{"order_id":1,"order_index":1,"order_requirement_id":101,"order_reward_id":1001,)"
           R"("status":0},{"order_id":3,"order_index":2,"order_requirement_id":301,"order_reward_id":3001,"status":0}]})"}}},
        {"a skip takes the ids of the displayed order, not the slot argument",
         [&] {
             // The 5 must turn up nowhere in the fields: id 9, requirement 91, reward 901 and
             // index 2 come from the record, and its status is not sent.
             communicator.SkipOrder(5, ItemDisplayedOrder{9, 2, 91, 901, 0});
         },
         "/v1/user/orders/skip",
         {{"order_id", "9"},
          {"order_requirement_id", "91"},
          {"order_reward_id", "901"},
          {"order_index", "2"}}},
        {"a ship order with a reward building",
         [&] { communicator.SendShipOrder(14, sent, {statue}, {}); },
         "/v1/user/ship/send",
         {{"ship_order_id", "14"}, {"item_collection", kItems}, {"reward", UsedRewardsText({statue})}}},
        {"a ship order paying no buildings sends an empty reward list",
         [&] { communicator.SendShipOrder(14, sent, {}, {}); },
         "/v1/user/ship/send",
         {{"ship_order_id", "14"}, {"item_collection", kItems}, {"reward", "[]"}}},
        {"a ship order's skip",
         [&] { communicator.SkipShipOrder(14); },
         "/v1/user/ship/skip",
         {{"ship_order_id", "14"}}},
        {"the wait skip of a ship paid without a video",
         [&] { communicator.ConfirmSkipShuffleOrder(5, false, {}); },
         "/v1/user/seaport/skip-wait/5",
         {{"id", "5"}, {"type", "0"}},
         "{}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Forgets the previous row's call, so that the count of 1 and Last() speak of this row
        // alone.
        transport.calls.clear();
        row.send();
        ASSERT_EQ(transport.calls.size(), 1u);
        EXPECT_EQ(transport.Last().method, "POST");
        EXPECT_EQ(PathOf(transport.Last()), row.path);
        // The whole parsed body is compared, so an extra field fails the row just as a missing one
        // does.
        EXPECT_EQ(localserver::ParseParameters(transport.Last().body), row.fields);
        // Each request is answered and delivered before the next row clears calls, so no
        // completion is thrown away unanswered.
        transport.AnswerLast(200, row.answer);
        DeliverConversions();
    }
    EXPECT_TRUE(errors.empty());
    // The rows above take their expected reward from UsedRewardsText itself, so this check pins
    // one value independently: Completed goes out as the number 2.
    const nlohmann::json reward = nlohmann::json::parse(UsedRewardsText({statue}));
    EXPECT_EQ(reward[0]["claimed"], 2);
}

// The new buildings of a paid order reach the callback as the server listed them.
TEST_F(TradeEndpointsTest, TheAnswerOfASendBringsTheNewBuildings) {
    std::vector<MapBuildingResponse> made;
    int delivered = 0;
    communicator.SendOrder(1, SendOrderData{}, {}, {UsedReward{}},
                           [&](std::vector<MapBuildingResponse> answer) {
                               made = std::move(answer);
                               ++delivered;
                           });
    transport.AnswerLast(200, "[]");
    DeliverConversions();
    // The counter is what tells an empty answer from no answer, since the list starts out empty as
    // well.
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(made.empty());
}

// The ship balance and the last orders are read at once; a ship or entry that cannot be read is
// left out, absent condition groups stay absent and an empty list is kept empty.
TEST_F(TradeEndpointsTest, TheShipsAndTheirLastOrdersAreRead) {
    std::vector<std::shared_ptr<ShipData>> ships;
    communicator.GetShips([&](std::vector<std::shared_ptr<ShipData>> read) { ships = std::move(read); });
    EXPECT_EQ(PathOf(transport.Last()), "/v1/game/ship");
    // Four ships, three of them readable: the first has no condition groups, the second has one,
    // the third has an empty list, and the fourth has text for an id.
    transport.AnswerLast(200, R"([{"id": 1, "level_from": 2, "level_to": 9, "character_id": 7,
        "orders": [{"id": 11, "index": 1, "on_discovery": true,
                    "requirements": [{"id": 111, "building_id": 21, "building_level": 2, "amount": 3}],
                    "reward": [{"type": 20, "id": 0, "amount": 5, "level": 0}]}]},
      {"id": 2, "condition_groups": [{"id": 201, "unlock_conditions": [{"condition_id": 1, "condition_type": 1}]}]},
      {"id": 3, "condition_groups": []},
      {"id": "four"}])");
    // The ships keep the server's order, so the indexes below match ids 1, 2 and 3.
    ASSERT_EQ(ships.size(), 3u);
    EXPECT_EQ(ships[0]->LevelTo, 9);
    EXPECT_EQ(ships[0]->CharacterId, 7);
    EXPECT_FALSE(ships[0]->ConditionGroups.has_value());
    ASSERT_EQ(ships[0]->Orders.size(), 1u);
    const ShipOrder& order = *ships[0]->Orders[0];
    EXPECT_TRUE(order.OnDiscoveryReward);
    ASSERT_EQ(order.Requirements.size(), 1u);
    EXPECT_EQ(order.Requirements[0]->Amount, 3);
    ASSERT_EQ(order.Rewards.size(), 1u);
    EXPECT_EQ(order.Rewards[0]->Amount, 5);
    // Asserted before the optional is dereferenced; an absent value would make the next lines
    // undefined.
    ASSERT_TRUE(ships[1]->ConditionGroups.has_value());
    ASSERT_EQ(ships[1]->ConditionGroups->size(), 1u);
    EXPECT_EQ((*ships[1]->ConditionGroups)[0].ConditionData.size(), 1u);
    ASSERT_TRUE(ships[2]->ConditionGroups.has_value());
    EXPECT_TRUE(ships[2]->ConditionGroups->empty());

    std::vector<ShipLastOrderData> last;
    communicator.GetPlayerShips([&](std::vector<ShipLastOrderData> read) { last = std::move(read); });
    EXPECT_EQ(PathOf(transport.Last()), "/v1/user/ship");
    // The second entry has a list for its ship id, so only ship 1 remains.
    transport.AnswerLast(200, R"([{"ship_id": 1, "index": 3}, {"ship_id": []}])");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].ShipId, 1);
    EXPECT_EQ(last[0].Index, 3);
    // Leaving out an unreadable entry does not fail the request, so no error is reported for
    // either answer.
    EXPECT_TRUE(errors.empty());
}

// Two ship requirements that differ only in their id or discovery flag are equal and hash alike.
TEST(ShipRecordsTest, RequirementsCompareTypeLevelAndAmount) {
    // By position: id, type, level, amount, discovery flag. The rows change the id and flag
    // together, then each of the other three alone.
    const ShipRequirements a{1, 21, 2, 3, false};
    struct Row {
        const char* name;
        ShipRequirements other;
        bool equal;
    };
    for (const Row& row :
         {Row{"another id and flag", {9, 21, 2, 3, true}, true},
          Row{"another type", {1, 22, 2, 3, false}, false}, Row{"another level", {1, 21, 3, 3, false}, false},
          Row{"another amount", {1, 21, 2, 4, false}, false}}) {
        EXPECT_EQ(a == row.other, row.equal) << row.name;
        // Hashes are compared for equal pairs only, because unequal values may share a hash.
        if (row.equal) {
            EXPECT_EQ(ShipRequirementsHash{}(a), ShipRequirementsHash{}(row.other)) << row.name;
        }
    }
}

}  // namespace
}  // namespace fd::test

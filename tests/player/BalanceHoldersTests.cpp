/*
 * Checks how the holders of server balance data load, store and pass on their records. LoadData
 * makes a request that BalanceServer keeps as a callback; the test then calls it with records of
 * its own, and the holder stores them, tells the loader and, where it has one, the service behind
 * it. The order of those last two differs between cliffs and orders, so each test records from
 * inside the loader callback what the service had received by then.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/localdata/ILocalDataManager.h"
#include "player/CliffsData.h"
#include "player/OrderDeskData.h"
#include "player/ProfileTestDoubles.h"
#include "player/SwapData.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerTestDoubles.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace balance_holders_tests {

using Records = std::vector<OrderDeskSlotData>;

// Keeps the callbacks of the three balance requests for the test to answer.
class BalanceServer final : public ServerCommunicatorStub {
public:
    // Returns without answering, so a test can look at the holder between request and answer. A
    // later request replaces the kept callback.
    void GetCliffsData(std::function<void(std::vector<CliffSectorData>)> callback) override {
        cliffs = std::move(callback);
    }
    void GetOrders(std::function<void(Records)> callback) override { orders = std::move(callback); }
    void GetSwapBuildingsData(std::function<void(std::vector<SwapGameBuildingsData>)> callback) override {
        swaps = std::move(callback);
    }
    std::function<void(std::vector<CliffSectorData>)> cliffs;
    std::function<void(Records)> orders;
    std::function<void(std::vector<SwapGameBuildingsData>)> swaps;
};

class BalanceHoldersTest : public ::testing::Test {
protected:
    BalanceServer server;
    MemoryLocalDataManager localData;  // never read by these holders
};

TEST_F(BalanceHoldersTest, CliffsAreKeptAndHandedToTheBlockServiceBeforeTheLoaderHears) {
    RecordingBlockService blocks;
    CliffsData cliffs;
    cliffs.jBlockService = &blocks;
    EXPECT_TRUE(cliffs.GetCliffsDataList().empty());
    std::size_t handedWhenLoaded = 0;
    IGameBalanceData* loaded = nullptr;
    cliffs.LoadData(server, localData, [&](IGameBalanceData& holder) {
        loaded = &holder;
        // Read inside the loader callback: a count of 1 shows that the block service was served
        // first, which a look after the load could not tell.
        handedWhenLoaded = blocks.received.size();
    });
    ASSERT_TRUE(server.cliffs);
    const std::vector<CliffSectorData> sent = {
        {BusinessSectorsTypes::Town, {{20, 5, BlockReason::CliffBlocker}}}};
    server.cliffs(sent);
    EXPECT_EQ(loaded, &cliffs);
    EXPECT_EQ(handedWhenLoaded, 1u);
    ASSERT_EQ(blocks.received.size(), 1u);
    EXPECT_EQ(blocks.received[0], sent);
    EXPECT_EQ(cliffs.GetCliffsDataList(), sent);

    // Without the block service (not bound yet) the cliffs are only kept.
    CliffsData alone;
    // This request overwrites server.cliffs, so the next answer goes to `alone`. The loader
    // callback is empty here, which the holder has to tolerate.
    alone.LoadData(server, localData, {});
    server.cliffs(sent);
    EXPECT_EQ(alone.GetCliffsDataList(), sent);
}

TEST_F(BalanceHoldersTest, OrderSlotsReachTheOrderDeskAfterTheLoader) {
    RecordingOrderDesk desk;
    OrderDeskData orders;
    orders.jOrderDeskService = &desk;
    // A value the desk cannot reach in this test. The 0 expected below can then only come from the
    // callback, and proves both that it ran and that the desk had nothing yet.
    std::size_t deskCallsWhenLoaded = 99;
    orders.LoadData(server, localData,
                    [&](IGameBalanceData&) { deskCallsWhenLoaded = desk.received.size(); });
    Records sent(2);
    sent[0].Id = 1;
    sent[0].OrderType = OrderDeskType::City;
    sent[1].Id = 2;
    sent[1].OrderType = OrderDeskType::Farm;
    // Reduces records to the two fields that the test fills in, so lists are compared by id, type
    // and order.
    const auto ids = [](const Records& records) {
        std::vector<std::pair<int, OrderDeskType>> read;
        for (const OrderDeskSlotData& record : records) {
            read.emplace_back(record.Id, record.OrderType);
        }
        return read;
    };
    server.orders(sent);
    EXPECT_EQ(deskCallsWhenLoaded, 0u);
    ASSERT_EQ(desk.received.size(), 1u);
    EXPECT_EQ(ids(desk.received[0]), ids(sent));
    EXPECT_EQ(ids(orders.GetSlotDataList()), ids(sent));
}

TEST_F(BalanceHoldersTest, EachListIsANewCopyOfTheStoredRecords) {
    SwapData swaps;
    EXPECT_TRUE(swaps.GetSwapDataList().empty()) << "before the first load";
    int loads = 0;
    swaps.LoadData(server, localData, [&](IGameBalanceData&) { ++loads; });
    server.swaps({SwapGameBuildingsData{3, 4, {}, {}}});
    EXPECT_EQ(loads, 1);
    std::vector<SwapGameBuildingsData> changed = swaps.GetSwapDataList();
    // Edits and lengthens the returned list. If it shared storage with the holder, the second read
    // would show two records and a target of 9 instead of one record with 4.
    changed[0].TargetBuildingId = 9;
    changed.emplace_back();
    const std::vector<SwapGameBuildingsData> again = swaps.GetSwapDataList();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].TargetBuildingId, 4);
}

}  // namespace balance_holders_tests
}  // namespace fd::test

/*
 * Checks the worker shop and the worker balance: the exact requests, the records read from good
 * answers, and the failure of malformed ones. Both answers are converted on the pool, so each test
 * answers, calls DeliverConversions and only then looks at the result. One bad entry fails the
 * whole answer here, so the callback gets either everything or no call at all.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ServerTestDoubles.h"
#include "contracts/city/map/WorkerRecords.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace worker_endpoints_tests {

class WorkerEndpointsTest : public ServerFixture {};

// Both are plain GETs of their path, without parameters.
TEST_F(WorkerEndpointsTest, TheShopAndTheBalanceAreGetsOfTheirPaths) {
    communicator.GetWorkerShopOffers({});
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "GET");
    // The full URL is compared, so a query added to the request would fail this too.
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/purchase/offer/workers");
    EXPECT_EQ(transport.Last().body, "");
    // The first request is finished before the second is sent. Calls are not cleared in between,
    // which is why the count below is 2.
    transport.AnswerLast(200, R"({"offers":[]})");
    DeliverConversions();
    communicator.GetBaseWorkerData({});
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(transport.Last().method, "GET");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/game/workers");
    EXPECT_EQ(transport.Last().body, "");
}

// The lots are store offers: the price, written as a number or as text, is the store price, and
// its text is written back without trailing zeros; "-" marks a lot not sold through the store.
TEST_F(WorkerEndpointsTest, TheShopIsReadOnAWorkerWithItsPricesAsNumbersOrText) {
    // The optional stays empty until the callback runs, which separates no call from a call with
    // an empty shop.
    std::optional<WorkerShopData> shop;
    communicator.GetWorkerShopOffers([&](WorkerShopData value) { shop = std::move(value); });
    // The lots cover a price as text, a price as a number and no price. The third also lacks a
    // product id, which is not the same as "-", so it still counts as a store offer.
    transport.AnswerLast(200, R"({"offers":[
        {"id":1,"name":"free","price":"0","product_id":"-","icon_style":21,"ui_type":1,
         "rewards":[{"type":31,"amount":1}],"NumberOfPurchasing":3},
        {"id":2,"price":1.99,"product_id":"store.worker"},
        {"id":3}]})");
    // Even if the worker has already finished, the result waits for a dispatcher tick.
    EXPECT_FALSE(shop.has_value()) << "read on a worker";
    DeliverConversions();
    ASSERT_TRUE(shop.has_value());
    ASSERT_EQ(shop->WorkerLotDatas.size(), 3u);
    const WorkerLotData& free = shop->WorkerLotDatas[0];
    EXPECT_EQ(free.Id, 1);
    EXPECT_EQ(free.PriceText(), "0");
    EXPECT_FALSE(free.IsInAppPurchaseOffer());
    EXPECT_EQ(free.IconId, 21);
    EXPECT_EQ(free.UiStyle, OfferStyle::Common);
    EXPECT_EQ(free.NumberOfPurchasing, 3);
    ASSERT_EQ(free.Reward.size(), 1u);
    EXPECT_EQ(free.Reward[0].Type, WorthType::Workers);
    // 1.99 has no exact binary form, so this also shows that no stray digits reach the text.
    EXPECT_EQ(shop->WorkerLotDatas[1].PriceText(), "1.99");
    EXPECT_EQ(shop->WorkerLotDatas[1].BankPrice(), "1.99");
    EXPECT_TRUE(shop->WorkerLotDatas[1].IsInAppPurchaseOffer());
    EXPECT_EQ(shop->WorkerLotDatas[1].ProductStoreId(), "store.worker");
    EXPECT_TRUE(shop->WorkerLotDatas[2].IsInAppPurchaseOffer()) << "only the id \"-\" is an in-game lot";
    EXPECT_EQ(shop->WorkerLotDatas[2].PriceText(), "") << "no price is no price, never a free \"0\"";
}

TEST_F(WorkerEndpointsTest, TheBalanceIsAListOfWorkerKinds) {
    std::optional<std::vector<BaseWorkerData>> kinds;
    communicator.GetBaseWorkerData([&](std::vector<BaseWorkerData> value) { kinds = std::move(value); });
    // The second duration is above 2147483647, the largest signed 32-bit value; squeezed into 32
    // bits it would turn into -192522496.
    transport.AnswerLast(200, R"([{"id":1,"name":"builder","add_from_start":true,"duration":0},
                                  {"id":2,"name":"extra","add_from_start":false,"duration":4102444800}])");
    DeliverConversions();
    ASSERT_TRUE(kinds.has_value());
    ASSERT_EQ(kinds->size(), 2u);
    EXPECT_TRUE((*kinds)[0].AddFromStart);
    EXPECT_EQ((*kinds)[1].Name, "extra");
    EXPECT_FALSE((*kinds)[1].AddFromStart);
    EXPECT_EQ((*kinds)[1].Duration, 4102444800) << "64-bit seconds";
}

// An answer of the wrong shape fails its request: the callback is not called and the error
// handling hears of it.
TEST_F(WorkerEndpointsTest, AnAnswerOfTheWrongShapeFailsItsRequest) {
    // One malformed answer; the shop flag chooses which of the two endpoints receives it.
    struct Case {
        const char* name;
        bool shop;
        const char* answer;
    };
    // The fault sits at a different depth in each answer: the outer value, one entry, or one field
    // of an entry.
    const std::vector<Case> cases = {
        {"shop not an object", true, "[]"},
        {"a lot not an object", true, R"({"offers":[7]})"},
        {"a price of neither kind", true, R"({"offers":[{"id":1,"price":[1]}]})"},
        {"a price text that is no number", true, R"({"offers":[{"id":1,"price":"free"}]})"},
        {"balance not a list", false, R"({"id":1})"},
        {"a kind not an object", false, R"([1])"},
        {"a duration as text", false, R"([{"id":1,"duration":"long"}])"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The error list grows over the rows, so each row checks for exactly one more than before.
        const std::size_t errorsBefore = errors.size();
        bool called = false;
        if (row.shop) {
            communicator.GetWorkerShopOffers([&](WorkerShopData) { called = true; });
        } else {
            communicator.GetBaseWorkerData([&](std::vector<BaseWorkerData>) { called = true; });
        }
        // The status is 200, so the failure can come only from reading the body.
        transport.AnswerLast(200, row.answer);
        // Needed for failures as well: the error is counted after delivery.
        DeliverConversions();
        EXPECT_FALSE(called);
        EXPECT_EQ(errors.size(), errorsBefore + 1);
    }
}

}  // namespace worker_endpoints_tests
}  // namespace fd::test

/*
 * Checks the booster and energy calls from the request text to the values handed to the caller,
 * with answers fed in by hand. Booster answers are read inside the answer itself, so their tests
 * look at the result at once. Energy answers are read on a worker and reach the caller only after
 * DeliverConversions. The tests also separate two kinds of bad data: a bad entry in a booster list
 * is dropped alone, while an answer of the wrong shape fails the whole request.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServerTestDoubles.h"
#include "platform/engine/Log.h"
#include "player/BoosterData.h"
#include "player/EnergyShopData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace booster_and_energy_endpoints_tests {

struct BoosterEnergyWireCase {
    const char* name;
    std::function<void(FacadeUnderTest&)> call;
    const char* method;
    const char* url;
    // Compared as exact text, so the order of the parameters counts as well as their values. It is
    // empty for the GET rows.
    const char* body;
};

class BoosterEnergyWireTest : public ServerFixture,
                              public ::testing::WithParamInterface<BoosterEnergyWireCase> {};

// No answer is given here, so the empty callbacks passed by the rows are not reached.
TEST_P(BoosterEnergyWireTest, SendsVerbPathAndParametersInOrder) {
    GetParam().call(communicator);
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, GetParam().method);
    EXPECT_EQ(transport.Last().url, std::string("https://game.example") + GetParam().url);
    EXPECT_EQ(transport.Last().body, GetParam().body);
}

// UseBooster takes the character first but sends the booster first. The two ids differ, 40 and 3,
// so that swapped arguments would show in the body.
INSTANTIATE_TEST_SUITE_P(
    Operations, BoosterEnergyWireTest,
    ::testing::Values(BoosterEnergyWireCase{"Boosters", [](FacadeUnderTest& c) { c.GetBoosters({}); }, "GET",
                                            "/v1/user/booster", ""},
                      BoosterEnergyWireCase{"UseBoosterIdBeforeCharacter",
                                            [](FacadeUnderTest& c) { c.UseBooster(40, 3, {}); }, "POST",
                                            "/v1/character/boost", "booster_id=3&character_id=40"},
                      BoosterEnergyWireCase{"BuyBooster", [](FacadeUnderTest& c) { c.BuyBooster(5, {}); },
                                            "POST", "/v1/user/booster/buy", "booster_id=5"},
                      BoosterEnergyWireCase{"EnergyConfig", [](FacadeUnderTest& c) { c.GetEnergyConfig({}); },
                                            "GET", "/v1/user/energy", ""},
                      BoosterEnergyWireCase{"EnergyOffers",
                                            [](FacadeUnderTest& c) { c.GetEnergyShopOffers({}); }, "GET",
                                            "/v1/purchase/offer/energy", ""}),
    [](const auto& row) { return std::string(row.param.name); });

class BoosterAndEnergyEndpointsTest : public ServerFixture {};

TEST_F(BoosterAndEnergyEndpointsTest, BoostersAreReadInsideTheAnswerAndABadEntryIsLeftOutAlone) {
    // Has to start before the answer is fed in, since the lines about dropped entries are logged
    // while it is read.
    engine::ScopedLogCapture capture;
    // An empty optional means that the callback did not run, which an empty list could not tell
    // apart from an answer without boosters.
    std::optional<IStoreEndpoints::BoosterList> boosters;
    communicator.GetBoosters([&](IStoreEndpoints::BoosterList value) { boosters = std::move(value); });
    // Five entries, of which the first and the last are good. The bad ones stand between them, so
    // reading has to go on after each failure. 1e100 is valid JSON but lies far above the largest
    // float, about 3.4e38.
    transport.AnswerLast(200, R"([{"id":1,"name":"coffee","frequency":2.5,"duration":90.7,"art_id":"cup",
                                   "cost":{"cost_hard":5,"cost_type":2},"amount":2,"unlock_level":3,"wish_id":4,"character_id":7},
                                  {"id":"two","character_id":7},
                                  null,
                                  {"id":3,"duration":1e100},
                                  {"id":4,"character_id":8}])");
    // There is no DeliverConversions before this line, so the check fails if the reading moves to
    // a worker.
    ASSERT_TRUE(boosters.has_value()) << "read on the main thread, inside the answer";
    ASSERT_EQ(boosters->size(), 2u);
    // One dereference opens the optional and the other the pointer that the list holds.
    const BoosterData& first = *(*boosters)[0];
    EXPECT_EQ(first.BoosterId, 1);
    EXPECT_EQ(first.Name, "coffee");
    EXPECT_FLOAT_EQ(first.Frequency, 2.5f);
    // The duration keeps its fraction; a whole-number field would give 90.
    EXPECT_FLOAT_EQ(first.Duration, 90.7f);
    EXPECT_EQ(first.ArtId, "cup");
    EXPECT_EQ(first.Price.PriceType, PriceType::Hard);
    EXPECT_EQ(first.Price.HardPrice, 5);
    EXPECT_EQ(first.Amount, 2);
    EXPECT_EQ(first.UnlockLevel, 3);
    EXPECT_EQ(first.WishId, 4);
    EXPECT_EQ(first.CharacterId, 7);
    // The entry with id 4 moves up from the fifth place to the second: dropped entries leave no
    // gap or null pointer in the list.
    EXPECT_EQ((*boosters)[1]->BoosterId, 4);
    // Dropping entries is logged and does not count as a failed request.
    EXPECT_TRUE(errors.empty());
    int skipped = 0;
    for (const std::string& line : capture.PlainMessages()) {
        // Adds 1 for a line that has the text and 0 for the others. Five entries less the two
        // delivered gives the 3 expected below.
        skipped += line.find("A booster of /v1/user/booster cannot be read") != std::string::npos;
    }
    EXPECT_EQ(skipped, 3) << "the text id, the null entry and the out-of-range duration";
}

// A booster answer that is not of the expected shape: the caller is not called and the request
// fails to the common error handling.
struct WrongShapeCase {
    const char* name;
    std::function<void(FacadeUnderTest&, bool& called)> call;
    const char* answer;
};

class BoosterAnswerShapeTest : public ServerFixture, public ::testing::WithParamInterface<WrongShapeCase> {};

// Both checks follow the answer directly, so the failure too has to be raised inside it and not on
// a later tick.
TEST_P(BoosterAnswerShapeTest, FailsTheRequestWithoutCallingBack) {
    bool called = false;
    GetParam().call(communicator, called);
    transport.AnswerLast(200, GetParam().answer);
    EXPECT_FALSE(called);
    EXPECT_EQ(errors.size(), 1u);
}

// The callbacks take auto because the operations deliver different types and the rows only care
// whether they are called. The rows cover a wrong outer type, text that does not parse, and a
// right outer type with a wrong field.
INSTANTIATE_TEST_SUITE_P(
    Answers, BoosterAnswerShapeTest,
    ::testing::Values(WrongShapeCase{"ListThatIsAnObject",
                                     [](FacadeUnderTest& c, bool& called) {
                                         c.GetBoosters([&called](auto) { called = true; });
                                     },
                                     R"({"id":1})"},
                      WrongShapeCase{"BoughtListThatIsNoJson",
                                     [](FacadeUnderTest& c, bool& called) {
                                         c.BuyBooster(1, [&called](auto) { called = true; });
                                     },
                                     "oops"},
                      WrongShapeCase{"UseAnswerThatIsAnArray",
                                     [](FacadeUnderTest& c, bool& called) {
                                         c.UseBooster(7, 1, [&called](auto) { called = true; });
                                     },
                                     "[]"},
                      WrongShapeCase{"CoolDownOfText",
                                     [](FacadeUnderTest& c, bool& called) {
                                         c.UseBooster(7, 1, [&called](auto) { called = true; });
                                     },
                                     R"({"cool_down":"soon"})"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(BoosterAndEnergyEndpointsTest, TheUseAnswerGivesTheBoostsEnd) {
    std::optional<std::int64_t> end;
    communicator.UseBooster(7, 1, [&](UseSeedBoosterResponse value) { end = value.Cooldown; });
    transport.AnswerLast(200, R"({"cool_down":4102444800})");
    // The value is above 2147483647, the largest signed 32-bit number, so a narrower field could
    // not hold it. Comparing the optional itself also fails when no answer was delivered.
    EXPECT_EQ(end, 4102444800) << "64-bit server seconds";
}

TEST_F(BoosterAndEnergyEndpointsTest, EnergyConfigAndOffersArriveOnALaterTick) {
    std::optional<EnergyConfig> config;
    std::optional<EnergyShopData> shop;
    communicator.GetEnergyConfig([&](EnergyConfig value) { config = value; });
    transport.AnswerLast(200, R"({"capacity":30,"frequency":300})");
    // Sent and answered before the first conversion is delivered, so one DeliverConversions below
    // has to bring both results.
    communicator.GetEnergyShopOffers([&](EnergyShopData value) { shop = std::move(value); });
    transport.AnswerLast(200, R"({"offers":[
        {"id":1,"name":"small","product_id":"-","in_game_price":[{"type":21,"amount":10}],
         "rewards":[{"type":30,"amount":10}],"Price2":4,"Resettable":true,"NumberOfPurchasing":2},
        {"id":2,"product_id":"store.energy.large","rewards":[{"type":30,"amount":50}]}]})");
    EXPECT_FALSE(config.has_value()) << "read on a worker";
    DeliverConversions();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->Capacity, 30);
    EXPECT_EQ(config->Frequency, 300);
    ASSERT_TRUE(shop.has_value());
    ASSERT_EQ(shop->Products.size(), 2u);
    const EnergyLotData& small = shop->Products[0];
    EXPECT_EQ(small.Id, 1);
    // The product id "-" marks a lot paid for in the game, and the second lot's real id makes it
    // an in-app purchase.
    EXPECT_FALSE(small.IsInAppPurchaseOffer());
    ASSERT_EQ(small.InGamePrice.size(), 1u);
    EXPECT_EQ(small.InGamePrice[0].Amount, 10);
    ASSERT_EQ(small.Reward.size(), 1u);
    EXPECT_EQ(small.Reward[0].Type, WorthType::Energy);
    // Price2, Resettable and NumberOfPurchasing are capitalised in the answer, unlike the keys
    // around them, and are matched in that spelling.
    EXPECT_EQ(small.Price2, 4);
    EXPECT_TRUE(small.Resettable);
    EXPECT_EQ(small.NumberOfPurchasing, 2);
    EXPECT_EQ(small.PriceType, PriceType::Hard);
    EXPECT_TRUE(shop->Products[1].IsInAppPurchaseOffer());
}

TEST_F(BoosterAndEnergyEndpointsTest, AnEnergyConfigOutOfRangeFailsInsteadOfWrapping) {
    bool called = false;
    communicator.GetEnergyConfig([&](EnergyConfig) { called = true; });
    // The frequency is 4294967296 + 300. Cut to 32 bits it would become 300, a believable value
    // that nobody would notice, so the reader has to refuse it.
    transport.AnswerLast(200, R"({"capacity":30,"frequency":4294967596})");
    // Needed for the check of the callback to mean anything: before this step it could not have
    // been called even for a good answer.
    DeliverConversions();
    EXPECT_FALSE(called);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace booster_and_energy_endpoints_tests
}  // namespace fd::test

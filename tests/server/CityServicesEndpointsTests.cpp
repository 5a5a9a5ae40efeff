/*
 * Checks the tax, gift, status effect and production calls of the city services interface against
 * a recording transport. The tests send through the communicator, answer by hand and look at what
 * the callback got or which errors were gathered. The tax collection and the gift claim are
 * checked right after the answer, while the lists are checked after DeliverConversions. Results
 * land in locals captured by reference, which therefore have to live until that delivery is done.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServerTestDoubles.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "server/CityServicesEndpoints.h"
#include "vocabulary/Rewards.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

class CityServicesEndpointsTest : public ServerFixture {};

// The collection's answer is read at once: null calls nothing, an object gives its coins and the
// record after it.
TEST_F(CityServicesEndpointsTest, ACollectionsAnswerIsReadAtOnce) {
    struct Row {
        const char* name;
        std::string answer;
        // Empty when the callback must not run at all.
        std::optional<int> coins;
        // For the null answer this is the untouched default of the record, as no callback writes
        // to it.
        int current;
    };
    // In the last row the collected 5 and the record's 3 differ, so mixing up the two numbers
    // would be noticed.
    const Row rows[] = {
        {"null", "null", std::nullopt, 0},
        {"an object",
         R"({"coins": 120, "city_taxes": {"current": 0, "perSec": 0.5, "left_cityhall_time": 60}})", 120, 0},
        {"the record's own coins", R"({"coins": 5, "city_taxes": {"current": 3}})", 5, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        transport.calls.clear();
        // An optional tells a callback that never ran from one that handed over 0 coins.
        std::optional<int> coins;
        CityTaxes taxes;
        communicator.CollectTaxes([&](int collected, CityTaxes record) {
            coins = collected;
            taxes = record;
        });
        ASSERT_EQ(transport.calls.size(), 1u);
        EXPECT_EQ(transport.Last().method, "PUT");
        EXPECT_EQ(PathOf(transport.Last()), "/v1/user/taxes/1");
        // No DeliverConversions follows, so the callback must have run by the time this returns.
        transport.AnswerLast(200, row.answer);
        EXPECT_EQ(coins, row.coins);
        EXPECT_EQ(taxes.CurrentCoins, row.current);
        // Null counts as a valid answer: the row whose callback never runs has no error either.
        EXPECT_TRUE(errors.empty());
    }
}

// An answer that is JSON but no object fails the request and calls nothing.
TEST_F(CityServicesEndpointsTest, ACollectionsAnswerOfAnotherShapeFailsTheRequest) {
    bool called = false;
    communicator.CollectTaxes([&called](int, CityTaxes) { called = true; });
    // The status is 200, so it is the reading that refuses the list, and the error must be there
    // without any delivery.
    transport.AnswerLast(200, "[1]");
    EXPECT_FALSE(called);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(CityServicesEndpointsTest, AGiftClaimPutsTheGiftIdInThePathAndReadsNothing) {
    // A counter and not a flag, so that a second completion would be noticed as well.
    int completions = 0;
    communicator.ClaimCitizenGift(7, [&completions] { ++completions; });
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, "PUT");
    EXPECT_EQ(PathOf(transport.Last()), "/v1/user/gift/7");
    // Searches the whole body for the digit, so no other field may contain a 7 either.
    EXPECT_EQ(transport.Last().body.find("7"), std::string::npos) << "the id travels in the path only";
    // This text is no JSON, yet the claim completes, because the body is not parsed.
    transport.AnswerLast(200, "not read");
    EXPECT_EQ(completions, 1);
}

// The lists are read on a worker into their records.
TEST_F(CityServicesEndpointsTest, TheListsAreReadIntoTheirRecords) {
    // Five requests are sent and answered in turn and then share one delivery. Each path is
    // checked right after its send, because Last() moves on with the next request.
    std::vector<CityStatusEffectSettings> catalogue;
    communicator.GetStatusEffectsBalanceData([&](auto list) { catalogue = std::move(list); });
    EXPECT_EQ(PathOf(transport.Last()), "/v1/game/status-effect");
    transport.AnswerLast(200, R"([{"id": 4, "effect_type": 4, "influence_type": 1, "value": 1.5}])");
    std::vector<CityStatusEffect> active;
    communicator.GetCityStatusEffects([&](auto list) { active = std::move(list); });
    EXPECT_EQ(PathOf(transport.Last()), "/v1/user/status-effects");
    transport.AnswerLast(200, R"([{"id": 9, "status_effect_id": 4, "finish_at": 1700000000}])");
    std::vector<std::shared_ptr<CitizenGift>> gifts;
    communicator.LoadAvailableCitizensGifts([&](auto list) { gifts = std::move(list); });
    EXPECT_EQ(PathOf(transport.Last()), "/v1/user/gift");
    // The second entry has no "gift" member; it must stay in the list with a null Reward.
    transport.AnswerLast(200, R"([{"gift_id": 3, "map_building_id": 113, "gift": {"quelt_coins": 25}},
                                  {"gift_id": 4, "map_building_id": 104}])");
    CityTaxes taxes;
    communicator.GetTaxesInfo([&](CityTaxes record) { taxes = record; });
    EXPECT_EQ(PathOf(transport.Last()), "/v1/user/taxes");
    transport.AnswerLast(200, R"({"current": 10, "perSec": 0.5, "left_cityhall_time": 3600})");
    std::vector<BuildingProductionInfo> production;
    communicator.GetProductionSlots([&](auto list) { production = std::move(list); });
    EXPECT_EQ(PathOf(transport.Last()), "/v1/user/status-effects/production");
    transport.AnswerLast(200, R"([{"map_building_id": 111, "production": [{"id": 7001, "time_left": 30}]}])");
    DeliverConversions();

    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].EffectType, StatusEffect::TaxIncome);
    EXPECT_FLOAT_EQ(catalogue[0].EffectValue, 1.5f);
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].EffectEndTime, 1700000000);
    ASSERT_EQ(gifts.size(), 2u);
    // Stops the test before the next line goes through the pointer.
    ASSERT_NE(gifts[0]->Reward, nullptr);
    EXPECT_EQ(gifts[0]->Reward->Coins, 25);
    EXPECT_EQ(gifts[1]->Reward, nullptr);
    EXPECT_EQ(taxes.CurrentCoins, 10);
    ASSERT_EQ(production.size(), 1u);
    ASSERT_EQ(production[0].ProductionSlots.size(), 1u);
    EXPECT_EQ(production[0].ProductionSlots[0].Id, 7001);
    // The whole number 30 under "time_left" arrives as a float.
    EXPECT_FLOAT_EQ(production[0].ProductionSlots[0].CurrentProducingTime, 30.0f);
    EXPECT_TRUE(errors.empty());
}

// A missing "gift" is accepted, but one of the wrong type is not: 25 is a number where an object
// belongs, and this one entry fails the whole request.
TEST_F(CityServicesEndpointsTest, ARecordOfTheWrongShapeFailsItsRequest) {
    bool called = false;
    communicator.LoadAvailableCitizensGifts([&](auto) { called = true; });
    transport.AnswerLast(200, R"([{"gift_id": 3, "gift": 25}])");
    DeliverConversions();
    EXPECT_FALSE(called);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace fd::test

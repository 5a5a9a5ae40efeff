/*
 * Runs the booster and energy operations against the local server, from the request through to the
 * typed result. Each test starts logged in and then ticks until its answers or an error arrive.
 * The first test follows booster amounts through a use and a purchase, and the second sends
 * parameters that the server has to refuse.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ServerTestDoubles.h"
#include "localserver/LocalServer.h"
#include "player/BoosterData.h"
#include "player/EnergyShopData.h"
#include "server/LoopbackFixture.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace booster_and_energy_loopback_tests {

class BoosterAndEnergyLoopbackTest : public LoopbackFixture {
protected:
    // The base fixture is set up first, as the login needs it. The wait also ends on an error, so
    // a refused login fails at once without using up the wait. A fatal failure here makes gtest
    // skip the test body.
    void SetUp() override {
        LoopbackFixture::SetUp();
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        ASSERT_TRUE(TickUntil([&] { return loggedIn || !errors.empty(); }, "the login answer"));
        ASSERT_TRUE(loggedIn);
    }
};

TEST_F(BoosterAndEnergyLoopbackTest, TheSampleDataAnswersEveryOperation) {
    std::optional<EnergyConfig> config;
    std::optional<EnergyShopData> shop;
    std::optional<IStoreEndpoints::BoosterList> boosters;
    std::optional<UseSeedBoosterResponse> used;
    std::optional<IStoreEndpoints::BoosterList> bought;
    // The order matters: the booster list is requested before the use and the purchase, so that it
    // holds the amounts from before both.
    communicator.GetEnergyConfig([&](EnergyConfig value) { config = value; });
    communicator.GetEnergyShopOffers([&](EnergyShopData value) { shop = std::move(value); });
    communicator.GetBoosters([&](IStoreEndpoints::BoosterList value) { boosters = std::move(value); });
    communicator.UseBooster(7, 1, [&](UseSeedBoosterResponse value) { used = value; });
    communicator.BuyBooster(2, [&](IStoreEndpoints::BoosterList value) { bought = std::move(value); });
    // The purchase is sent last, so its answer stands for those of the list and the use, which are
    // not waited for by name.
    ASSERT_TRUE(TickUntil([&] { return (config && shop && bought) || !errors.empty(); }, "the answers"));
    ASSERT_TRUE(errors.empty()) << errors.front()->URL() << ": " << errors.front()->ErrorMessage();
    EXPECT_GT(config->Frequency, 0);
    EXPECT_GT(config->Capacity, 0);
    EXPECT_FALSE(shop->Products.empty());
    ASSERT_EQ(boosters->size(), 2u);
    // The cast drops the fraction of the duration before it is added, so the end is in whole
    // seconds.
    EXPECT_EQ(used->Cooldown, 1700000000 + static_cast<std::int64_t>((*boosters)[0]->Duration));
    ASSERT_EQ(bought->size(), 2u);
    EXPECT_EQ((*bought)[0]->Amount, (*boosters)[0]->Amount - 1) << "the use took one";
    EXPECT_EQ((*bought)[1]->Amount, (*boosters)[1]->Amount + 1) << "the purchase added one";
}

// What the local server refuses, with the reason in the answer.
TEST_F(BoosterAndEnergyLoopbackTest, ParametersThatAreNoNumberOrNameNoBoosterAreRefusedWithTheReason) {
    struct Case {
        const char* path;
        RequestParameters parameters;
        const char* reason;  // the answer's "message"
    };
    // "1x" is refused although it starts with a digit, so the whole text has to be a number. "-3"
    // does pass as a number and fails only when the booster is looked up.
    const std::vector<Case> cases = {
        {"/v1/character/boost",
         {{"booster_id", "1x"}, {"character_id", "7"}},
         R"("booster_id" is not a number: "1x")"},
        {"/v1/character/boost",
         {{"booster_id", "1"}, {"character_id", ""}},
         R"("character_id" is not a number: "")"},
        {"/v1/character/boost", {{"booster_id", "42"}, {"character_id", "7"}}, "no booster 42"},
        {"/v1/character/boost", {{"booster_id", "2"}, {"character_id", "7"}}, "booster 2: none left"},
        {"/v1/user/booster/buy", {{"booster_id", "two"}}, R"("booster_id" is not a number: "two")"},
        {"/v1/user/booster/buy", {{"booster_id", "-3"}}, "no booster -3"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.path) + " " + row.reason);
        std::vector<std::shared_ptr<IErrorData>> failures;
        bool answered = false;
        // Goes through the queue directly, because the typed calls take numbers and could not send
        // "1x" or an empty id.
        queue.SendRequest(
            RequestMethod::POST, row.parameters, row.path,
            [&answered](const std::string&) { answered = true; },
            [&failures](const std::shared_ptr<IErrorData>& error) { failures.push_back(error); });
        ASSERT_TRUE(TickUntil([&] { return answered || !failures.empty(); }, "the refusal"));
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0]->HttpErrorCode(), 400);
        const nlohmann::json answer = nlohmann::json::parse(failures[0]->Response(), nullptr, false);
        // An answer without a message gives an empty string, which matches none of the reasons.
        EXPECT_EQ(answer.value("message", std::string()), row.reason) << failures[0]->Response();
        // Empties the queue after the refusal and then lets it send again, so that the next row
        // starts with nothing left over.
        queue.StopAndClearRequestQueue();
        queue.ContinueSendingRequests();
    }
}

}  // namespace booster_and_energy_loopback_tests
}  // namespace fd::test

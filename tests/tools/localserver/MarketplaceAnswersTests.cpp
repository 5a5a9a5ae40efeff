/*
 * Drives the marketplace answers straight through the route table, with no socket, and checks
 * buying, refusing, skipping and the end of a period. The fixture registers the market with its
 * own profile text and a clock that reads now. A request therefore changes the balances that
 * Member reads back, and a test passes time by adding to now.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "localserver/LocalServer.h"
#include "localserver/MarketplaceAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace marketplace_answers_tests {

using Json = nlohmann::json;

// The sample "marketplace.json" with a profile of 100 coins and 6 gems, at a clock the test sets.
class MarketplaceAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(market.Load(LocalServer::DefaultDataDir(), error)) << error;
        profile = Json{{"quelt_coins", 100}, {"premium_coins", 6}}.dump();
        // The clock is a callback, so a later change to now reaches the market without registering
        // again.
        market.Register(routes, profile, [this] { return now; });
    }

    RouteAnswer Ask(const char* method, const std::string& path, const Parameters& parameters = {}) {
        const Headers headers;
        const auto answer = routes.Answer({method, path, parameters, headers});
        EXPECT_TRUE(answer.has_value()) << path;
        return answer.value_or(RouteAnswer{0, ""});
    }
    // Parses the profile afresh because a charge rewrites its text. A missing field gives -1, so
    // it can't pass for an empty balance.
    int Member(const char* name) const { return Json::parse(profile).value(name, -1); }

    Routes routes;
    MarketplaceAnswers market;
    std::string profile;
    std::int64_t now = 1700000000;
};

TEST_F(MarketplaceAnswersTest, BuysCountAndChargeUpToTheLimitAndTheSkipChargesClearsAndMovesTheTime) {
    const Json catalogue = Json::parse(Ask("GET", "/v1/game/marketplace").text);
    EXPECT_EQ(catalogue["refresh_time"], now + 3600);
    EXPECT_EQ(market.UsedCount(1), 1) << "the house starts used once";

    const RouteAnswer statue = Ask("POST", "/v1/user/marketplace/buy", {{"market_item_id", "2"}});
    ASSERT_EQ(statue.status, 200);
    EXPECT_EQ(Json::parse(statue.text), (Json{{"type", 25}, {"id", 21}, {"amount", 2}, {"level", 1}}));
    EXPECT_EQ(Member("quelt_coins"), 60);
    // One use is already counted, so this buy is the second and last within the limit of 2.
    EXPECT_EQ(Ask("POST", "/v1/user/marketplace/buy", {{"market_item_id", "1"}}).status, 200);
    EXPECT_EQ(Ask("POST", "/v1/user/marketplace/buy", {{"market_item_id", "1"}}).status, 409)
        << "the house's limit of 2 is reached";

    struct Refusal {
        const char* name;
        Parameters parameters;
        int status;
    };
    // "2x" starts with the number of a real offer, so reading only its leading digits would sell
    // the statue instead of refusing.
    const Refusal refusals[] = {{"no number", {{"market_item_id", "2x"}}, 400},
                                {"no field", {}, 400},
                                {"unknown offer", {{"market_item_id", "99"}}, 404}};
    for (const Refusal& refusal : refusals) {
        EXPECT_EQ(Ask("POST", "/v1/user/marketplace/buy", refusal.parameters).status, refusal.status)
            << refusal.name;
    }
    EXPECT_EQ(Member("quelt_coins"), 60) << "refusals charge nothing";

    // Moving the clock first tells a restarted period from the old one: 1700000100 + 3600 is
    // 1700003700, not 1700003600.
    now += 100;
    ASSERT_EQ(Ask("POST", "/v1/user/marketplace/skip").status, 200);
    EXPECT_EQ(Member("premium_coins"), 1);
    EXPECT_EQ(Json::parse(Ask("GET", "/v1/user/marketplace").text), Json::array());
    EXPECT_EQ(Json::parse(Ask("GET", "/v1/game/marketplace").text)["refresh_time"], now + 3600);
    EXPECT_EQ(Ask("POST", "/v1/user/marketplace/skip").status, 409) << "1 gem does not pay 5";
}

TEST_F(MarketplaceAnswersTest, APeriodThatEndsClearsTheCountsAndANullCatalogueIsAnsweredAsNull) {
    (void)Ask("GET", "/v1/game/marketplace");
    // Lands exactly on the refresh_time, which already counts as ended. The counts are asked for
    // before the catalogue, so they must clear without its help.
    now += 3600;
    EXPECT_EQ(Json::parse(Ask("GET", "/v1/user/marketplace").text), Json::array());
    EXPECT_EQ(Json::parse(Ask("GET", "/v1/game/marketplace").text)["refresh_time"], now + 3600);
    market.SetCatalogue("null");
    EXPECT_EQ(Ask("GET", "/v1/game/marketplace").text, "null");
}

}  // namespace marketplace_answers_tests
}  // namespace fd::localserver::test

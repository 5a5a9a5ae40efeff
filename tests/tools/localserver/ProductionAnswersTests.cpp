/*
 * Checks how production runs are started, timed, shipped, skipped and refused, and how slots are
 * unlocked. The fixture feeds ProductionAnswers from small in-memory sources instead of the sample
 * files, so the expected numbers follow from the JSON in its constructor. Requests go through
 * Routes and change the shared profile string, which Stored() parses again at each call. Time
 * passes just when a test raises the member "now".
 */
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localserver/ProductionAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::production_answers_tests {

using Json = nlohmann::json;

// A factory 7 (type 2) with one slot unlocked of three, the same type at level 2 as 9 (whose level
// adds a recipe), a mine 8 (type 14) with two, a wallet of 3 premium coins and 3 wheat, and a clock
// the test moves.
class ProductionAnswersTest : public ::testing::Test {
public:
    ProductionAnswersTest() {
        ProductionAnswers::Sources sources;
        // Reads the member at each call, so a test moves the clock by adding to "now" after the
        // registration.
        sources.now = [this] { return now; };
        // The factory's first recipe turns 2 of product 1 into 1 of product 3 in 60 seconds; level
        // 2 adds one that turns 1 into 2 of product 6 in 40. The type 14 recipe names 9 of product
        // 1 as input, more than the profile holds, so a mine that did take inputs could not start.
        sources.buildings = [] {
            return R"({"buildings": [
                {"building_id": 2, "building_level": 1, "building_logic_type": 2, "rules": {"available_producing_goods": [
                    {"incoming_goods": {"1": 2}, "out_coming_good": 3, "amount": 1, "producing_time": 60}]}},
                {"building_id": 2, "building_level": 2, "building_logic_type": 2, "rules": {"available_producing_goods": [
                    {"incoming_goods": {"1": 2}, "out_coming_good": 3, "amount": 1, "producing_time": 60},
                    {"incoming_goods": {"1": 1}, "out_coming_good": 6, "amount": 2, "producing_time": 40}]}},
                {"building_id": 14, "building_level": 1, "building_logic_type": 14, "rules": {"available_producing_goods": [
                    {"incoming_goods": {"1": 9}, "out_coming_good": 5, "amount": 2, "producing_time": 30}]}}]})";
        };
        sources.products = [] { return R"({"products": [{"id": 3, "exp_up": 4}, {"id": 5, "exp_up": 1}]})"; };
        // Building type 14 has no entry here, which is why an unlock on mine 8 is refused.
        sources.factorySlots = [] {
            return R"([{"building_id": 2, "slots": [{"slot": 1, "price": 0}, {"slot": 2, "price": 2}, {"slot": 3, "price": 9}]}])";
        };
        // The values are the building type, the unlocked slots and the level. Another map id, such
        // as 99, gives nullopt and leads to a 404.
        sources.placed = [](int mapId) -> std::optional<PlacedProducer> {
            if (mapId == 7) {
                return PlacedProducer{2, 1, 1};
            }
            if (mapId == 8) {
                return PlacedProducer{14, 2, 1};
            }
            if (mapId == 9) {
                return PlacedProducer{2, 1, 2};
            }
            return std::nullopt;
        };
        // The last callback counts the settlements, so a test can tell that a run was credited
        // once.
        answers.Register(routes, profile, std::move(sources), [this] { ++settled; });
    }

    // Public, because the case table calls it through a ProductionAnswersTest reference, which the
    // derived test class could not do with a protected member. An unrouted request gives status 0.
    RouteAnswer Call(std::string_view method, std::string_view path, const Parameters& parameters = {}) {
        const Headers headers;
        const std::optional<RouteAnswer> answer =
            routes.Answer(RouteRequest{method, path, parameters, headers});
        return answer.value_or(RouteAnswer{0, {}});
    }
    // "building_id" carries the map id of the placed building (7, 8 or 9), not the building type
    // of the catalogue.
    RouteAnswer Start(int mapId, int slotId, int product) {
        return Call("POST", "/v1/factory/production",
                    {{"building_id", std::to_string(mapId)},
                     {"slot_id", std::to_string(slotId)},
                     {"product_id", std::to_string(product)}});
    }
    Json Stored() const { return Json::parse(profile); }

    std::int64_t now = 1000;
    std::string profile = R"({"premium_coins": 3, "experience": 0, "user_products": {"1": 3}})";
    int settled = 0;
    Routes routes;
    ProductionAnswers answers;
};

// A factory's run takes its inputs and waits behind the building's runs; a mine's takes none and
// runs at once; each is verified on the clock and shipped once it is finished, crediting the
// product and its experience.
TEST_F(ProductionAnswersTest, RunsAreKeptOnTheClockAndShippedOnceFinished) {
    const RouteAnswer first = Start(7, 1, 3);
    ASSERT_EQ(first.status, 200) << first.text;
    // Run ids count on across buildings: this run of factory 7 is 7001 and the mine's next one is
    // 7002. The refused start in between uses up no id.
    EXPECT_EQ(Json::parse(first.text), (Json{{"id", 7001}, {"time_left", 60}}));
    EXPECT_EQ(Stored()["user_products"]["1"], 1);
    // The first run took 2 of the 3 wheat, so 1 is left where the recipe needs 2.
    EXPECT_EQ(Start(7, 2, 3).status, 409) << "the warehouse lacks the second run's wheat";
    const RouteAnswer mine = Start(8, 1, 5);
    EXPECT_EQ(Json::parse(mine.text), (Json{{"id", 7002}, {"time_left", 30}})) << "no inputs, no queue";

    // The clock stands at 1059 and the run ends at 1060, so one second is left and shipping is
    // still refused.
    now += 59;
    EXPECT_EQ(Json::parse(Call("GET", "/v1/factory/production", {{"id", "7001"}}).text)["time_left"], 1);
    EXPECT_EQ(Call("PUT", "/v1/factory/warehouse/7001").status, 409) << "not finished";
    now += 1;
    EXPECT_EQ(Json::parse(Call("GET", "/v1/factory/production", {{"id", "7001"}}).text)["time_left"], 0);
    EXPECT_EQ(Call("PUT", "/v1/factory/warehouse/7001").status, 200);
    // The first shipment removed the run, so its id is now unknown: 404, where an unfinished run
    // gives 409.
    EXPECT_EQ(Call("PUT", "/v1/factory/warehouse/7001").status, 404) << "shipped once";
    EXPECT_EQ(Stored()["user_products"]["3"], 1);
    // One unit of product 3 was made and its "exp_up" is 4.
    EXPECT_EQ(Stored()["experience"], 4);
    EXPECT_EQ(settled, 1);
}

// A building's recipes are those of its level: the level-2 factory makes what the level-1 one
// cannot.
TEST_F(ProductionAnswersTest, ARunStartsOnlyARecipeOfTheBuildingsLevel) {
    // Product 6 is in the level 2 recipes alone, so factory 7 at level 1 does not know it.
    const RouteAnswer refused = Start(7, 1, 6);
    EXPECT_EQ(refused.status, 404) << refused.text;
    const RouteAnswer started = Start(9, 1, 6);
    ASSERT_EQ(started.status, 200) << started.text;
    EXPECT_EQ(Json::parse(started.text)["time_left"], 40);
    // The recipe takes 1 of the 3 wheat; the value 2 also shows that the refused start took none.
    EXPECT_EQ(Stored()["user_products"]["1"], 2);
}

// A skip ends the slot's run at once for a premium coin per started minute left and credits it.
TEST_F(ProductionAnswersTest, ASkipChargesTheMinutesLeftAndCreditsTheRun) {
    ASSERT_EQ(Start(7, 1, 3).status, 200);
    now += 10;
    const RouteAnswer skip = Call("GET", "/v1/factory/production-skip/extra/7", {{"slot", "1"}, {"id", "7"}});
    ASSERT_EQ(skip.status, 200) << skip.text;
    // After 10 of 60 seconds 50 are left, which is one started minute and so costs one coin: 3 - 1
    // = 2.
    EXPECT_EQ(Json::parse(skip.text), (Json{{"skip_price", 1}, {"skip", 0}}));
    EXPECT_EQ(Stored()["premium_coins"], 2);
    EXPECT_EQ(Stored()["user_products"]["3"], 1);
    EXPECT_TRUE(answers.Runs().empty());
}

// An unlock charges the next slot's price and counts the unlocked slots; what the server cannot
// do changes nothing.
TEST_F(ProductionAnswersTest, AnUnlockChargesTheNextSlotsPriceAndRefusalsChangeNothing) {
    const RouteAnswer unlock = Call("PUT", "/v1/user/product/7");
    ASSERT_EQ(unlock.status, 200) << unlock.text;
    // The answer is the new number of unlocked slots, as plain text. Slot 2 costs 2 of the 3
    // coins, so 1 is left.
    EXPECT_EQ(unlock.text, "2");
    EXPECT_EQ(Stored()["premium_coins"], 1);

    struct Case {
        const char* name;
        std::function<RouteAnswer(ProductionAnswersTest&)> call;
        int status;
    };
    // The cases run one after the other on the same fixture, after the unlock above. The one coin
    // left covers neither the price 2 nor the price 9, and no run has been started, so the list of
    // runs has to stay empty throughout.
    const std::vector<Case> cases = {
        {"an unlock the coins cannot pay",
         [](ProductionAnswersTest& t) { return t.Call("PUT", "/v1/user/product/7"); }, 409},
        {"an unlock of a building without slot prices",
         [](ProductionAnswersTest& t) { return t.Call("PUT", "/v1/user/product/8"); }, 409},
        {"a building no map holds", [](ProductionAnswersTest& t) { return t.Start(99, 1, 3); }, 404},
        {"a product the building has no recipe of", [](ProductionAnswersTest& t) { return t.Start(7, 1, 5); },
         404},
        {"a start without a slot",
         [](ProductionAnswersTest& t) {
             return t.Call("POST", "/v1/factory/production", {{"building_id", "7"}, {"product_id", "3"}});
         },
         400},
        {"a skip of a slot that runs nothing",
         [](ProductionAnswersTest& t) {
             return t.Call("GET", "/v1/factory/production-skip/extra/7", {{"slot", "2"}, {"id", "7"}});
         },
         404},
        {"a verification of an unknown run",
         [](ProductionAnswersTest& t) {
             return t.Call("GET", "/v1/factory/production", {{"id", "5"}});
         },
         404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = profile;
        EXPECT_EQ(c.call(*this).status, c.status);
        // Compares the whole text, so a refusal may not even write the profile back in another
        // form.
        EXPECT_EQ(profile, before);
        EXPECT_TRUE(answers.Runs().empty());
    }
}

}  // namespace fd::localserver::production_answers_tests

/*
 * Drives the food supply calls of the city services interface through a transport that records
 * each request and is answered by hand. The table test takes its rows along one path: send, check
 * verb, path and fields, answer with canned JSON, deliver the conversions, then check the model
 * that the callback received. Two smaller tests cover the text form of the meals and the requests
 * that fail. The transport, the communicator and the error list come from the shared fixture, so
 * the table test clears the recorded calls before each row.
 */
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ServerTestDoubles.h"
#include "data/foodsupply/FoodSupplyCityInfo.h"
#include "data/foodsupply/FoodSupplyData.h"
#include "localserver/WireRules.h"
#include "server/CityServicesEndpoints.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_services_food_supply_tests {

using Fields = localserver::Parameters;

// Reads the fields from where the verb puts them: the query for a GET, the body for any other
// verb. One expected list can then serve both kinds of request.
Fields FieldsOf(const TransportRequest& request) {
    if (request.method == "GET") {
        const auto query = request.url.find('?');
        // The npos check must come first: npos + 1 wraps to 0, and substr would then hand the
        // whole URL to the parser.
        return query == std::string::npos ? Fields{}
                                          : localserver::ParseParameters(request.url.substr(query + 1));
    }
    return localserver::ParseParameters(request.body);
}

class FoodSupplyEndpointsTest : public ServerFixture {};

// The entry has recipe_id 4 but id 20, so a lookup that used the wrong one of the two would not
// find it.
constexpr const char* kData = R"({"available_products": [{"recipe_id": 4, "id": 20, "products":
    [{"product_id": 1, "product_count": 2}]}], "feeding_slots": [{"id": 3, "time_multiplier": 1.5,
    "is_locked": true, "unlock_price": {"cost_hard": 5}, "unlock_level": 4}]})";
// "bar_value" is read into caloriesValue, "buff_time_end" into statusEffectEndTimeStamp, and the
// zone into the settings {1, {2}}.
constexpr const char* kStatus = R"({"zones": [{"zone_index": 1, "effects": [2]}], "status_bar":
    {"bar_value": 40, "bar_max_value": 100, "buff_time": 3600, "buff_time_end": 1700003600,
    "calories_to_coin_rate": 0.5}, "effects": []})";

// Each row: its verb, its path and its fields; the answer is read into its model.
TEST_F(FoodSupplyEndpointsTest, EachRowSendsItsVerbPathAndFieldsAndReadsItsModel) {
    struct Row {
        const char* name;
        // Takes both callbacks, though a row passes on just the one whose model its operation
        // answers with.
        std::function<void(ICityServicesEndpoints&, std::function<void(FoodSupplyData)>,
                           std::function<void(FoodSupplyCityInfo)>)>
            send;
        std::string method;
        std::string path;
        Fields fields;
        // Chooses both the canned answer and the checks. It must agree with the callback the row
        // passes on, or the optional that is checked stays empty.
        bool answersStatus;
    };
    // The two cooking rows differ in more than their paths: one is a POST with its field in the
    // body, the tutorial one a GET with the field in the query. FieldsOf evens this out.
    const std::vector<Row> rows = {
        {"status",
         [](ICityServicesEndpoints& e, auto, auto status) { e.GetFoodSupplyCityInfo(status); },
         "GET",
         "/v1/user/food-supply/status",
         {},
         true},
        {"data",
         [](ICityServicesEndpoints& e, auto data, auto) { e.GetFoodSupplyData(data); },
         "GET",
         "/v1/game/food-supply",
         {},
         false},
        {"tutorial data",
         [](ICityServicesEndpoints& e, auto data, auto) { e.GetTutorialFoodSupplyData(data); },
         "GET",
         "/v1/tutorial/food-supply",
         {},
         false},
        {"cooking",
         [](ICityServicesEndpoints& e, auto data, auto) { e.CookFoodSupplyProducts(4, data); },
         "POST",
         "/v1/user/food-supply/cooking",
         {{"recipe_id", "4"}},
         false},
        {"tutorial cooking",
         [](ICityServicesEndpoints& e, auto data, auto) { e.CookTutorialFoodSupplyProducts(10, data); },
         "GET",
         "/v1/tutorial/food-supply/cooking",
         {{"recipe_id", "10"}},
         false},
        {"feeding",
         [](ICityServicesEndpoints& e, auto, auto status) {
             // The meals travel as one field that holds a JSON text, the first number of each pair
             // as a quoted key and the second as a plain number: {1, 250} becomes "1":250.
             e.FoodSupplyFeedingProducts(205, {{1, 250}, {2, 251}}, status);
         },
         "POST",
         "/v1/user/food-supply/feeding",
         {{"building_id", "205"}, {"meals", R"({"1":250,"2":251})"}},
         true},
        {"slot unlock",
         [](ICityServicesEndpoints& e, auto data, auto) { e.UnlockFoodSupplySlot(205, 3, data); },
         "POST",
         "/v1/user/food-supply/feeding/unlock-slot",
         {{"building_id", "205"}, {"slot_id", "3"}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture outlives the row, so without this the count of one below would fail from the
        // second row on.
        transport.calls.clear();
        // Fresh for each row, so that a value found here can only come from this row's callback.
        std::optional<FoodSupplyData> data;
        std::optional<FoodSupplyCityInfo> status;
        row.send(
            communicator, [&data](FoodSupplyData value) { data = std::move(value); },
            [&status](FoodSupplyCityInfo value) { status = std::move(value); });
        ASSERT_EQ(transport.calls.size(), 1u);
        EXPECT_EQ(transport.Last().method, row.method);
        EXPECT_EQ(PathOf(transport.Last()), row.path);
        EXPECT_EQ(FieldsOf(transport.Last()), row.fields);
        transport.AnswerLast(200, row.answersStatus ? kStatus : kData);
        DeliverConversions();
        if (row.answersStatus) {
            ASSERT_TRUE(status.has_value());
            EXPECT_EQ(status->statusBarData.caloriesValue, 40);
            EXPECT_EQ(status->statusBarData.statusEffectEndTimeStamp, 1700003600);
            EXPECT_EQ(status->zoneSettings, (std::vector<FoodSupplyZoneSettings>{{1, {2}}}));
        } else {
            ASSERT_TRUE(data.has_value());
            ASSERT_EQ(data->AvailableProducts.size(), 1u);
            // FindProduct takes the recipe id: 4 finds the entry whose Id is 20, while 5 belongs
            // to no entry and gives null.
            EXPECT_EQ(data->FindProduct(4)->Id, 20);
            EXPECT_EQ(data->FindProduct(4)->Products.at(0).Count, 2);
            EXPECT_EQ(data->FindProduct(5), nullptr);
            // An ASSERT, since the lines below go through this pointer.
            ASSERT_NE(data->FindSlot(3), nullptr);
            EXPECT_FLOAT_EQ(data->FindSlot(3)->CaloriesMultiplier, 1.5f);
            EXPECT_TRUE(data->FindSlot(3)->IsLocked);
            EXPECT_EQ(data->FindSlot(3)->UnlockPrice.HardPrice, 5);
            EXPECT_EQ(data->FindSlot(3)->UnlockLevel, 4);
        }
        EXPECT_TRUE(errors.empty());
    }
}

// The pairs are not sorted by key: {3, 20}, {1, 21} keeps "3" before "1". No meals still give an
// object, an empty one, and no blanks are written.
TEST(FoodSupplyMealsTextTest, IsOneCompactObjectInTheGivenOrder) {
    const std::vector<std::pair<ICityServicesEndpoints::SlotMeals, std::string>> rows = {
        {{}, "{}"},
        {{{1, 250}, {2, 251}}, R"({"1":250,"2":251})"},
        {{{3, 20}, {1, 21}}, R"({"3":20,"1":21})"},
    };
    for (const auto& [meals, text] : rows) {
        EXPECT_EQ(CityServicesEndpoints::MealsText(meals), text);
    }
}

struct FailureCase {
    // Becomes part of the test's name, for which GoogleTest wants letters, digits or underscores
    // and no duplicates.
    const char* name;
    long status;
    std::string body;
};

// Every case runs on a fixture of its own, so the one error counted at the end belongs to that
// case.
class FoodSupplyFailureTest : public ServerFixture, public ::testing::WithParamInterface<FailureCase> {};

// A failed request or an unreadable answer reaches the error handling, never the callback.
TEST_P(FoodSupplyFailureTest, CallsNothing) {
    bool called = false;
    communicator.CookFoodSupplyProducts(1, [&called](FoodSupplyData) { called = true; });
    transport.AnswerLast(GetParam().status, GetParam().body);
    // Done for the error status too, so that a callback arriving late would still be noticed.
    DeliverConversions();
    EXPECT_FALSE(called);
    EXPECT_EQ(errors.size(), 1u);
}

// The two cases with status 200 fail in the reading alone: one is valid JSON with a text where the
// list belongs, the other ends before its list is closed.
INSTANTIATE_TEST_SUITE_P(
    Failures, FoodSupplyFailureTest,
    ::testing::Values(FailureCase{"ServerError", 500, "{}"},
                      FailureCase{"ListOfTheWrongKind", 200, R"({"available_products": "none"})"},
                      FailureCase{"NoJson", 200, "[1"}),
    [](const ::testing::TestParamInfo<FailureCase>& entry) { return std::string(entry.param.name); });

}  // namespace city_services_food_supply_tests
}  // namespace fd::test

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "localserver/FarmAnswers.h"
#include "localserver/Routes.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace farm_answers_tests {

using Json = nlohmann::json;

// A crop type 45 of levels 1 and 2 yielding 3 of product 1; products 1 (hard price 1) and 2 (3).
const char* const kCatalogue = R"({"buildings": [
    {"building_id": 45, "building_level": 1, "building_logic_type": 6, "product": {"product_id": 1, "amount": 3}},
    {"building_id": 45, "building_level": 2, "building_logic_type": 6, "product": {"product_id": 1, "amount": 3}},
    {"building_id": 46, "building_level": 1, "building_logic_type": 6}]})";
const char* const kProducts = R"({"products": [{"id": 1, "hard_price": 1}, {"id": 2, "hard_price": 3}]})";
const char* const kProfile = R"({"city": {"id": 1}, "premium_coins": 10, "user_products": {"1": 5}})";

class FarmAnswersTest : public ::testing::Test {
protected:
    FarmAnswersTest() {
        // 120: the last-level crop; 121: a crop that can still grow; 122: a house; 123: a crop
        // type without a product.
        buildings[120] = {
            {"building_map_id", 120}, {"building_id", 45}, {"building_logic_type", 6}, {"building_level", 2}};
        buildings[121] = {
            {"building_map_id", 121}, {"building_id", 45}, {"building_logic_type", 6}, {"building_level", 1}};
        buildings[122] = {
            {"building_map_id", 122}, {"building_id", 1}, {"building_logic_type", 1}, {"building_level", 1}};
        buildings[123] = {
            {"building_map_id", 123}, {"building_id", 46}, {"building_logic_type", 6}, {"building_level", 1}};
        answers.Register(routes, profile,
                         {[] { return std::string(kCatalogue); }, [] { return std::string(kProducts); },
                          [this](int mapId) -> std::optional<std::string> {
                              const auto found = buildings.find(mapId);
                              return found != buildings.end() ? std::optional(found->second.dump())
                                                              : std::nullopt;
                          },
                          [this](int mapId) { buildings.erase(mapId); }});
    }

    RouteAnswer Send(std::string_view method, std::string_view path, const Parameters& parameters,
                     const std::string& city = "1") {
        const Headers headers = {{"city-id", city}};
        return routes.Answer(RouteRequest{method, path, parameters, headers}).value_or(RouteAnswer{-1, ""});
    }
    int Stock(int product) const {
        return Json::parse(profile)["user_products"].value(std::to_string(product), 0);
    }
    int Hard() const { return Json::parse(profile).value("premium_coins", 0); }

    std::string profile = kProfile;
    std::map<int, Json> buildings;
    FarmAnswers answers;
    Routes routes;
};

// A harvest of the last-level crop credits its product and takes it off the map; every refusal
// changes nothing.
TEST_F(FarmAnswersTest, AHarvestCreditsALastLevelCropAndEveryRefusalChangesNothing) {
    struct Row {
        const char* name;
        int mapId;
        Parameters parameters;
        std::string city;
        int status;
    };
    const Row rows[] = {
        {"another city", 120, {{"id", "120"}, {"x", "2"}, {"y", "12"}}, "2", 400},
        {"id unlike the path", 120, {{"id", "121"}, {"x", "2"}, {"y", "12"}}, "1", 400},
        {"cell no number", 120, {{"id", "120"}, {"x", "two"}, {"y", "12"}}, "1", 400},
        {"standing nowhere", 99, {{"id", "99"}, {"x", "2"}, {"y", "12"}}, "1", 404},
        {"still growing", 121, {{"id", "121"}, {"x", "2"}, {"y", "12"}}, "1", 409},
        {"no crop", 122, {{"id", "122"}, {"x", "2"}, {"y", "12"}}, "1", 409},
        {"no product", 123, {{"id", "123"}, {"x", "2"}, {"y", "12"}}, "1", 409},
        {"harvested", 120, {{"id", "120"}, {"x", "2"}, {"y", "12"}}, "1", 200},
        {"harvested before", 120, {{"id", "120"}, {"x", "2"}, {"y", "12"}}, "1", 404},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::size_t standing = buildings.size();
        const RouteAnswer answer = Send("PUT", "/v1/factory/agricultural-field/" + std::to_string(row.mapId),
                                        row.parameters, row.city);
        EXPECT_EQ(answer.status, row.status);
        const bool harvested = std::string(row.name) == "harvested";
        EXPECT_EQ(buildings.size(), harvested ? standing - 1 : standing);
        if (harvested) {
            EXPECT_EQ(Json::parse(answer.text), (Json{{"quelt_gems", 0}}));
        }
    }
    EXPECT_EQ(Stock(1), 5 + 3);
}

// Purchases add their products and charge their hard price; the event's product charges nothing;
// a refusal changes nothing.
TEST_F(FarmAnswersTest, PurchasesAddTheProductsAndChargeTheirHardPrice) {
    struct Row {
        const char* name;
        std::string method;
        std::string path;
        Parameters parameters;
        std::string city;
        int status;
        int stock1, stock2, hard;  // after the request
    };
    const Row rows[] = {
        {"several",
         "POST",
         "/v1/purchase/product",
         {{"products", R"({"1":2,"2":1})"}},
         "1",
         200,
         7,
         1,
         10 - 2 - 3},
        {"short", "POST", "/v1/purchase/product", {{"products", R"({"2":2})"}}, "1", 409, 7, 1, 5},
        {"unknown product",
         "POST",
         "/v1/purchase/product",
         {{"products", R"({"1":1,"404":1})"}},
         "1",
         400,
         7,
         1,
         5},
        {"count below 1", "POST", "/v1/purchase/product", {{"products", R"({"1":0})"}}, "1", 400, 7, 1, 5},
        {"not an object", "POST", "/v1/purchase/product", {{"products", "[1]"}}, "1", 400, 7, 1, 5},
        {"another city", "POST", "/v1/purchase/product", {{"products", R"({"1":1})"}}, "3", 400, 7, 1, 5},
        {"one product", "PUT", "/v1/purchase/product/2", {{"id", "2"}, {"amount", "1"}}, "1", 200, 7, 2, 2},
        {"id unlike the path",
         "PUT",
         "/v1/purchase/product/2",
         {{"id", "1"}, {"amount", "1"}},
         "1",
         400,
         7,
         2,
         2},
        {"event product", "POST", "/v1/event/product/1", {{"amount", "4"}}, "1", 200, 11, 2, 2},
        {"event amount none", "POST", "/v1/event/product/1", {{"amount", "x"}}, "1", 400, 11, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Send(row.method, row.path, row.parameters, row.city).status, row.status);
        EXPECT_EQ(Stock(1), row.stock1);
        EXPECT_EQ(Stock(2), row.stock2);
        EXPECT_EQ(Hard(), row.hard);
    }
}

}  // namespace farm_answers_tests
}  // namespace fd::localserver::test

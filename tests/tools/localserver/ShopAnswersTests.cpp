#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "localserver/LocalServer.h"
#include "localserver/ShopAnswers.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace shop_answers_tests {

using Json = nlohmann::json;

Json ReadJson(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Json::parse(buffer.str());
}

// The first entry of `typeId` in `sector` of a catalogue answer.
Json EntryOf(const Json& catalogue, int typeId, int sector) {
    for (const Json& sectorRecord : catalogue) {
        if (sectorRecord.at("id") != sector) {
            continue;
        }
        for (const Json& category : sectorRecord.at("categories")) {
            for (const Json& sub : category.at("subcategories")) {
                for (const Json& entry : sub.at("items")) {
                    if (entry.at("building_id") == typeId) {
                        return entry;
                    }
                }
            }
        }
    }
    return Json();
}

class ShopAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(shop.Load(LocalServer::DefaultDataDir() + "/city", error)) << error;
    }
    Json Catalogue() const {
        const auto answer = shop.Handle("GET", "/v1/user/building-shop");
        EXPECT_TRUE(answer.has_value());
        return answer ? Json::parse(answer->text) : Json();
    }
    ShopAnswers shop;
};

// A construction counts one purchase of the type in its sector and prices the next copy as the
// client does; other sectors' entries and fixed prices keep their price.
TEST_F(ShopAnswersTest, AConstructedBuildingIsCountedAndTheNextCopyCostsMore) {
    shop.CountPurchase(3, 1);  // the mill in the Town
    shop.CountPurchase(2, 5);  // the farm on the Farm (bought once before)
    shop.CountPurchase(4, 1);  // the bakery, at a fixed price
    shop.CountPurchase(3, 5);  // no mill is sold on the Farm
    const Json catalogue = Catalogue();

    const Json mill = EntryOf(catalogue, 3, 1);
    EXPECT_EQ(mill["instance"]["count_buy"], 1);
    EXPECT_EQ(mill["instance"]["price"]["cost_soft"], 450);
    const Json farmOnTheFarm = EntryOf(catalogue, 2, 5);
    EXPECT_EQ(farmOnTheFarm["instance"]["count_buy"], 2);
    EXPECT_EQ(farmOnTheFarm["instance"]["price"]["cost_soft"], 222) << "200 + 2 x 10 + 2 to the power 1";
    EXPECT_EQ(EntryOf(catalogue, 2, 1)["instance"]["count_buy"], 1) << "the Town's farm is another entry";
    const Json bakery = EntryOf(catalogue, 4, 1);
    EXPECT_EQ(bakery["instance"]["count_buy"], 1);
    EXPECT_EQ(bakery["instance"]["price"]["cost_hard"], 5);
    EXPECT_FALSE(shop.CountBuy(3, 5).has_value());
    EXPECT_EQ(shop.CountBuy(3, 1), 1);
    EXPECT_FALSE(shop.Handle("POST", "/v1/user/building-shop").has_value());
}

TEST(ShopAnswersPrice, FollowsTheCoefficientsAndSaturates) {
    const Json power = {
        {"init_price", 100}, {"coefficient", 10}, {"coefficient_power", 0.5}, {"max_price", 0}};
    const Json capped = {
        {"init_price", 100}, {"coefficient", 10}, {"coefficient_power", 0.5}, {"max_price", 130}};
    const Json huge = {
        {"init_price", 2147483600}, {"coefficient", 100}, {"coefficient_power", 0}, {"max_price", 0}};
    for (const auto& [count, price, cappedPrice] : {std::tuple{1, 111, 111}, std::tuple{2, 122, 122},
                                                    std::tuple{3, 135, 130}, std::tuple{4, 156, 130}}) {
        EXPECT_EQ(ShopAnswers::PriceAfter(power, count), price);
        EXPECT_EQ(ShopAnswers::PriceAfter(capped, count), cappedPrice);
    }
    EXPECT_EQ(ShopAnswers::PriceAfter(huge, 1), 2147483647);
}

// The sample shop sells only buildings of the sample balance, in sectors the balance places them
// in and at the balance's size, so that a bought one can be built on the sample city.
TEST_F(ShopAnswersTest, TheSampleShopSellsTheBalancesBuildingsAtTheirSizes) {
    std::map<int, Json> balance;
    const Json buildings = ReadJson(LocalServer::DefaultDataDir() + "/building.json");
    for (const Json& building : buildings.at("buildings")) {
        balance.emplace(building.at("building_id").get<int>(), building);
    }
    int entries = 0;
    const Json catalogue = Catalogue();
    for (const Json& sector : catalogue) {
        for (const Json& category : sector.at("categories")) {
            for (const Json& sub : category.at("subcategories")) {
                for (const Json& entry : sub.at("items")) {
                    ++entries;
                    const int typeId = entry.at("building_id");
                    ASSERT_TRUE(balance.count(typeId)) << "building " << typeId << " is not in the balance";
                    const Json& building = balance.at(typeId);
                    const std::set<int> sectors = building.at("sector_ids").get<std::set<int>>();
                    EXPECT_TRUE(sectors.count(sector.at("id").get<int>())) << "building " << typeId;
                    EXPECT_EQ(entry.at("instance").at("size"), building.at("dimensions"))
                        << "building " << typeId;
                }
            }
        }
    }
    EXPECT_GT(entries, 0);
}

}  // namespace shop_answers_tests
}  // namespace fd::localserver::test

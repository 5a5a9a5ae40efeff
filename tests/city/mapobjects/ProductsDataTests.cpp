/*
 * Feeds small JSON catalogues through `Load` and checks what the lookups return and what they log,
 * then checks the parsing of product names and of a delivered product. The catalogue tests share
 * one fixture: `Load` reads the text and then runs the server update step, and the queries come
 * after it. Captured log lines add up during a test, so a test that counts the lines of one lookup
 * clears the capture first.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/mapobjects/Product.h"
#include "city/mapobjects/ProductForUpgrade.h"
#include "city/mapobjects/ProductsData.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "platform/engine/Log.h"
#include "support/LogCounts.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace products_data_tests {

// Products 2 and 3 share building 3 at levels 1 and 2, product 4 has no building, and the entry
// with id 0 does have one. The lookup tests below depend on these combinations.
constexpr const char* kProductsCatalogue = R"({"products": [
    {"id": 1, "name": "wheat", "building": {"building_id": 2, "level": 1},
     "drop_price": [{"type": 20, "id": 0, "amount": 2}], "player_level": 1, "hard_price": 1, "bss_id": 5,
     "exp_up": 1, "level": 1, "goto": {"type": 1, "id": 2}, "bss_order": 5},
    {"id": 2, "name": "flour", "building": {"building_id": 3, "level": 1}},
    {"id": 3, "name": "bread", "building": {"building_id": 3, "level": 2}},
    {"id": 4, "name": "gem"},
    {"id": 0, "name": "nothing", "building": {"building_id": 7, "level": 1}}
]})";

class ProductsDataTest : public ::testing::Test {
protected:
    // The tests count log lines, so the channels are switched on before anything is loaded and
    // switched off again afterwards.
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    void Load(const std::string& text) {
        ConversionContext plain;
        catalogue.ReadJson(nlohmann::json::parse(text), plain);
        catalogue.OnUpdateProductsFromServer();
    }
    // How many captured lines contain `text`.
    int Logged(const std::string& text) const { return test::CountLogged(log, text); }

    engine::ScopedLogCapture log;
    ProductsData catalogue;
};

TEST_F(ProductsDataTest, ReadsEveryFieldByItsName) {
    Load(kProductsCatalogue);
    ASSERT_EQ(catalogue.Products().size(), 5u);
    const auto wheat = catalogue.GetProduct(1);
    ASSERT_NE(wheat, nullptr);
    EXPECT_EQ(wheat->Name, "wheat");
    ASSERT_TRUE(wheat->BuildingData.has_value());
    EXPECT_EQ(wheat->BuildingData->BuildingId, 2);
    ASSERT_EQ(wheat->DropPrice.size(), 1u);
    EXPECT_EQ(wheat->DropPrice[0].Amount, 2);
    // Some members differ from their JSON keys: "player_level" fills `UnlockLevel`, "bss_id" fills
    // `SectorID` and "bss_order" fills `SpecialOrder`.
    EXPECT_EQ(wheat->UnlockLevel, 1);
    EXPECT_EQ(wheat->HardPrice, 1);
    EXPECT_EQ(wheat->SectorID, Id<IBusinessSector>(5));
    EXPECT_EQ(wheat->ExperienceUp, 1);
    ASSERT_TRUE(wheat->GoTo.has_value());
    EXPECT_EQ(wheat->GoTo->Type, GoToType::Building);
    EXPECT_EQ(wheat->GoTo->Id, 2);
    EXPECT_EQ(wheat->SpecialOrder, SpecialOrderType::Farm);
    // The gem has no "building" key, so the optional stays empty instead of holding a building
    // with id 0.
    EXPECT_FALSE(catalogue.GetProduct(4)->BuildingData.has_value());
}

TEST_F(ProductsDataTest, BuildingLookupsFindTheFirstMatchAndLogWhatIsMissing) {
    Load(kProductsCatalogue);
    const auto mill = catalogue.GetAllProductIdByBuildingId(3);
    ASSERT_EQ(mill.size(), 2u);
    EXPECT_EQ(mill[0]->Name, "flour");
    EXPECT_EQ(mill[1]->Name, "bread");
    EXPECT_TRUE(catalogue.GetAllProductIdByBuildingId(99).empty());

    // Drops the lines of the load and of the lookups above, so that the check for silence covers
    // just the two calls below.
    log.Clear();
    ASSERT_NE(catalogue.GetProductByBuildingIdAndLevel(3, 2), nullptr);
    EXPECT_EQ(catalogue.GetProductIdByBuildingIdAndLevel(3, 2), 3);
    EXPECT_TRUE(log.PlainMessages().empty()) << "a found product logs nothing";

    struct Row {
        int building, level;
    };
    // Three kinds of miss: an unknown building, a known building without that level, and building
    // 7 at level 1, whose product has id 0. Since 0 is also the answer for "none", the last one is
    // logged as missing too.
    for (const Row row : {Row{99, 1}, Row{3, 5}, Row{7, 1}}) {
        log.Clear();
        EXPECT_EQ(catalogue.GetProductIdByBuildingIdAndLevel(row.building, row.level), 0);
        EXPECT_EQ(Logged("Can not found product id for building id : " + std::to_string(row.building) +
                         ", level : " + std::to_string(row.level)),
                  1);
    }
    log.Clear();
    // The product lookup gives null where the id lookup gives 0, and a miss still produces one
    // line, not one per lookup layer.
    EXPECT_EQ(catalogue.GetProductByBuildingIdAndLevel(99, 1), nullptr);
    EXPECT_EQ(Logged("Can not found product id for building id : 99, level : 1"), 1);
}

TEST_F(ProductsDataTest, AnUnknownIdIsNoneWithAWarning) {
    Load(R"({"products": [{"id": 5, "name": "wool"}]})");
    EXPECT_EQ(catalogue.GetProduct(0), nullptr);
    EXPECT_EQ(Logged("Not found product id: 0"), 1);
    EXPECT_EQ(catalogue.GetProduct(Id<Product>(6)), nullptr);
    EXPECT_EQ(Logged("Not found product id: 6"), 1);
}

TEST_F(ProductsDataTest, ARecordThatDoesNotReadIsLeftOutAndTheRestIsKept) {
    Load(R"({"products": [{"id": 1, "name": "wheat"}, {"id": 2, "hard_price": "free"}, null, 17,
                          {"name": "no id"}, {"id": 3, "level": 1e100}, {"id": 4, "name": "egg"},
                          {"id": 1, "name": "second wheat"}]})");
    std::vector<std::string> names;
    for (const auto& product : catalogue.Products()) {
        names.push_back(product->Name);
    }
    // A repeated id stays in the list as its own entry; the lookup by id below still gives the
    // first one.
    EXPECT_EQ(names, (std::vector<std::string>{"wheat", "egg", "second wheat"}));
    EXPECT_EQ(Logged("[ProductsData] A product record was left out"), 4);
    EXPECT_EQ(catalogue.GetProduct(1)->Name, "wheat") << "a repeated id keeps its first entry";
    EXPECT_EQ(Logged("Product id 1 is listed twice"), 1);
}

TEST(ProductNameTest, ReadsTheIdBeforeTheFirstUnderscore) {
    struct Row {
        const char* name;
        std::optional<int> id;
    };
    // The text up to the first underscore must be a whole number that fits an int: "3_big_bread"
    // gives 3 and "7" needs no underscore, while 99999999999 is too large and gives no id.
    for (const Row row :
         {Row{"12_wheat", 12}, Row{"7", 7}, Row{"3_big_bread", 3}, Row{"wheat_12", std::nullopt},
          Row{"", std::nullopt}, Row{"_1", std::nullopt}, Row{"99999999999_x", std::nullopt}}) {
        EXPECT_EQ(ParseProductName(row.name), row.id) << row.name;
    }
}

TEST(ProductForUpgradeTest, ReadsTheDeliveredProduct) {
    ProductForUpgrade product;
    ConversionContext plain;
    // "count" is read into `ProductsCount` and "done" into `IsLoaded`.
    product.ReadJson(nlohmann::json::parse(R"({"id": 3, "count": 4, "done": true})"), plain);
    EXPECT_EQ(product.ProductID(), Id<Product>(3));
    EXPECT_EQ(product.ProductsCount(), 4);
    EXPECT_TRUE(product.IsLoaded());
}

}  // namespace products_data_tests
}  // namespace fd::test

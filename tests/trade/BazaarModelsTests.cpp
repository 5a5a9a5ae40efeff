#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "trade/bazaar/BazaarModelsJson.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace bazaar_models_tests {

// A whole answer of the souk: every record and member in its place.
TEST(BazaarModelsTest, ASoukAnswerIsReadWhole) {
    const auto data = ReadSoukData(nlohmann::json::parse(R"({
        "bottom_tradeline": [{"id": 1, "currency": 2, "product_price": 3, "products": {"4": 2, "1": 5},
                              "sold_out": true}],
        "top_tradeline": {"slots_limit": 3, "slots": [{"id": 1, "product_id": 1, "product_count": 5,
                                                       "product_price": 2, "is_rare": true}]},
        "loot_boxes": [{"box_type": 1, "price": 2, "reward": {"products": [{"product_id": 3,
                        "product_count": 1}], "quelt_bucks": 1, "quelt_coins": 4}}],
        "expire_time": 1700003600, "shuffle_price": 5})"));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->BottomTradeItems.size(), 1u);
    const SoukBottomOffer& offer = data->BottomTradeItems[0];
    EXPECT_EQ(offer.Products, (std::vector<std::pair<int, int>>{{1, 5}, {4, 2}}))
        << "in the order of the keys";
    EXPECT_TRUE(offer.SoldOut);
    EXPECT_FALSE(offer.SingleItemOffer());
    EXPECT_EQ(offer.ProductsAmount(), 7);
    EXPECT_TRUE(data->HasBottomTradeline);
    EXPECT_EQ(data->TopTradeItems.SlotLimit, 3);
    ASSERT_EQ(data->TopTradeItems.SlotOffers.size(), 1u);
    EXPECT_TRUE(data->TopTradeItems.SlotOffers[0].IsRare);
    ASSERT_EQ(data->LootBoxes.size(), 1u);
    EXPECT_EQ(data->LootBoxes[0].Id, 1);
    EXPECT_EQ(data->LootBoxes[0].BoxReward.QueltCoins, 4);
    EXPECT_EQ(data->LootBoxes[0].BoxReward.Products.at(0).Count, 1);
    EXPECT_EQ(data->ExpireTime, 1700003600);
    EXPECT_EQ(data->ShufflePrice, 5);

    EXPECT_EQ(ReadSoukData(nlohmann::json(nullptr)), nullptr);
    EXPECT_FALSE(ReadSoukData(nlohmann::json::parse("{}"))->HasBottomTradeline);
}

// A bottom offer's price follows its currency; an unknown currency has none.
TEST(BazaarModelsTest, ABottomOfferIsPricedInItsCurrency) {
    const struct {
        int currency;
        std::optional<PriceType> type;
    } rows[] = {{0, PriceType::Soft},
                {1, PriceType::Hard},
                {2, PriceType::Key},
                {3, std::nullopt},
                {-1, std::nullopt}};
    for (const auto& row : rows) {
        const SoukBottomOffer offer{1, row.currency, 7, {{1, 1}}, false};
        const std::optional<Price> price = offer.GetPrice();
        ASSERT_EQ(price.has_value(), row.type.has_value()) << row.currency;
        if (price) {
            EXPECT_TRUE(price->HasType(*row.type)) << row.currency;
            EXPECT_EQ(price->GetPriceValue(), 7) << row.currency;
        }
    }
}

// A product key that is no integer is named in a warning and only that product is left out; a
// member of the wrong kind fails the read.
TEST(BazaarModelsTest, BadProductKeysAreLeftOutAndWrongKindsFail) {
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);
    engine::ScopedLogCapture log;
    const auto data = ReadSoukData(nlohmann::json::parse(
        R"({"bottom_tradeline": [{"id": 6, "products": {"wheat": 1, "2": 3, "": 4, "7x": 1}}]})"));
    Logging::ActiveChannels(saved);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->BottomTradeItems.at(0).Products, (std::vector<std::pair<int, int>>{{2, 3}}));
    int warnings = 0;
    for (const std::string& line : log.PlainMessages()) {
        warnings += line.find("of the bottom offer 6 is no integer") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 3);

    for (const char* bad :
         {R"({"bottom_tradeline": {"id": 1}})", R"({"top_tradeline": []})",
          R"({"loot_boxes": [{"box_type": "one"}]})", R"({"bottom_tradeline": [{"products": [1]}]})",
          R"({"expire_time": "soon"})", "[]"}) {
        EXPECT_ANY_THROW(ReadSoukData(nlohmann::json::parse(bad))) << bad;
    }
}

}  // namespace bazaar_models_tests
}  // namespace fd::test

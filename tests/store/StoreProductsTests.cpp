/*
 * Checks how store products turn server fields into the texts the bank shows, and which offers a
 * provider lists at a given moment. The pricing test sets fields directly, while the next two go
 * through JSON, so a wrong default or conversion shows up there. The last test places a hand-made
 * purchase service behind a BankContext and asks the provider for the offers running at a fixed
 * time. Nothing reads the real clock, but the pricing test swaps the process-wide locale and has
 * to put it back.
 */
#include <clocale>
#include <cmath>
#include <locale>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/store/StoreProducts.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/IIapService.h"
#include "store/purchases/PurchaseProviders.h"
#include "store/purchases/StoreProductsJson.h"

#include <gtest/gtest.h>

namespace fd {
namespace store_products_tests {

using Json = nlohmann::json;

// A decimal comma and a thousands point, as a German device writes numbers.
class CommaDecimals final : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the byte value 3, not the digit '3': numpunct reads each char as a group
    // size. A stream that followed this facet would write 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

// The price shown for a store product is the server's number as the game writes it everywhere,
// whatever the device's locale.
TEST(StoreProductsTest, PricesAreWrittenTheSameUnderAnyLocale) {
    // The facet is created with a reference count of zero, so the locale owns and deletes it. The
    // call returns the previous global locale, which is kept for the end of the test.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    struct Row {
        double price;
        const char* text;
    };
    // 10.0 and 0.0 lose their decimals, and 1234.5 gets no grouping. NaN gives an empty text,
    // which keeps a missing price apart from a price of zero.
    const Row rows[] = {{4.99, "4.99"},     {10.0, "10"}, {0.99, "0.99"},
                        {1234.5, "1234.5"}, {0.0, "0"},   {std::nan(""), ""}};
    for (const Row& row : rows) {
        InAppShopProduct pack;
        pack.StorePrice = row.price;
        EXPECT_EQ(pack.BankPrice(), row.text) << row.price;
        InAppShopOffer offer;
        offer.StorePrice = row.price;
        EXPECT_EQ(offer.PriceText(), row.text) << row.price;
    }
    // Later tests in the same process would otherwise run with decimal commas. The loop uses
    // EXPECT, which does not return on a failure, so a wrong price still reaches this line.
    std::locale::global(before);
}

// What the bank reads of a pack: the bonus only when there is one, the discount as its number.
TEST(StoreProductsTest, APackReadsItsRewardBonusAndDiscount) {
    struct Row {
        const char* json;
        const char* amount;
        const char* bonus;
        const char* discount;
        int granted;
    };
    // The first pack grants 100 + 20 = 120. The second has its price as a string and a bonus of 0,
    // which reads as no text rather than "0". The third leaves out price, bonus and discount, so
    // it covers the defaults: discount "0" and 7 granted.
    const Row rows[] = {
        {R"({"id": 1, "price": 4.99, "rewards": {"reward": 100, "bonus_reward": 20}, "discount": 20})", "100",
         "20", "20", 120},
        {R"({"id": 2, "price": "10", "rewards": {"reward": 500, "bonus_reward": 0}, "discount": 0})", "500",
         "", "0", 500},
        {R"({"id": 3, "rewards": {"reward": 7}})", "7", "", "0", 7},
    };
    for (const Row& row : rows) {
        const InAppShopProduct pack = Json::parse(row.json).get<InAppShopProduct>();
        EXPECT_EQ(pack.BankAmount(), row.amount) << row.json;
        EXPECT_EQ(pack.BankBonusAmount(), row.bonus) << row.json;
        EXPECT_EQ(pack.BankDiscount(), row.discount) << row.json;
        EXPECT_EQ(pack.Granted(), row.granted) << row.json;
        EXPECT_EQ(pack.ProductType(), StoreProductType::Consumable);
    }
}

// In one pass this covers a discount sent as a string, a numeric product type and a price in game
// goods, which makes the offer an in-game one. The bundle shows its hard price and count as plain
// texts.
TEST(StoreProductsTest, AnOfferAndABundleReadTheirServerFields) {
    const InAppShopOffer offer = Json::parse(R"({"id": 5, "price": 2.99, "discount": "50", "product_id": "p",
        "product_type": 1, "store_name": "farrowdale", "in_game_price": [{"type": 21, "amount": 5}],
        "start_time": 100, "finish_time": 0, "priority": 3, "icon_style": 31, "ui_type": 4,
        "rewards": [{"type": 20, "amount": 300}]})")
                                     .get<InAppShopOffer>();
    EXPECT_TRUE(offer.IsInGameOffer());
    EXPECT_EQ(offer.ProductType(), StoreProductType::NonConsumable);
    EXPECT_EQ(offer.UiStyle, OfferStyle::QueltPass);
    // ASSERT stops the test here, because indexing an empty vector on the next line would be
    // undefined behaviour.
    ASSERT_EQ(offer.InGamePrice.size(), 1U);
    EXPECT_EQ(offer.InGamePrice[0].Amount, 5);
    EXPECT_EQ(offer.BankDiscount(), "50");
    EXPECT_EQ(offer.FinishTime, 0);

    const SoftCurrencyProduct bundle =
        Json::parse(R"({"id": 3, "title": "coins", "count": 1300, "hard_price": 13})")
            .get<SoftCurrencyProduct>();
    EXPECT_EQ(bundle.BankId(), 3);
    EXPECT_EQ(bundle.BankPrice(), "13");
    EXPECT_EQ(bundle.BankAmount(), "1300");
    EXPECT_EQ(bundle.BankBonusAmount(), "");
    // An array has none of the named fields, so the conversion must throw instead of returning a
    // bundle of defaults. The cast discards the unused result.
    EXPECT_THROW((void)Json::parse(R"([1])").get<SoftCurrencyProduct>(), std::exception);
}

// The offers the purchase service holds, and nothing else of it.
class FixedOffers final : public IIapService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    const std::vector<std::shared_ptr<InAppShopProduct>>* InAppShopProducts() const override {
        return nullptr;
    }
    const std::vector<std::shared_ptr<InAppShopOffer>>* InAppShopOffers() const override { return &offers; }
    bool OffersUpdating() const override { return false; }
    const std::vector<std::shared_ptr<IStoreProduct>>& AllProducts() const override { return none; }
    void BuyProductAsync(const std::string& /*productId*/) override {}
    void AddProduct(std::shared_ptr<IStoreProduct> /*product*/) override {}
    void UpdateOffers() override {}
    void InitOffersData(std::function<void()> /*onComplete*/) override {}
    void InitializeProducts() override {}

    std::vector<std::shared_ptr<InAppShopOffer>> offers;
    // Stays empty. AllProducts returns a reference, so it needs a list that outlives the call.
    std::vector<std::shared_ptr<IStoreProduct>> none;
};

std::shared_ptr<InAppShopOffer> Offer(int id, std::int64_t start, std::int64_t finish, int priority) {
    auto offer = std::make_shared<InAppShopOffer>();
    offer->Id = id;
    offer->StartTime = start;
    offer->FinishTime = finish;
    offer->Priority = priority;
    return offer;
}

// The bank lists an offer from 20 s before its start until its end (none for "finish_time" 0),
// highest priority first, equal priorities in the server's order.
TEST(StoreProductsTest, TheBankListsTheOffersThatRunNow) {
    constexpr std::int64_t kNow = 1'800'000'000;
    FixedOffers iap;
    // The limits are tested on both sides. Offer 6 starts exactly 20 s ahead and still counts;
    // offer 4 ends at kNow itself and no longer does, while offer 5 has one second left. Offers 2
    // and 4 carry priority 9, so either would head the list if it slipped through.
    iap.offers = {Offer(1, kNow + 15, kNow + 100, 1), Offer(2, kNow + 25, kNow + 100, 9),
                  Offer(3, kNow - 100, 0, 1),         Offer(4, kNow - 100, kNow, 9),
                  Offer(5, kNow - 100, kNow + 1, 5),  Offer(6, kNow + 20, kNow + 100, 1)};
    BankContext context;
    context.jIapService = &iap;
    OffersPurchaseProvider provider;
    // The provider gets the purchase service from the context, so this comes before RunningOffers.
    // The service is a local declared earlier, so it outlives both the context and the provider.
    provider.Initialize(context);
    std::vector<int> listed;
    for (const auto& offer : provider.RunningOffers(kNow)) {
        listed.push_back(offer->Id);
    }
    // 2 starts in 25 s and 4 ended now: neither is listed; 1, 3 and 6 share their priority.
    EXPECT_EQ(listed, (std::vector<int>{5, 1, 3, 6}));
}

}  // namespace store_products_tests
}  // namespace fd

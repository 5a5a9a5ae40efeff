#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "contracts/store/IStoreProduct.h"
#include "vocabulary/WorthData.h"

namespace fd {

// What the bank shows and its purchase providers buy.
class IBankProduct {
public:
    IBankProduct() = default;
    IBankProduct(const IBankProduct&) = default;
    IBankProduct& operator=(const IBankProduct&) = default;
    virtual ~IBankProduct() = default;

    virtual int BankId() const = 0;
    // The price text: real money written with a point and no trailing zeros, or hard currency.
    virtual std::string BankPrice() const = 0;
    virtual std::string BankAmount() const { return {}; }
    // Empty when there is no bonus.
    virtual std::string BankBonusAmount() const { return {}; }
    virtual std::string BankName() const = 0;
    virtual std::string BankDiscount() const { return {}; }
    virtual std::string BankOldPrice() const { return {}; }
};

// The card template of an offer; the season pass opens its own popup instead of being bought.
enum class OfferStyle : int { Common = 1, Uncommon = 2, Rare = 3, QueltPass = 4 };

// The store name of an offer paid with in-game currency.
inline constexpr const char* kInGameStoreName = "farrowdale";

// A real-money price as the game writes it whatever the device's locale: a point as decimal
// separator, no digit grouping, no trailing zeros (4.99 is "4.99", 10 is "10"). A price that is
// no number (a shop lot the server gave none) is the empty text: never "0", which reads as free.
inline std::string InvariantPrice(double price) {
    if (!std::isfinite(price)) {
        return {};
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), price);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string("0");
}

// A special offer ("/v1/purchase/offer/special"); the lots of the energy and workers shops are
// offers too (EnergyLotData, WorkerLotData). Main thread only.
class InAppShopOffer : public IBankProduct, public IStoreProduct {
public:
    int Id = 0;                               // "id"
    double StorePrice = 0.0;                  // "price"
    std::string Name;                         // "name": localisation key of the title
    std::string Description;                  // "description"
    std::string OldPrice;                     // "old_price": shown when not empty
    std::string DiscountField;                // "discount": shown when not empty
    std::string StoreId;                      // "product_id"
    int Type = 0;                             // "product_type"
    std::string StoreName;                    // "store_name": kInGameStoreName for an in-game offer
    std::vector<WorthData> InGamePrice;       // "in_game_price": the first entry is the price
    std::int64_t StartTime = 0;               // "start_time", Unix seconds
    std::int64_t FinishTime = 0;              // "finish_time", Unix seconds; 0 never ends
    int IsNew = 0;                            // "is_new"
    int Priority = 0;                         // "priority": higher first in the bank
    int IconId = 0;                           // "icon_style": the offer's picture number
    OfferStyle UiStyle = OfferStyle::Common;  // "ui_type"
    std::vector<WorthData> Reward;            // "rewards"

    bool IsInGameOffer() const { return StoreName == kInGameStoreName; }
    // Sold through the app store: every offer whose store product id is not exactly "-".
    bool IsInAppPurchaseOffer() const { return StoreId != "-"; }

    int ProductId() const override { return Id; }
    const std::string& ProductStoreId() const override { return StoreId; }
    StoreProductType ProductType() const override { return static_cast<StoreProductType>(Type); }
    std::string PriceText() const override { return InvariantPrice(StorePrice); }

    int BankId() const override { return Id; }
    std::string BankPrice() const override { return InvariantPrice(StorePrice); }
    std::string BankName() const override { return Name; }
    std::string BankDiscount() const override { return DiscountField; }
    std::string BankOldPrice() const override { return OldPrice; }
};

// What a premium currency pack grants: reward + bonusReward hard currency.
struct PurchaseReward {
    int reward = 0;       // "reward"
    int bonusReward = 0;  // "bonus_reward"
};

// A premium currency pack ("/v1/purchase/offer/common"), of one store ("google" or "apple").
class InAppShopProduct final : public IBankProduct, public IStoreProduct {
public:
    int Id = 0;               // "id"
    std::string Name;         // "name"
    std::string StoreId;      // "product_id"
    std::string StoreName;    // "store_name"
    double StorePrice = 0.0;  // "price"
    PurchaseReward Reward;    // "rewards"
    int DiscountField = 0;    // "discount", percent; 0 for none
    std::string OldPrice;     // "old_price": empty or "0" for none

    int Granted() const { return Reward.reward + Reward.bonusReward; }

    int ProductId() const override { return Id; }
    const std::string& ProductStoreId() const override { return StoreId; }
    std::string PriceText() const override { return InvariantPrice(StorePrice); }

    int BankId() const override { return Id; }
    std::string BankPrice() const override { return InvariantPrice(StorePrice); }
    std::string BankAmount() const override { return std::to_string(Reward.reward); }
    std::string BankBonusAmount() const override {
        return Reward.bonusReward >= 1 ? std::to_string(Reward.bonusReward) : std::string();
    }
    std::string BankName() const override { return Name; }
    std::string BankDiscount() const override { return std::to_string(DiscountField); }
    std::string BankOldPrice() const override { return OldPrice; }
};

// The live event's final product: confirmed at the event's own endpoint.
class StoreProductEvent final : public IStoreProduct {
public:
    StoreProductEvent(std::string storeId, StoreProductType type, int id)
        : m_storeId(std::move(storeId)), m_type(type), m_id(id) {}

    int ProductId() const override { return m_id; }
    const std::string& ProductStoreId() const override { return m_storeId; }
    StoreProductType ProductType() const override { return m_type; }

private:
    std::string m_storeId;
    StoreProductType m_type;
    int m_id;
};

// A soft currency bundle ("/v1/game/coin-package"), paid with hard currency.
class SoftCurrencyProduct final : public IBankProduct {
public:
    int ProductId = 0;        // "id"
    int HardPrice = 0;        // "hard_price"
    int RewardCount = 0;      // "count"
    std::string Name;         // "title"
    std::string Description;  // "description"

    int BankId() const override { return ProductId; }
    std::string BankPrice() const override { return std::to_string(HardPrice); }
    std::string BankAmount() const override { return std::to_string(RewardCount); }
    std::string BankName() const override { return Name; }
};

struct InAppShopData {
    std::vector<InAppShopProduct> Products;  // "offers"
};

struct InAppShopOffersData {
    std::vector<InAppShopOffer> Products;  // "offers"
};

}  // namespace fd

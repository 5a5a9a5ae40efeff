#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vocabulary/PriceType.h"

namespace fd {

class WorthData;

// The cost record of the game: amounts in each currency and products, and the flags saying
// which of them apply. A value: copies (Clone, the split parts, the scaled price) hold their own
// product list, so changing one never changes another.
class Price {
public:
    // Product id and amount, in the order the server lists them.
    using ProductAmounts = std::vector<std::pair<int, int>>;

    int SoftPrice = 0;
    int HardPrice = 0;
    int KeysPrice = 0;
    int BrickPrice = 0;
    int EnergyPrice = 0;
    // None when the price was read without products.
    std::optional<ProductAmounts> ProductsPrice;
    fd::PriceType PriceType = PriceType::None;
    // When set, the shortage popup counts the whole product amount as missing.
    bool IgnoreWarehouse = false;

    // The order in which a price is split into single-kind prices.
    static constexpr std::array<fd::PriceType, 6> Types = {fd::PriceType::Soft,  fd::PriceType::Key,
                                                           fd::PriceType::Hard,  fd::PriceType::Energy,
                                                           fd::PriceType::Brick, fd::PriceType::Resources};

    Price() = default;
    // Equal in every field, products in order.
    friend bool operator==(const Price&, const Price&) = default;
    // The price of one reward record: Soft, Hard, Key and Bricks give that currency, Products a
    // one-product price, Experience and Energy an energy price; no record or any other type gives
    // the empty price of kind None.
    explicit Price(const WorthData* worth);
    explicit Price(const WorthData& worth) : Price(&worth) {}

    bool IsNeedSoft() const { return Has(PriceType::Soft); }
    bool IsNeedHard() const { return Has(PriceType::Hard); }
    bool IsNeedProducts() const { return Has(PriceType::Resources) || Has(PriceType::ListResources); }
    bool IsNeedKey() const { return Has(PriceType::Key); }
    bool IsNeedBrick() const { return Has(PriceType::Brick); }
    bool IsNeedEnergy() const { return Has(PriceType::Energy); }

    // The amount of a single-kind price (Resources: the first product's amount, 0 when none). Any
    // other kind logs a warning and gives 0.
    int GetPriceValue() const;
    // Sets the amount of a single-currency price; any other kind (Resources included) logs a
    // warning and changes nothing.
    void ChangePriceValue(int newPrice);
    // Every bit of `type` is set (None is always contained).
    bool HasType(fd::PriceType type) const;
    // One price per entry of Types whose bits are all set, in that order: each a copy of this
    // price with its kind set to that entry (the other amounts stay in the copy).
    std::vector<Price> SplitByFlags() const;
    Price Clone() const { return *this; }

    // A copy with the soft, hard, key and energy amounts multiplied; bricks and products unchanged.
    Price operator*(int multiplier) const;
    // The union of both kinds; soft, hard, key and energy summed; products of `a` then those of `b`,
    // amounts of the same product summed; bricks 0; IgnoreWarehouse false.
    friend Price operator+(const Price& a, const Price& b);
    // None for no prices, the one price for one, else their left-to-right sum.
    static std::optional<Price> Join(const std::vector<Price>& prices);

    // "PriceType: Soft Soft: 5 Hard: 0 Key: 0" and " Id:7 Count:3 " per product.
    std::string ToString() const;

private:
    bool Has(fd::PriceType bit) const {
        return (static_cast<std::int32_t>(PriceType) & static_cast<std::int32_t>(bit)) != 0;
    }
};

// The kind's name: "None", "Workers", a flag's name, or the flags joined with ", " ("Soft, Hard").
std::string PriceTypeName(PriceType type);

}  // namespace fd

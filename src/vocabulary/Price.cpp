/*
 * Builds prices from reward records and reads, changes, splits, sums and prints them. The kind
 * flags decide which amount GetPriceValue and ChangePriceValue touch, so kind and amount have to
 * be set together, as the constructor does. A price with several flags goes through SplitByFlags
 * first, and its parts can then be read one by one. Join folds a list from left to right with
 * operator+, which merges flags and products.
 */
#include "vocabulary/Price.h"

#include <cstdint>

#include "platform/engine/Log.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

constexpr std::int32_t Bits(PriceType type) {
    return static_cast<std::int32_t>(type);
}

}  // namespace

std::string PriceTypeName(PriceType type) {
    if (type == PriceType::None) {
        return "None";
    }
    // Compared as a whole value before the flag loop, so this kind never comes out as joined flag
    // names or as a number.
    if (type == WorthData::kWorkersPriceType) {
        return "Workers";
    }
    static constexpr std::pair<PriceType, const char*> kFlags[] = {
        {PriceType::Soft, "Soft"},
        {PriceType::Hard, "Hard"},
        {PriceType::Resources, "Resources"},
        {PriceType::ListResources, "ListResources"},
        {PriceType::Key, "Key"},
        {PriceType::Brick, "Brick"},
        {PriceType::Energy, "Energy"}};
    std::string name;
    std::int32_t rest = Bits(type);
    // Table order sets the order of the names. Soft and Hard together are 3: the first entry
    // leaves 2 in rest, the second leaves 0, and the text is "Soft, Hard".
    for (const auto& [flag, flagName] : kFlags) {
        if ((rest & Bits(flag)) != 0) {
            name += name.empty() ? "" : ", ";
            name += flagName;
            rest &= ~Bits(flag);
        }
    }
    if (rest != 0) {
        // Bits without a name: the whole value as a number, as an unnamed flag set reads.
        return std::to_string(Bits(type));
    }
    return name;
}

Price::Price(const WorthData* worth) {
    if (worth == nullptr) {
        return;
    }
    switch (worth->Type) {
        case WorthType::Soft:
            PriceType = PriceType::Soft;
            SoftPrice = worth->Amount;
            break;
        case WorthType::Hard:
            PriceType = PriceType::Hard;
            HardPrice = worth->Amount;
            break;
        case WorthType::Products:
            PriceType = PriceType::Resources;
            ProductsPrice = ProductAmounts{{worth->Id, worth->Amount}};
            break;
        case WorthType::Key:
            PriceType = PriceType::Key;
            KeysPrice = worth->Amount;
            break;
        case WorthType::Bricks:
            PriceType = PriceType::Brick;
            BrickPrice = worth->Amount;
            break;
        case WorthType::Experience:
        case WorthType::Energy:
            PriceType = PriceType::Energy;
            EnergyPrice = worth->Amount;
            break;
        default: break;
    }
}

int Price::GetPriceValue() const {
    switch (PriceType) {
        case PriceType::Soft: return SoftPrice;
        case PriceType::Hard: return HardPrice;
        case PriceType::Key: return KeysPrice;
        case PriceType::Brick: return BrickPrice;
        case PriceType::Energy: return EnergyPrice;
        case PriceType::Resources:
            // A Resources price may have no list or an empty one, so both are checked before
            // front() is called.
            return ProductsPrice && !ProductsPrice->empty() ? ProductsPrice->front().second : 0;
        default: break;
    }
    engine::Log::Warning("Wrong usage of Price.GetPrice. PriceType must be only in currency, current: [" +
                         PriceTypeName(PriceType) + "]");
    return 0;
}

void Price::ChangePriceValue(int newPrice) {
    switch (PriceType) {
        case PriceType::Soft: SoftPrice = newPrice; return;
        case PriceType::Hard: HardPrice = newPrice; return;
        case PriceType::Key: KeysPrice = newPrice; return;
        case PriceType::Brick: BrickPrice = newPrice; return;
        case PriceType::Energy: EnergyPrice = newPrice; return;
        default: break;
    }
    engine::Log::Warning(
        "Wrong usage of Price.ChangePriceValue. PriceType must be only in currency, current: [" +
        PriceTypeName(PriceType) + "]");
}

// Inside the class the member PriceType hides the enum, so the parameter type needs fd::. The
// comparison asks for the full set of bits: a Soft price (1) tested for Soft | Hard (3) gives 1,
// not 3, hence false.
bool Price::HasType(fd::PriceType type) const {
    return (Bits(PriceType) & Bits(type)) == Bits(type);
}

std::vector<Price> Price::SplitByFlags() const {
    std::vector<Price> parts;
    // Kind 3 with soft 5 and hard 2 yields a Soft part and a Hard part, each still holding both
    // amounts; the new kind makes GetPriceValue return 5 for the first and 2 for the second.
    // ListResources is not in Types, so that flag alone yields no part.
    for (const fd::PriceType type : Types) {
        if (HasType(type)) {
            Price part = *this;
            part.PriceType = type;
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

Price Price::operator*(int multiplier) const {
    Price scaled = *this;
    scaled.SoftPrice *= multiplier;
    scaled.HardPrice *= multiplier;
    scaled.KeysPrice *= multiplier;
    scaled.EnergyPrice *= multiplier;
    return scaled;
}

Price operator+(const Price& a, const Price& b) {
    Price sum;
    sum.PriceType = static_cast<PriceType>(Bits(a.PriceType) | Bits(b.PriceType));
    sum.SoftPrice = a.SoftPrice + b.SoftPrice;
    sum.HardPrice = a.HardPrice + b.HardPrice;
    sum.KeysPrice = a.KeysPrice + b.KeysPrice;
    sum.EnergyPrice = a.EnergyPrice + b.EnergyPrice;
    Price::ProductAmounts products;
    for (const Price* part : {&a, &b}) {
        if (!part->ProductsPrice) {
            continue;
        }
        // The search by id starts anew for each entry and keeps first-seen order: {7:3} plus {9:1,
        // 7:2} gives {7:5, 9:1}. An id repeated inside one operand is merged too.
        for (const auto& [id, amount] : *part->ProductsPrice) {
            auto it = products.begin();
            while (it != products.end() && it->first != id) {
                ++it;
            }
            if (it == products.end()) {
                products.emplace_back(id, amount);
            } else {
                it->second += amount;
            }
        }
    }
    // Stored even when empty, so the sum of two prices without products holds an empty list, which
    // operator== tells apart from an absent one.
    sum.ProductsPrice = std::move(products);
    return sum;
}

std::optional<Price> Price::Join(const std::vector<Price>& prices) {
    if (prices.empty()) {
        return std::nullopt;
    }
    Price total = prices.front();
    for (std::size_t i = 1; i < prices.size(); ++i) {
        total = total + prices[i];
    }
    return total;
}

std::string Price::ToString() const {
    std::string text = "PriceType: " + PriceTypeName(PriceType) + " Soft: " + std::to_string(SoftPrice) +
                       " Hard: " + std::to_string(HardPrice) + " Key: " + std::to_string(KeysPrice);
    if (ProductsPrice) {
        for (const auto& [id, amount] : *ProductsPrice) {
            text += " Id:" + std::to_string(id) + " Count:" + std::to_string(amount) + " ";
        }
    }
    return text;
}

}  // namespace fd

/*
 * Translates between price kinds and item types and writes an item as text. The constructor and
 * GetWorthType each map a price kind to an item type, and GetPriceType maps back, so a new payable
 * kind needs a case in all three. A kind left out falls to the default branch and silently becomes
 * None.
 */
#include "vocabulary/WorthData.h"

#include "vocabulary/Price.h"

namespace fd {

namespace {

// Returns null for a number without an enumerator, which a cast from a server value can produce.
// The switch has no default, so a compiler that checks enum switches can point out a newly added
// type.
const char* WorthTypeName(WorthType type) {
    switch (type) {
        case WorthType::None: return "None";
        case WorthType::Soft: return "Soft";
        case WorthType::Hard: return "Hard";
        case WorthType::Products: return "Products";
        case WorthType::Key: return "Key";
        case WorthType::Bricks: return "Bricks";
        case WorthType::Building: return "Building";
        case WorthType::QueltPass: return "QueltPass";
        case WorthType::Experience: return "Experience";
        case WorthType::SeedBooster: return "SeedBooster";
        case WorthType::UnlcokBuildingLevel: return "UnlcokBuildingLevel";
        case WorthType::Energy: return "Energy";
        case WorthType::Workers: return "Workers";
        case WorthType::EnergyBonusCapacity: return "EnergyBonusCapacity";
        case WorthType::WeeklyPoints: return "WeeklyPoints";
        case WorthType::Population: return "Population";
    }
    return nullptr;
}

}  // namespace

// Level stays 0 and LocalId takes a fresh id, both from the member initialisers; Id is set for
// products only.
WorthData::WorthData(const Price& price) {
    switch (price.PriceType) {
        case PriceType::Soft:
            Type = WorthType::Soft;
            Amount = price.SoftPrice;
            break;
        case PriceType::Hard:
            Type = WorthType::Hard;
            Amount = price.HardPrice;
            break;
        case PriceType::Resources:
            Type = WorthType::Products;
            // The product list may be absent or empty; the type is then still Products. Only the
            // first entry counts: (7, 3) followed by (9, 1) gives Id 7 and Amount 3.
            if (price.ProductsPrice && !price.ProductsPrice->empty()) {
                Id = price.ProductsPrice->front().first;
                Amount = price.ProductsPrice->front().second;
            }
            break;
        case PriceType::Key:
            Type = WorthType::Key;
            Amount = price.KeysPrice;
            break;
        case PriceType::Brick:
            Type = WorthType::Bricks;
            Amount = price.BrickPrice;
            break;
        case PriceType::Energy:
            Type = WorthType::Energy;
            Amount = price.EnergyPrice;
            break;
        default:
            Type = WorthType::None;
            Amount = 0;
            break;
    }
}

PriceType WorthData::GetPriceType() const {
    switch (Type) {
        case WorthType::Soft: return PriceType::Soft;
        case WorthType::Hard: return PriceType::Hard;
        case WorthType::Products: return PriceType::Resources;
        case WorthType::Key: return PriceType::Key;
        case WorthType::Bricks: return PriceType::Brick;
        case WorthType::Energy: return PriceType::Energy;
        // This mapping goes one way: GetWorthType has no case for the value 65, so Workers turned
        // into a price kind and back ends as None, while Soft comes back as Soft.
        case WorthType::Workers: return kWorkersPriceType;
        default: return PriceType::None;
    }
}

WorthType WorthData::GetWorthType(PriceType priceType) {
    switch (priceType) {
        case PriceType::Soft: return WorthType::Soft;
        case PriceType::Hard: return WorthType::Hard;
        case PriceType::Resources: return WorthType::Products;
        case PriceType::Key: return WorthType::Key;
        case PriceType::Brick: return WorthType::Bricks;
        case PriceType::Energy: return WorthType::Energy;
        default: return WorthType::None;
    }
}

std::string WorthData::ToString() const {
    // The null check must come before the std::string is built. An unnamed type such as 33 is
    // written as "Type=33", so the log still shows what arrived.
    const char* name = WorthTypeName(Type);
    return "WorthData: Type=" + (name ? std::string(name) : std::to_string(static_cast<int>(Type))) +
           ", Id=" + std::to_string(Id) + ", Amount=" + std::to_string(Amount) +
           ", Level=" + std::to_string(Level) + ", LocalId=" + std::to_string(LocalId);
}

}  // namespace fd

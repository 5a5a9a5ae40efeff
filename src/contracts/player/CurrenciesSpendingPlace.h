/*
 * Numbers the places where currencies are spent and supplies the text for each. Named places go
 * through a switch, and any other number falls through to its decimal form, so an unnamed place
 * can still be told apart from another. The function is inline because it is defined in a header
 * that several source files may include.
 */
#pragma once

#include <string>
#include <string_view>

namespace fd {

// Where the player spent currencies, reported to analytics. Only the places the game reports so
// far are named; the numbers are those the analytics back end knows.
enum class CurrenciesSpendingPlace : int {
    // The values are explicit and have gaps, so position in the list means nothing: the next entry
    // is 5, not 3. No entry is 0, so a value-initialized place has no name and reads as "0".
    UpgradeBuilding = 2,
    ConstructMapObject = 5,
    WarehouseBuyProduct = 12,
    SkipFactorySlot = 15,
    UnlockFactorySlot = 17,
    SkipShuffleBazaar = 18,
    NotEnoughtResourcesBuy = 22,
    BuyChests = 25,
    BuyBazaarProducts = 26,
    FoodSupplyFeedCitizens = 27,
    SkipCharacterServe = 29,
    DropProduct = 30,
    SplitBuilding = 31,
    UnlockCloud = 32,
    MineBuilding = 33,
    SkipTimer = 34,
    RefreshMarketplace = 35,
    BuyMerketplaceItem = 36,
};

// The place's name ("ConstructMapObject"); a value without a name as its decimal text.
inline std::string CurrenciesSpendingPlaceName(CurrenciesSpendingPlace place) {
    // Returns an owning string rather than a view because the fallback text is built at run time
    // and would not outlive the call.
    switch (place) {
        case CurrenciesSpendingPlace::UpgradeBuilding: return "UpgradeBuilding";
        case CurrenciesSpendingPlace::ConstructMapObject: return "ConstructMapObject";
        case CurrenciesSpendingPlace::WarehouseBuyProduct: return "WarehouseBuyProduct";
        case CurrenciesSpendingPlace::SkipFactorySlot: return "SkipFactorySlot";
        case CurrenciesSpendingPlace::UnlockFactorySlot: return "UnlockFactorySlot";
        case CurrenciesSpendingPlace::SkipShuffleBazaar: return "SkipShuffleBazaar";
        case CurrenciesSpendingPlace::NotEnoughtResourcesBuy: return "NotEnoughtResourcesBuy";
        case CurrenciesSpendingPlace::BuyChests: return "BuyChests";
        case CurrenciesSpendingPlace::BuyBazaarProducts: return "BuyBazaarProducts";
        case CurrenciesSpendingPlace::FoodSupplyFeedCitizens: return "FoodSupplyFeedCitizens";
        case CurrenciesSpendingPlace::SkipCharacterServe: return "SkipCharacterServe";
        case CurrenciesSpendingPlace::DropProduct: return "DropProduct";
        case CurrenciesSpendingPlace::SplitBuilding: return "SplitBuilding";
        case CurrenciesSpendingPlace::UnlockCloud: return "UnlockCloud";
        case CurrenciesSpendingPlace::MineBuilding: return "MineBuilding";
        case CurrenciesSpendingPlace::SkipTimer: return "SkipTimer";
        case CurrenciesSpendingPlace::RefreshMarketplace: return "RefreshMarketplace";
        case CurrenciesSpendingPlace::BuyMerketplaceItem: return "BuyMerketplaceItem";
    }
    // For example, a value of 3 matches no case and gives "3". The cast is required, since a
    // scoped enum does not convert to a number implicitly.
    return std::to_string(static_cast<int>(place));
}

}  // namespace fd

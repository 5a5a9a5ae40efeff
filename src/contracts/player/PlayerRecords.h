#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fd {

// The ids under which every currency also stands in a map of product id to amount (a products
// price, an award map). The wallet routes such an entry to the currency.
enum class CurrencyIDs : int {
    Unknown = 0,
    KeyCurrencyID = 532,
    SoftCurrencyID = 568,
    HardCurrencyID = 569,
    EnergyCurrencyID = 570,
    WorkerID = 571,
    BricksID = 572,
};

// The currency kinds reported to analytics and read by the resource triggers.
enum class CurencyType : int {
    Unknown = 0,
    Coins = 1,
    QueltGems = 2,
    Bucks = 3,
    Key = 4,
    Bricks = 5,
    Energy = 6,
    Workers = 7,
};

// The kind's name ("Coins").
constexpr std::string_view CurencyTypeName(CurencyType type) {
    switch (type) {
        case CurencyType::Unknown: return "Unknown";
        case CurencyType::Coins: return "Coins";
        case CurencyType::QueltGems: return "QueltGems";
        case CurencyType::Bucks: return "Bucks";
        case CurencyType::Key: return "Key";
        case CurencyType::Bricks: return "Bricks";
        case CurencyType::Energy: return "Energy";
        case CurencyType::Workers: return "Workers";
    }
    return "Unknown";
}

// One temporary worker of the profile ("workers_data").
struct WorkerData {
    std::int64_t CreatedAt = 0;  // "created_at", server seconds
    std::int64_t Duration = 0;   // "duration", seconds
    int Type = 0;                // "type"
};

// The profile's energy record ("energy").
struct Energy {
    int CurrentEnergy = 0;             // "value"
    std::int64_t LastUpdatedTime = 0;  // "last_updated_at", server seconds
    int BonusCapacity = 0;             // "additional_capacity"
};

// The places of rewarded videos.
enum class AdTypePanel : int {
    None = -1,
    CreateNewOrder = 1,
    FillOneOrder = 2,
    RemoveOrderInMarket = 3,
    RefreshOrdersInMarket = 4,
    FillFoodSupply = 5,
    RestaurantPlay = 6,
    CasinoFreeSpin = 7,
    Products = 8,
    QueltCoins = 9,
    BazaarShuffle = 10,
};

// The rewarded-video counter of one ad place ("count", "time").
struct AdStructData {
    int AvailableAdsCount = 0;           // "count"
    std::int64_t AdsGenerationTime = 0;  // "time"
};

// A product and its count as the food supply spends them.
struct ProductData {
    int ProductId = 0;
    int Count = 0;
};

}  // namespace fd

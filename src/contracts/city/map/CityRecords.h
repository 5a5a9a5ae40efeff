#pragma once

#include <numeric>
#include <unordered_map>

#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

class Product;

// The running totals the server keeps for the city ("stat" of the city record). Both
// dictionaries exist empty from creation.
struct CityStatistics {
    std::unordered_map<Id<Product>, int> ProducedProducts;          // "produced_products"
    std::unordered_map<Id_IMapObjectType, int> CollectedCoinsData;  // "collected_coins"
    int AuctionEarnedCoins = 0;                                     // "auction_earn_coins"
    int AuctionPurchasedItemsCount = 0;                             // "auction_buy_lots"
    int AuctionSpendCoins = 0;                                      // "auction_spend_coins"
    int AuctionSellItemsCount = 0;                                  // "auction_sell_lots"
    int SocialFriendsInvites = 0;                                   // "social_friends"
    int UnlockedSubSectors = 0;                                     // "unlock_sub_sectors"
    int ResearchCount = 0;                                          // "research"
    int CityRenamesCount = 0;                                       // no key of its own

    int TotalProducedProducts() const {
        return std::accumulate(ProducedProducts.begin(), ProducedProducts.end(), 0,
                               [](int sum, const auto& entry) { return sum + entry.second; });
    }
    int TotalCollectCommercialBuilingCoins() const {
        return std::accumulate(CollectedCoinsData.begin(), CollectedCoinsData.end(), 0,
                               [](int sum, const auto& entry) { return sum + entry.second; });
    }
};

// The city hall's taxes as the server reports them.
struct CityTaxes {
    int MaxTaxes = 0;            // "max_taxes"
    int CurrentCoins = 0;        // "current"
    int PerHour = 0;             // "peh"
    int MaxCityHall = 0;         // "max_cityhall"
    float CoinsPerSecond = 0;    // "perSec"
    float LeftCityHallTime = 0;  // "left_cityhall_time"
};

}  // namespace fd

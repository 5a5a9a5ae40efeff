#pragma once

#include <memory>
#include <string>
#include <vector>

#include "citylife/IBubbleService.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Price.h"

namespace fd {

class IBankProduct;

// Whether a bubble is for sale (Buy) or free (Gift).
enum class BubbleState { Buy = 0, Gift = 1 };

// One gift bubble as the server sends it (a "droplet" of the player).
struct BubbleData {
    int BubbleID = 0;                                                    // "id"
    BusinessSectorsTypes BusinessSectorID = BusinessSectorsTypes::Town;  // "bss_id"
    std::string ArtID;                                                   // "art_id": the bubble's look
    // "buildings": the gifts in order; the first gives the picture and is what a single claim places.
    std::vector<BubbleBuildingData> GiftBuildings;
    int LiveTime = 0;  // "live_time", seconds: the lifetime of a bubble for sale; 0 or less: none
    fd::BubbleState BubbleState = fd::BubbleState::Gift;  // "bubble_state"
    Price BubblePrice;                                    // "buy_price": replaced when the bubble is added
    // The store offer that buys the bubble instead of its price; none buys it with the price.
    std::shared_ptr<IBankProduct> BankProduct;
};

// The answers of the droplet paths, with a line for each entry left out (one that cannot be read).
struct BubbleDatasAnswer {
    std::vector<BubbleData> Bubbles;
    std::vector<std::string> LeftOut;
};

}  // namespace fd

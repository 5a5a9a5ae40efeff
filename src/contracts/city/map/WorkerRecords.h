#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/store/IStoreProduct.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/WorthData.h"

namespace fd {

// One lot of the workers shop ("/v1/purchase/offer/workers"): the members of the store's offer
// record that the workers service, the shop and the popups read, and the lot's own.
class WorkerLotData final : public IStoreProduct {
public:
    int Id = 0;                                 // "id"
    std::string Name;                           // "name"
    std::string Price;                          // "price": the store price as text ("0" for a free lot)
    std::string StoreId;                        // "product_id": the app-store product, "-" for an in-game lot
    std::vector<WorthData> InGamePrice;         // "in_game_price"
    std::vector<WorthData> Rewards;             // "rewards"
    int Priority = 0;                           // "priority"
    int IconId = 0;                             // "icon_style": the number of the lot's picture
    int UiStyle = 0;                            // "ui_type"
    int NumberOfPurchasing = 0;                 // "NumberOfPurchasing", read when present
    fd::PriceType PriceType = PriceType::Hard;  // not read: always hard currency

    // Sold for real money: every lot whose store product id is not exactly "-".
    bool IsInAppPurchaseOffer() const { return StoreId != "-"; }

    int ProductId() const override { return Id; }
    const std::string& ProductStoreId() const override { return StoreId; }
};

// The answer of the workers shop: "offers".
struct WorkerShopData {
    std::vector<WorkerLotData> WorkerLotDatas;  // "offers"
};

// One worker kind of the balance ("/v1/game/workers").
struct BaseWorkerData {
    int Id = 0;                 // "id"
    std::string Name;           // "name"
    bool AddFromStart = false;  // "add_from_start": the player has it from the start
    std::int64_t Duration = 0;  // "duration": its lifetime in seconds
};

// The kinds of the profile's workers ("workers_data" "type").
enum class TypeWorker : int {
    DefaultWorker = 0,
    LimitedWorker = 1,
};

}  // namespace fd

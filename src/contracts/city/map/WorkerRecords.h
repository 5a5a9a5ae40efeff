#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/store/StoreProducts.h"
#include "vocabulary/PriceType.h"

namespace fd {

// One lot of the workers shop ("/v1/purchase/offer/workers"): an offer of the store's (its "price"
// the store price, `PriceText` "0" for a free lot; "product_id" "-" for a lot not sold through
// the app store) with the lot's own members.
class WorkerLotData final : public InAppShopOffer {
public:
    int NumberOfPurchasing = 0;                 // "NumberOfPurchasing", read when present
    fd::PriceType PriceType = PriceType::Hard;  // not read: always hard currency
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

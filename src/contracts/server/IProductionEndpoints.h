#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vocabulary/Vector2F.h"

namespace fd {

struct BuildingProductionInfo;
struct SkipAnswer;

// The city's production on the game server: products bought for hard currency, the production
// slots of factories, mines and animal buildings ("/v1/factory/production..."), and the
// agricultural field with its tutorial twins ("/v1/tutorial/..."). A `TextSource` is read when the
// request's turn comes in the queue, not at the call, so a request queued behind the one that gives
// a building its server id carries that id. Ids travel as decimal text. A failed request goes to
// the common error handler (except where a local handler is named) and calls no callback; an answer
// that cannot be read fails its request. Main thread only.
class IProductionEndpoints {
public:
    using TextSource = std::function<std::string()>;
    // Product id and count, sent in this order.
    using ProductCounts = std::vector<std::pair<int, int>>;

    virtual ~IProductionEndpoints() = default;

    // PUT "/v1/purchase/product/{product id}" with the header "city-id", "id" and "amount".
    virtual void PurchaseProduct(int userCityId, int productId, int count,
                                 std::function<void()> onSuccess) = 0;
    // POST "/v1/purchase/product" with the header "city-id" and "products" = the compact JSON object
    // of product id to count, in the given order ("{}" when empty).
    virtual void PurchaseProducts(int userCityId, const ProductCounts& products,
                                  std::function<void()> onSuccess) = 0;

    // POST "/v1/factory/production": "building_id" = `mapObjectId`, "slot_id", "product_id". The
    // answer's "id" (the run's server id) and "time_left"; an answer that is no object (null
    // included) or lacks either fails the request.
    virtual void StartProduceGood(TextSource mapObjectId, int slotId, int productId,
                                  std::function<void(int id, int timeLeft)> onSuccess) = 0;
    // GET "/v1/factory/production": "id" = `productionId`; the answer's "time_left".
    virtual void VerifyProduceGood(TextSource productionId, std::function<void(int timeLeft)> onSuccess) = 0;
    // PUT "/v1/factory/warehouse/{production id}". An error of code 609 (warehouse full) is dropped
    // without a report.
    virtual void ShipProductFromFactory(TextSource productionId, std::function<void()> onSuccess) = 0;
    // PUT "/v1/user/product/{map id}": the answer read as an integer, 0 when it is not one. An error
    // of code 609 is dropped without a report.
    virtual void UnlockFactorySlot(TextSource mapObjectId, std::function<void(int)> onSuccess) = 0;
    // GET "/v1/factory/production-skip/extra/{map id}" with the header "city-id" (the current
    // city's, taken at the call), "slot" and "id"; the answer read on a worker.
    virtual void SkipFactoryProduction(TextSource mapId, TextSource slotId,
                                       std::function<void(SkipAnswer)> callback) = 0;
    // GET "/v1/user/status-effects/production": the running production of every building, read on
    // a worker.
    virtual void GetProductionSlots(
        std::function<void(std::vector<BuildingProductionInfo>)> activeProductionSlots) = 0;

    // POST "/v1/factory/agricultural-field" (tutorial: "/v1/tutorial/...") with "building_id" and
    // "product_id".
    virtual void StartGrowing(TextSource mapObjectId, int productId, std::function<void()> onSuccess) = 0;
    virtual void StartTutorialGrowing(TextSource mapObjectId, int productId,
                                      std::function<void()> onSuccess) = 0;
    // GET "/v1/factory/agricultural-field/{map id}": calls back only when the answer is an integer.
    virtual void VerifyGrowing(TextSource mapObjectId, std::function<void(int)> onSuccess) = 0;
    virtual void VerifyTutorialGrowing(TextSource mapObjectId, std::function<void(int)> onSuccess) = 0;
    // PUT "/v1/factory/agricultural-field/{map id}" with the header "city-id", "id", "x" and "y":
    // the answer's "quelt_gems", 0 when absent.
    virtual void Harvesting(TextSource mapObjectId, Vector2F position, int userCityId,
                            std::function<void(int)> onSuccess) = 0;
    // PUT "/v1/tutorial/agricultural-field/{map id}" with the header "city-id" and "id".
    virtual void TutorialHarvesting(TextSource mapObjectId, int userCityId,
                                    std::function<void(int)> onSuccess) = 0;
    // GET "/v1/factory/agricultural-skip/extra/{map id}" (tutorial: "/v1/tutorial/...") with the
    // header "city-id": the answer's "skip_price", 0 when absent.
    virtual void SkipAgriculturalGrowing(int cityId, TextSource mapId,
                                         std::function<void(int)> onSuccess) = 0;
    virtual void SkipTutorialAgriculturalGrowing(int cityId, TextSource mapId,
                                                 std::function<void(int)> onSuccess) = 0;
    // GET "/v1/factory/agricultural-skip/extra/{map id}" with the header "city-id" and "free" = "1":
    // the answer read as "true" or "false" (any case); anything else is false.
    virtual void FreeSkipAgriculturalGrowing(int cityId, TextSource mapId,
                                             std::function<void(bool)> onSuccess) = 0;
    // PUT "/v1/factory/agricultural-skip/{map id}" with the header "city-id" and "id": the answer
    // read as an integer, 0 when it is not one.
    virtual void FertilizeAgriculturalGrowing(int cityId, TextSource mapId,
                                              std::function<void(int)> onSuccess) = 0;
};

}  // namespace fd

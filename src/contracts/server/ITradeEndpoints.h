#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace fd {

class ItemDisplayedOrder;
struct ItemDisplayedOrders;
struct MapBuildingResponse;
struct OrderStatusData;
struct SendOrderData;
class ShipData;
struct ShipLastOrderData;
struct SkipAnswer;
struct SoukData;
struct UsedReward;

// The order desk's requests of the player's orders: the history, sending a fulfilled or claimed
// order or the set of displayed orders, and skipping an order (the slot balance itself is
// IBalanceEndpoints::GetOrders); the seaport's ship balance, the ships' last orders, sending and
// skipping a ship order; the bazaar's (the souk's) offers and their purchases. A failed request goes
// to the common error handler and calls no success callback (the souk's requests then call their
// `onError`, when given). Main thread only.
class ITradeEndpoints {
public:
    virtual ~ITradeEndpoints() = default;

    // GET "/v1/user/orders": the player's order history, read at once (an entry that cannot be read
    // is logged and left out).
    virtual void GetPlayerOrders(std::function<void(std::vector<OrderStatusData>)> callback) = 0;
    // POST "/v1/user/orders/send". With an order id (not 0): "order_id", "item_collection" (the
    // record, compact, in declared field order), "reward" (the reward buildings as the game's
    // serializer writes them, "null" for none), "order_requirement_id", "order_reward_id",
    // "order_index"; the answer's new buildings go to `onComplete` (may be empty). With order id 0:
    // only "displayed_order" (`displayed`, compact); the answer is not read.
    virtual void SendOrder(int orderId, const SendOrderData& removedObjects,
                           const ItemDisplayedOrders& displayed,
                           const std::vector<UsedReward>& spawnedBuildings,
                           std::function<void(std::vector<MapBuildingResponse>)> onComplete) = 0;
    // POST "/v1/user/orders/skip": "order_id", "order_requirement_id", "order_reward_id",
    // "order_index", all from `status` (`orderId` is not sent); the answer is ignored.
    virtual void SkipOrder(int orderId, const ItemDisplayedOrder& status) = 0;

    // GET "/v1/game/ship": the ship balance (a ship that cannot be read is logged and left out).
    virtual void GetShips(std::function<void(std::vector<std::shared_ptr<ShipData>>)> callback) = 0;
    // GET "/v1/user/ship": each ship's last order (an entry that cannot be read is left out).
    virtual void GetPlayerShips(std::function<void(std::vector<ShipLastOrderData>)> callback) = 0;
    // POST "/v1/user/ship/send": "ship_order_id", "item_collection" (the record, compact, in
    // declared field order), "reward" (the reward buildings as the game's serializer writes them,
    // "[]" for none); the answer's new buildings go to `onComplete`.
    virtual void SendShipOrder(int orderId, const SendOrderData& removedObjects,
                               const std::vector<UsedReward>& spawnedBuildings,
                               std::function<void(std::vector<MapBuildingResponse>)> onComplete) = 0;
    // POST "/v1/user/ship/skip": "ship_order_id"; the answer is ignored.
    virtual void SkipShipOrder(int orderId) = 0;
    // POST "/v1/user/seaport/skip-wait/{orderId}": "id", "type" ("1" for a skip paid by a video,
    // else "0"); the answer goes to `resultCallback` when given. Nothing in the game calls it.
    virtual void ConfirmSkipShuffleOrder(int orderId, bool adsSkip,
                                         std::function<void(SkipAnswer)> resultCallback) = 0;

    // The souk: no request sends fields; every answer is the whole offers (null for a "null"
    // answer), read at once. An answer that cannot be read fails its request.
    using SoukCallback = std::function<void(std::shared_ptr<SoukData>)>;
    // GET "/v1/user/souk".
    virtual void LoadSouk(SoukCallback callback, std::function<void()> onError = {}) = 0;
    // POST "/v1/user/souk/shuffle".
    virtual void ShuffleSouk(SoukCallback callback, std::function<void()> onError = {}) = 0;
    // POST "/v1/user/souk/skip". Nothing in the game calls it.
    virtual void SkipSoukShuffleTime(SoukCallback callback, std::function<void()> onError = {}) = 0;
    // POST "/v1/user/souk/unlock-top-slot/{slotId}".
    virtual void UnlockTopSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError = {}) = 0;
    // PUT "/v1/user/souk/buy-top-slot/{slotId}".
    virtual void BuyTopSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError = {}) = 0;
    // POST "/v1/user/souk/unlock-bottom-slot/{slotId}".
    virtual void UnlockBottomSoukSlot(int slotId, SoukCallback callback,
                                      std::function<void()> onError = {}) = 0;
    // PUT "/v1/user/souk/buy-bottom-slot/{slotId}".
    virtual void BuyBottomSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError = {}) = 0;
    // PUT "/v1/user/souk/buy-lootbox/{boxType}".
    virtual void BuySoukLootbox(int boxType, SoukCallback onSuccessCallback,
                                std::function<void()> onError = {}) = 0;
};

}  // namespace fd

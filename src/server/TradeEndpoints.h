#pragma once

#include <string>

#include "contracts/server/ITradeEndpoints.h"
#include "server/EndpointFamily.h"
#include "vocabulary/RequestData.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

// The ITradeEndpoints family on the common route (see EndpointFamily). Main thread only.
class TradeEndpoints : public ITradeEndpoints, public EndpointFamily {
public:
    // Binds this family under ITradeEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void GetPlayerOrders(std::function<void(std::vector<OrderStatusData>)> callback) override;
    void SendOrder(int orderId, const SendOrderData& removedObjects, const ItemDisplayedOrders& displayed,
                   const std::vector<UsedReward>& spawnedBuildings,
                   std::function<void(std::vector<MapBuildingResponse>)> onComplete) override;
    void SkipOrder(int orderId, const ItemDisplayedOrder& status) override;
    void GetShips(std::function<void(std::vector<std::shared_ptr<ShipData>>)> callback) override;
    void GetPlayerShips(std::function<void(std::vector<ShipLastOrderData>)> callback) override;
    void SendShipOrder(int orderId, const SendOrderData& removedObjects,
                       const std::vector<UsedReward>& spawnedBuildings,
                       std::function<void(std::vector<MapBuildingResponse>)> onComplete) override;
    void SkipShipOrder(int orderId) override;
    void ConfirmSkipShuffleOrder(int orderId, bool adsSkip,
                                 std::function<void(SkipAnswer)> resultCallback) override;
    void LoadSouk(SoukCallback callback, std::function<void()> onError) override;
    void ShuffleSouk(SoukCallback callback, std::function<void()> onError) override;
    void SkipSoukShuffleTime(SoukCallback callback, std::function<void()> onError) override;
    void UnlockTopSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) override;
    void BuyTopSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) override;
    void UnlockBottomSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) override;
    void BuyBottomSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) override;
    void BuySoukLootbox(int boxType, SoukCallback onSuccessCallback, std::function<void()> onError) override;

private:
    // One souk request: the answer read at once into the offers; a failure goes to the common
    // error handling, then to `onError`.
    void SoukRequest(RequestMethod method, std::string path, SoukCallback callback,
                     std::function<void()> onError);
};

// The field form of the order records: one compact JSON object, the members in their declared
// order under their declared names, every list as an array (an unset one as []).
std::string SendOrderDataText(const SendOrderData& data);
std::string DisplayedOrdersText(const ItemDisplayedOrders& displayed);

}  // namespace fd

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "contracts/server/IProductionEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class IGameManager;
class IUserCity;

// The IProductionEndpoints family on the common route (see EndpointFamily). Text sources become
// lazy parameters and path suffixes, read when the queue builds and sends the request. Main thread
// only.
class ProductionEndpoints : public IProductionEndpoints, public EndpointFamily {
public:
    // Binds this family under IProductionEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void PurchaseProduct(int userCityId, int productId, int count, std::function<void()> onSuccess) override;
    void PurchaseProducts(int userCityId, const ProductCounts& products,
                          std::function<void()> onSuccess) override;
    void StartProduceGood(TextSource mapObjectId, int slotId, int productId,
                          std::function<void(int id, int timeLeft)> onSuccess) override;
    void VerifyProduceGood(TextSource productionId, std::function<void(int timeLeft)> onSuccess) override;
    void ShipProductFromFactory(TextSource productionId, std::function<void()> onSuccess) override;
    void UnlockFactorySlot(TextSource mapObjectId, std::function<void(int)> onSuccess) override;
    void SkipFactoryProduction(TextSource mapId, TextSource slotId,
                               std::function<void(SkipAnswer)> callback) override;
    void GetProductionSlots(
        std::function<void(std::vector<BuildingProductionInfo>)> activeProductionSlots) override;
    void StartGrowing(TextSource mapObjectId, int productId, std::function<void()> onSuccess) override;
    void StartTutorialGrowing(TextSource mapObjectId, int productId,
                              std::function<void()> onSuccess) override;
    void VerifyGrowing(TextSource mapObjectId, std::function<void(int)> onSuccess) override;
    void VerifyTutorialGrowing(TextSource mapObjectId, std::function<void(int)> onSuccess) override;
    void Harvesting(TextSource mapObjectId, Vector2F position, int userCityId,
                    std::function<void(int)> onSuccess) override;
    void TutorialHarvesting(TextSource mapObjectId, int userCityId,
                            std::function<void(int)> onSuccess) override;
    void SkipAgriculturalGrowing(int cityId, TextSource mapId, std::function<void(int)> onSuccess) override;
    void SkipTutorialAgriculturalGrowing(int cityId, TextSource mapId,
                                         std::function<void(int)> onSuccess) override;
    void FreeSkipAgriculturalGrowing(int cityId, TextSource mapId,
                                     std::function<void(bool)> onSuccess) override;
    void FertilizeAgriculturalGrowing(int cityId, TextSource mapId,
                                      std::function<void(int)> onSuccess) override;

    // The compact JSON object of product id to count that "products" carries, in the given order.
    static std::string ProductsText(const ProductCounts& products);

    IGameManager* jGameManager = nullptr;
    IUserCity* jUserCity = nullptr;

private:
    void StartGrowingAt(const std::string& path, TextSource mapObjectId, int productId,
                        std::function<void()> onSuccess);
    void VerifyGrowingAt(const std::string& path, TextSource mapObjectId, std::function<void(int)> onSuccess);
    void SkipGrowingAt(const std::string& path, int cityId, TextSource mapId,
                       std::function<void(int)> onSuccess);
    // An error handler that drops errors of code 609 (warehouse full) and reports the others.
    RequestErrorCallback DropWarehouseFull();
};

}  // namespace fd

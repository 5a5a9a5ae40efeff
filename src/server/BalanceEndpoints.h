#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/server/IBalanceEndpoints.h"
#include "server/EndpointFamily.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class ILocalDataManager;

// The IBalanceEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class BalanceEndpoints : public IBalanceEndpoints, public EndpointFamily {
public:
    // Binds this family under IBalanceEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                               EtagsCallback callback) override;
    bool HashWillChange(std::string_view url) const override;
    void LoadUserLevels(std::shared_ptr<IUserLevelsData> userLevelsData,
                        std::function<void(std::shared_ptr<IUserLevelsData>)> callback) override;
    void LoadProducts(std::shared_ptr<IProductsData> productsData,
                      std::function<void(std::shared_ptr<IProductsData>)> callback) override;
    void LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)> callback) override;
    void LoadGameConfigData(std::shared_ptr<IGameConfigData> data,
                            std::function<void(std::shared_ptr<IGameConfigData>)> onSuccess) override;
    void LoadBuildingSlotsData(std::function<void(std::vector<BuildingSlotData>)> callback) override;
    void GetCliffsData(std::function<void(std::vector<CliffSectorData>)> callback) override;
    void GetOrders(std::function<void(std::vector<OrderDeskSlotData>)> orders) override;
    void GetSwapBuildingsData(std::function<void(std::vector<SwapGameBuildingsData>)> callback) override;
    void LoadAssetBundleHashes(
        std::function<void(std::map<engine::RuntimePlatform, std::uint32_t>)> onSuccess) override;

    // The ETag keeper of the balance answers lives in the local data file.
    ILocalDataManager* jLocalDataManager = nullptr;
};

}  // namespace fd

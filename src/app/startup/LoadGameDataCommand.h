#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/LoadingStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class GameDataLoadedSignal;
class IBuildingSlotsData;
class ICityAreaData;
class ICliffsData;
class IQuestBalanceData;
class IAchievementsData;
class ISoftCurrencyBundlesModel;
class IGameBalanceData;
class IGameConfigData;
class ILocalDataManager;
class IMaintenanceModel;
class IMapObjectsData;
class IMemoryObserver;
class IOrderDeskData;
class IProductsData;
class IServerCommunicator;
class ISwapData;
class IUserLevelsData;
class LocalReuqestDataKeeper;
class SignalGameDataIsUpdated;

// The first loading step of the balance: trades ETags with the server for every balance endpoint
// ("/v1/game/cache"), keeps the server's ETags in the cache records of the local data file
// "AppData.bin", then loads every data set of the endpoint table (a current cached answer is
// served without a request by the request layer) and the slot configuration
// ("/v1/game/factory-slots", always downloaded) and dispatches GameDataLoadedSignal. Made anew for
// every run; its owner keeps it until it has completed. Main thread only.
class LoadGameDataCommand final : public LoadingStep,
                                  public std::enable_shared_from_this<LoadGameDataCommand> {
public:
    // The endpoint keys in table order (request paths without the leading "/").
    static const std::vector<std::string>& EndpointKeys();
    static constexpr const char* kLocalDataFileName = "AppData.bin";

    void Inject(ioc::Injector& in);

    // Runs the whole load; the observable completes once every data set has loaded.
    rx::Observable<rx::Unit> GetObservableExecute();
    // Loads one data set; completes when it calls back, then dispatches SignalGameDataIsUpdated.
    rx::Observable<rx::Unit> Load(const std::shared_ptr<IGameBalanceData>& data);
    // Loads the building catalogue alone.
    rx::Observable<rx::Unit> LoadMapData();
    // Builds the endpoint table and reads the local data file again.
    void Init();
    // Writes the ETag comparison of the keys sent with the cache's records on the Debug channel.
    void Log(const LocalReuqestDataKeeper& cache) const;

    IServerCommunicator* ServerCommunicator = nullptr;
    ILocalDataManager* LocalDataManager = nullptr;
    GameDataLoadedSignal* GameBalanceLoadedSignal = nullptr;
    SignalGameDataIsUpdated* jSignalGameDataIsUpdated = nullptr;
    IMemoryObserver* jMemoryObserver = nullptr;
    std::shared_ptr<IGameConfigData> jGameConfigData;
    std::shared_ptr<IMaintenanceModel> jMaintenanceModel;
    std::shared_ptr<IUserLevelsData> UserUserLevelsData;
    std::shared_ptr<IProductsData> ProductsData;
    std::shared_ptr<IMapObjectsData> MapObjectsData;
    std::shared_ptr<ICityAreaData> jCityAreaData;
    std::shared_ptr<ISwapData> SwapData;
    std::shared_ptr<IOrderDeskData> OrderDeskData;
    std::shared_ptr<ICliffsData> CliffsData;
    std::shared_ptr<IQuestBalanceData> QuestBalanceData;
    std::shared_ptr<IAchievementsData> jAchievementsData;
    std::shared_ptr<ISoftCurrencyBundlesModel> jSoftCurrencyBundlesModel;  // optional
    // Loaded after the table's data sets, outside the ETag exchange.
    std::shared_ptr<IBuildingSlotsData> jBuildingSlotsData;

private:
    // One row of the endpoint table: the data set, or the name of a data set not built yet.
    struct Endpoint {
        std::string key;
        std::shared_ptr<IGameBalanceData> data;
        const char* skippedName = nullptr;
        const char* skippedWhat = nullptr;
    };

    void OnServerEtags(const std::map<std::string, std::string>& serverEtags);
    void OnAllLoaded();

    std::vector<Endpoint> m_urlObjectData;
    // The ETags sent, in table order.
    std::vector<std::pair<std::string, std::string>> m_clientUrlEtags;
    std::vector<std::shared_ptr<LoadingStep>> m_loads;
    std::vector<rx::Disposable> m_subscriptions;
};

}  // namespace fd

#include "app/startup/LoadGameDataCommand.h"

#include <map>
#include <type_traits>

#include "app/startup/IMaintenanceModel.h"
#include "app/startup/SignalGameDataIsUpdated.h"
#include "contracts/app/startup/GameDataLoadedSignal.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/debug/IMemoryObserver.h"
#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/shop/IBuildingSlotsData.h"
#include "platform/prefs/DataFolders.h"
#include "platform/rx/Operators.h"
#include "player/ICliffsData.h"
#include "player/IOrderDeskData.h"
#include "player/ISwapData.h"
#include "player/MUserLevelsBalanceData.h"
#include "quests/IQuestBalanceData.h"
#include "quests/achievements/IAchievementsData.h"
#include "server/LocalReuqestDataKeeper.h"
#include "store/purchases/SoftCurrencyBundlesModel.h"

namespace fd {

namespace {

constexpr const char* kMemoryStageFinish = "LoadGameDataCommand finish";

// Completes when its data set calls back.
class DataLoad final : public LoadingStep {
public:
    void Done() { Complete(); }
};

// The loadable side of a data set bound under its own interface.
template <typename T>
std::shared_ptr<IGameBalanceData> Loadable(const std::shared_ptr<T>& data) {
    if constexpr (std::is_convertible_v<T*, IGameBalanceData*>) {
        return data;
    } else {
        return std::dynamic_pointer_cast<IGameBalanceData>(data);
    }
}

}  // namespace

const std::vector<std::string>& LoadGameDataCommand::EndpointKeys() {
    static const std::vector<std::string> kKeys = {
        "v1/game/quest/story", "v1/game/config",   "v1/notification/reward", "v1/game/level",
        "v1/game/product",     "v1/game/building", "v1/game/achieve",        "v1/game/coin-package",
        "v1/game/area",        "v1/game/swap",     "v1/game/orders",         "v1/game/cliffs"};
    return kKeys;
}

void LoadGameDataCommand::Inject(ioc::Injector& in) {
    in(ServerCommunicator)(LocalDataManager)(GameBalanceLoadedSignal)(jSignalGameDataIsUpdated);
    in(jGameConfigData)(jMaintenanceModel)(UserUserLevelsData)(ProductsData)(MapObjectsData)(jCityAreaData);
    in(SwapData)(OrderDeskData)(CliffsData)(QuestBalanceData)(jBuildingSlotsData);
    in(jMemoryObserver);
    in.IfBound(jAchievementsData).IfBound(jSoftCurrencyBundlesModel);
}

void LoadGameDataCommand::Init() {
    const std::vector<std::string>& keys = EndpointKeys();
    m_urlObjectData = {
        {keys[0], QuestBalanceData},
        {keys[1], Loadable(jGameConfigData)},
        {keys[2], jMaintenanceModel},
        {keys[3], UserUserLevelsData},
        {keys[4], Loadable(ProductsData)},
        {keys[5], Loadable(MapObjectsData)},
        jAchievementsData != nullptr
            ? Endpoint{keys[6], jAchievementsData}
            : Endpoint{keys[6], nullptr, "AchievementsData", "the achievements catalogue"},
        jSoftCurrencyBundlesModel != nullptr
            ? Endpoint{keys[7], Loadable(jSoftCurrencyBundlesModel)}
            : Endpoint{keys[7], nullptr, "SoftCurrencyBundlesModel", "the coin packages"},
        {keys[8], jCityAreaData},
        {keys[9], SwapData},
        {keys[10], OrderDeskData},
        {keys[11], CliffsData},
    };
    // The manager leaves out a file older than the build's validity period.
    LocalDataManager->Init(prefs::DataFolders::PersistentDataPath().string(), kLocalDataFileName);
}

rx::Observable<rx::Unit> LoadGameDataCommand::GetObservableExecute() {
    Init();
    std::shared_ptr<LocalReuqestDataKeeper> cache = LocalDataManager->GetData<LocalReuqestDataKeeper>();
    if (cache == nullptr) {
        cache = std::make_shared<LocalReuqestDataKeeper>();
        LocalDataManager->AddData(cache);
    }
    std::vector<std::string> keys;
    keys.reserve(m_urlObjectData.size());
    for (const Endpoint& endpoint : m_urlObjectData) {
        keys.push_back(endpoint.key);
    }
    std::map<std::string, std::string> sent = cache->ClientEtags(keys);
    // The log lists the data sets in the table's order.
    m_clientUrlEtags.clear();
    for (const std::string& key : keys) {
        m_clientUrlEtags.emplace_back(key, sent[key]);
    }
    std::shared_ptr<LoadGameDataCommand> self = shared_from_this();
    ServerCommunicator->Endpoints<IBalanceEndpoints>().LoadGameBalanceHashes(
        sent, [self](const std::map<std::string, std::string>& etags) { self->OnServerEtags(etags); });
    return Completion();
}

void LoadGameDataCommand::OnServerEtags(const std::map<std::string, std::string>& serverEtags) {
    // Found again: the data file may have been read anew while the exchange was under way.
    std::shared_ptr<LocalReuqestDataKeeper> cache = LocalDataManager->GetData<LocalReuqestDataKeeper>();
    if (cache == nullptr) {
        cache = std::make_shared<LocalReuqestDataKeeper>();
        LocalDataManager->AddData(cache);
    }
    // Kept in memory until every set has loaded (OnAllLoaded saves once): a start cut short
    // before then asks for the ETags again, so the file would gain nothing from a save here.
    cache->ApplyAnnouncedEtags(serverEtags);
    Log(*cache);

    std::vector<rx::Observable<rx::Unit>> loads;
    loads.reserve(m_urlObjectData.size());
    for (const Endpoint& endpoint : m_urlObjectData) {
        if (endpoint.data == nullptr && endpoint.skippedName == nullptr) {
            // A data set bound without its loading side is a fault of the bindings.
            FD_LOG_ERROR(LoggingChannel::Commands,
                         "The data set of /" + endpoint.key + " cannot be loaded; it is left out.");
            continue;
        }
        if (endpoint.data == nullptr) {
            auto skipped = std::make_shared<SkippedLoadingStep>(endpoint.skippedName, endpoint.skippedWhat);
            loads.push_back(skipped->Completion());
            m_loads.push_back(std::move(skipped));
        } else {
            loads.push_back(Load(endpoint.data));
        }
    }
    // The slot configuration is always downloaded (no ETag of its own), so it is not in the
    // exchange; it loads here, with the table, because production buildings read their slot
    // prices when the start city creates them, and the city loads only after this step.
    loads.push_back(Load(Loadable(jBuildingSlotsData)));
    // The loads' requests keep the step alive until they are answered; the join only looks on.
    std::weak_ptr<LoadGameDataCommand> weak = weak_from_this();
    m_subscriptions.push_back(rx::WhenAll(std::move(loads)).Subscribe([weak](const rx::Unit&) {
        if (const auto self = weak.lock()) {
            self->OnAllLoaded();
        }
    }));
}

void LoadGameDataCommand::OnAllLoaded() {
    if (jMemoryObserver != nullptr) {
        jMemoryObserver->LogMemoryEvent({{"stage", std::string(kMemoryStageFinish)}});
    }
    LocalDataManager->SaveData();
    GameBalanceLoadedSignal->Dispatch();
    Complete();
}

rx::Observable<rx::Unit> LoadGameDataCommand::Load(const std::shared_ptr<IGameBalanceData>& data) {
    auto load = std::make_shared<DataLoad>();
    m_loads.push_back(load);
    if (data == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Commands, "A data set without its loading side cannot be loaded.");
        load->Done();
        return load->Completion();
    }
    // Weak: a data set may keep its callback, and it must not keep itself or this step alive.
    std::weak_ptr<IGameBalanceData> loaded = data;
    SignalGameDataIsUpdated* updated = jSignalGameDataIsUpdated;
    data->LoadData(*ServerCommunicator, *LocalDataManager, [load, loaded, updated](IGameBalanceData&) {
        if (load->IsDone()) {
            return;
        }
        load->Done();
        if (const std::shared_ptr<IGameBalanceData> done = loaded.lock()) {
            updated->Dispatch(done);
        }
    });
    return load->Completion();
}

rx::Observable<rx::Unit> LoadGameDataCommand::LoadMapData() {
    return Load(Loadable(MapObjectsData));
}

void LoadGameDataCommand::Log(const LocalReuqestDataKeeper& cache) const {
    std::string text = "<color=magenta><b>Server ETags:</b></color>\n";
    for (const auto& [key, sentEtag] : m_clientUrlEtags) {
        const std::string url = "/" + key;
        const std::shared_ptr<LocalRequestData> record = cache.GetLocalRequestData(url);
        if (record == nullptr) {
            text.append("<color=#4169E1><b>").append(url).append("</b> localHash: <b>").append(sentEtag);
        } else if (record->Hash.empty()) {
            text.append("<color=magenta><b>").append(url).append("</b> serverHash: <b>");
            text.append(record->PreloadedHash);
        } else {
            text.append(record->Hash == record->PreloadedHash ? "<color=green><b>" : "<color=red><b>");
            text.append(url).append("</b> localHash: <b>").append(record->Hash);
            text.append("</b> serverHash: <b>").append(record->PreloadedHash);
        }
        text.append("</b></color>\n");
    }
    Logging::Log(LoggingChannel::Debug, text);
}

}  // namespace fd

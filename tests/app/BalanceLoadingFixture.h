/*
 * Drives the start-up balance load step by step, with the test in the server's place.
 * StartDataLoad sends the ETag exchange, the test calls the kept exchange callback with the
 * server's list, and the data set requests this sets off wait in pending until AnswerFirst or
 * AnswerAll runs them. An answer may lead to further requests, which join the same queue, so a
 * test can stop between two answers and check what has been asked so far. Records of an earlier
 * start must be written with WriteCache before StartDataLoad, because the ETags go out as the load
 * starts.
 */
#pragma once

// What the balance loading tests share: a facade that records the balance requests and keeps their
// answers, and the game's context bound to it.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "app/startup/IMaintenanceModel.h"
#include "app/startup/LoadBalanceDataCommand.h"
#include "app/startup/LoadCityMapCommandData.h"
#include "app/startup/LoadGameBalanceCommand.h"
#include "app/startup/LoadGameDataCommand.h"
#include "app/startup/LoadPlayerBuildingsUnlockCommand.h"
#include "app/startup/SignalGameDataIsUpdated.h"
#include "app/startup/SignalLoadCityMapSequence.h"
#include "city/map/BuildingInstanceUnlockRecords.h"
#include "contracts/app/startup/GameDataLoadedSignal.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/settings/BuildSettings.h"
#include "data/shop/IBuildingSlotsData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/DataFolders.h"
#include "platform/rx/Operators.h"
#include "platform/signals/Signal.h"
#include "quests/ChainRewardsState.h"
#include "quests/QuestsData.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerRequestStub.h"
#include "server/ServerTestDoubles.h"
#include "support/BuildingKindFakes.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/GameContext.h"
#include "support/MapModelFakes.h"
#include "support/TempFolder.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "vocabulary/MaintenanceData.h"

#include <gtest/gtest.h>

namespace fd::test::balance_loading {

// A facade that records which balance request was made, in order, and keeps each answer for the
// test to give. Data set answers carry nothing; the data sets read them as empty.
class BalanceCommunicator final : public ServerCommunicatorStub {
public:
    // Takes the first request of the load, noted as /v1/game/cache. The test gives the answer by
    // calling exchange with the server's ETags, and only then do the data set requests follow.
    void LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                               EtagsCallback callback) override;
    void LoadQuestBalanceData(std::function<void(StoryQuestsData)> callback) override;
    void LoadDailyQuests(std::function<void(QuestsData)> callback) override;
    void LoadWeeklyQuests(std::function<void(QuestsData)> callback) override;
    void LoadLevelQuests(std::function<void(LevelsData)> callback) override;
    void LoadDailyChainStatesRewards(std::function<void(ChainRewardsState)> callback) override;
    void LoadWeeklyChainStatesRewards(std::function<void(ChainRewardsState)> callback) override;
    void LoadUserQuestsData(std::function<void(UserQuestRecords)> callback) override;
    void LoadAchievementsData(std::function<void(QuestJson)> callback) override;
    void LoadUserAchievementsData(std::function<void(QuestJson)> callback) override;
    void GetClouds(std::function<void(std::vector<CloudData>)> callback) override;
    void GetPlayerOrders(std::function<void(std::vector<OrderStatusData>)> callback) override;
    void GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) override;
    void LoadGameConfigData(std::shared_ptr<IGameConfigData> data,
                            std::function<void(std::shared_ptr<IGameConfigData>)> callback) override;
    void LoadUserLevels(std::shared_ptr<IUserLevelsData> data,
                        std::function<void(std::shared_ptr<IUserLevelsData>)> callback) override;
    void LoadProducts(std::shared_ptr<IProductsData> data,
                      std::function<void(std::shared_ptr<IProductsData>)> callback) override;
    void LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)> callback) override;
    void LoadCityAreaData(std::shared_ptr<ICityAreaData> data,
                          std::function<void(std::shared_ptr<ICityAreaData>)> callback) override;
    void GetSwapBuildingsData(std::function<void(std::vector<SwapGameBuildingsData>)> callback) override;
    void GetOrders(std::function<void(std::vector<OrderDeskSlotData>)> callback) override;
    void GetCliffsData(std::function<void(std::vector<CliffSectorData>)> callback) override;
    void LoadBuildingSlotsData(std::function<void(std::vector<BuildingSlotData>)> callback) override;
    void LoadBuildingInstancesUnlockData(
        std::function<void(std::vector<BuildingInstanceUnlockInfo>)> callback) override;
    void GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) override;
    void GetTimersData(std::function<void(std::vector<TimersData>)> callback) override;
    void GetWorkerShopOffers(std::function<void(WorkerShopData)> callback) override;
    void GetBaseWorkerData(std::function<void(std::vector<BaseWorkerData>)> callback) override;
    void GetRandomReward(
        std::function<void(std::vector<std::shared_ptr<SelectRewardData>>)> callback) override;
    void GetDiscoveryData(std::function<void(DiscoveryAnswer)> callback) override;
    void LoadSoftCurrencyBundles(std::function<void(std::vector<SoftCurrencyProduct>)> callback) override;

    // Answers the oldest kept request.
    void AnswerFirst();

    // Answers every kept request, also those the answers lead to; the paths answered, in order.
    std::vector<std::string> AnswerAll();

    // Paths in the order asked, with a leading slash. A test may clear this list while answers are
    // still pending; whatever then appears was asked since, which is how the group test shows that
    // nothing goes out before the last data set is answered.
    std::vector<std::string> requests;
    // Keys here have no leading slash, unlike the paths in requests and the record URLs. A record
    // made with Record("/v1/game/config", "c-1") shows up as v1/game/config with c-1, and a key
    // without a record as an empty string.
    std::map<std::string, std::string> sentEtags;
    EtagsCallback exchange;
    MaintenanceData maintenance;
    std::shared_ptr<IMapObjectsData> catalogue;
    std::vector<BuildingInstanceUnlockInfo> unlocks;
    // Read when the answer runs, not when the request is made: the first-run test sets it after
    // the request has gone out and still finds building 12 with its two slots.
    std::vector<BuildingSlotData> slots;
    // Each entry pairs a path with a call without arguments. The typed callback and its value are
    // bound inside, so answers of different types can wait in one queue.
    std::vector<std::pair<std::string, std::function<void()>>> pending;

private:
    void Keep(const std::string& path, std::function<void()> answer);
};

// The game's context with its real binding groups; the facade is the recording one, the local data
// file lives in a folder of the test.
class BalanceLoadingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    RecordingPopupManager popups;
    PanelsUiManager panels;
    ILocalDataManager& LocalData() { return *Binder().GetInstance<ILocalDataManager>(); }

    // Writes AppData.bin with these records, as an earlier start left it.
    void WriteCache(std::vector<LocalRequestData> records);

    // The url takes the leading slash and the hash is the ETag without quotes. An empty hash is
    // sent as an empty ETag, as for /v1/game/level in the cached run.
    static LocalRequestData Record(std::string url, std::string hash, std::string answer = "{}");

    bool Logged(const std::string& text) const;

    // Fetched anew on each call, so after LocalData().Init has read the file again this gives the
    // records from disk and not those held before.
    std::shared_ptr<LocalReuqestDataKeeper> Cache() { return LocalData().GetData<LocalReuqestDataKeeper>(); }

    // Sets *done once the load ends, so the flag must outlive the command. The exchange has
    // already been requested when this returns, and the caller keeps the returned command while it
    // answers.
    std::shared_ptr<LoadGameDataCommand> StartDataLoad(bool* done);

    testing::TempFolder folder;
    engine::Engine engine;
    PlatformServices platform{engine};
    BalanceCommunicator communicator;
    ServerRequestStub queue;
    // Declared after the engine, platform, facade and queue, so it is destroyed before them; the
    // connections and subscriptions below go before the context does.
    FarrowdaleGameContext context;
    engine::ScopedLogCapture log;
    std::vector<signals::ScopedConnection> connections;
    std::vector<rx::Disposable> subscriptions;
    std::vector<std::string> events;

private:
    LoggingChannel m_channels = LoggingChannel::None;
};

}  // namespace fd::test::balance_loading

// The balance loading fixture's bodies, compiled once in a file of their own.

#include "BalanceLoadingFixture.h"

#include "city/map/CloudData.h"
#include "citylife/discovery/DiscoveryData.h"
#include "contracts/store/StoreProducts.h"

namespace fd::test::balance_loading {

// Does not go through Keep: the callback waits in exchange, so AnswerFirst and AnswerAll pass it
// by and a test has to call it itself. The etags are kept for checking what the client sent. A
// second call replaces both, while requests records each of them.
void BalanceCommunicator::LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                                                EtagsCallback callback) {
    requests.push_back("/v1/game/cache");
    sentEtags = clientEtags;
    exchange = std::move(callback);
}

// The pattern of the loaders below: the path is noted and the answer waits in a closure, so the
// caller's callback does not run before the test asks for it. An empty {} serves where the content
// of the answer does not matter.
void BalanceCommunicator::LoadQuestBalanceData(std::function<void(StoryQuestsData)> callback) {
    Keep("/v1/game/quest/story", [callback] { callback({}); });
}

void BalanceCommunicator::LoadDailyQuests(std::function<void(QuestsData)> callback) {
    Keep("/v1/game/quest/daily", [callback] { callback({}); });
}

void BalanceCommunicator::LoadWeeklyQuests(std::function<void(QuestsData)> callback) {
    Keep("/v1/game/quest/weekly", [callback] { callback({}); });
}

void BalanceCommunicator::LoadLevelQuests(std::function<void(LevelsData)> callback) {
    Keep("/v1/game/quest/level", [callback] { callback({}); });
}

void BalanceCommunicator::LoadDailyChainStatesRewards(std::function<void(ChainRewardsState)> callback) {
    Keep("/v1/quest/player-chain-rewards/daily", [callback] { callback({}); });
}

void BalanceCommunicator::LoadWeeklyChainStatesRewards(std::function<void(ChainRewardsState)> callback) {
    Keep("/v1/quest/player-chain-rewards/weekly", [callback] { callback({}); });
}

void BalanceCommunicator::LoadUserQuestsData(std::function<void(UserQuestRecords)> callback) {
    Keep("/v1/quest/player-quest", [callback] { callback({}); });
}

// Answers with null instead of an empty {} value, as does the loader for the player's own
// achievements.
void BalanceCommunicator::LoadAchievementsData(std::function<void(QuestJson)> callback) {
    Keep("/v1/game/achieve", [callback] { callback(nullptr); });
}

void BalanceCommunicator::LoadUserAchievementsData(std::function<void(QuestJson)> callback) {
    Keep("/v1/quest/player-achieve", [callback] { callback(nullptr); });
}

void BalanceCommunicator::GetClouds(std::function<void(std::vector<CloudData>)> callback) {
    Keep("/v1/user/cloud", [callback] { callback({}); });
}

void BalanceCommunicator::GetPlayerOrders(std::function<void(std::vector<OrderStatusData>)> callback) {
    Keep("/v1/user/orders", [callback] { callback({}); });
}

// Captures this and not the value, so maintenance is read when the answer is given. A test can
// still change it after the request has been made.
void BalanceCommunicator::GetMaintenanceData(std::function<void(const MaintenanceData&)> callback) {
    Keep("/v1/notification/reward", [callback, this] { callback(maintenance); });
}

// Hands back the very object that the caller passed in, with nothing filled in. The closure shares
// ownership, which keeps the object alive until the answer is given.
void BalanceCommunicator::LoadGameConfigData(std::shared_ptr<IGameConfigData> data,
                                             std::function<void(std::shared_ptr<IGameConfigData>)> callback) {
    Keep("/v1/game/config", [callback, data] { callback(data); });
}

void BalanceCommunicator::LoadUserLevels(std::shared_ptr<IUserLevelsData> data,
                                         std::function<void(std::shared_ptr<IUserLevelsData>)> callback) {
    Keep("/v1/game/level", [callback, data] { callback(data); });
}

void BalanceCommunicator::LoadProducts(std::shared_ptr<IProductsData> data,
                                       std::function<void(std::shared_ptr<IProductsData>)> callback) {
    Keep("/v1/game/product", [callback, data] { callback(data); });
}

// Answers with the catalogue that SetUp takes from the context's binder, so the loading step works
// on the same map objects as the rest of the game.
void BalanceCommunicator::LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)> callback) {
    Keep("/v1/game/building", [callback, this] { callback(catalogue); });
}

void BalanceCommunicator::LoadCityAreaData(std::shared_ptr<ICityAreaData> data,
                                           std::function<void(std::shared_ptr<ICityAreaData>)> callback) {
    Keep("/v1/game/area", [callback, data] { callback(data); });
}

void BalanceCommunicator::GetSwapBuildingsData(
    std::function<void(std::vector<SwapGameBuildingsData>)> callback) {
    Keep("/v1/game/swap", [callback] { callback({}); });
}

void BalanceCommunicator::GetOrders(std::function<void(std::vector<OrderDeskSlotData>)> callback) {
    Keep("/v1/game/orders", [callback] { callback({}); });
}

void BalanceCommunicator::GetCliffsData(std::function<void(std::vector<CliffSectorData>)> callback) {
    Keep("/v1/game/cliffs", [callback] { callback({}); });
}

// The slots are read at answer time, as are the unlocks in the loader below, so a test may fill
// them in at any point before answering.
void BalanceCommunicator::LoadBuildingSlotsData(std::function<void(std::vector<BuildingSlotData>)> callback) {
    Keep("/v1/game/factory-slots", [callback, this] { callback(slots); });
}

void BalanceCommunicator::LoadBuildingInstancesUnlockData(
    std::function<void(std::vector<BuildingInstanceUnlockInfo>)> callback) {
    Keep("/v1/game/building-instances-unlock", [callback, this] { callback(unlocks); });
}

void BalanceCommunicator::GetRandomReward(
    std::function<void(std::vector<std::shared_ptr<SelectRewardData>>)> callback) {
    Keep("/v1/game/building/reward", [callback] { callback({}); });
}

void BalanceCommunicator::GetDiscoveryData(std::function<void(DiscoveryAnswer)> callback) {
    Keep("/v1/quest/player-building-available", [callback] { callback({}); });
}

void BalanceCommunicator::GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) {
    Keep("/v1/user/timers", [callback] { callback({}); });
}

void BalanceCommunicator::GetTimersData(std::function<void(std::vector<TimersData>)> callback) {
    Keep("/v1/game/timers", [callback] { callback({}); });
}

void BalanceCommunicator::LoadSoftCurrencyBundles(
    std::function<void(std::vector<SoftCurrencyProduct>)> callback) {
    Keep("/v1/game/coin-package", [callback] { callback({}); });
}

void BalanceCommunicator::GetWorkerShopOffers(std::function<void(WorkerShopData)> callback) {
    Keep("/v1/purchase/offer/workers", [callback] { callback({}); });
}

void BalanceCommunicator::GetBaseWorkerData(std::function<void(std::vector<BaseWorkerData>)> callback) {
    Keep("/v1/game/workers", [callback] { callback({}); });
}

// At least one request must be pending, since front() may not be called on an empty vector. The
// entry is taken out before its answer runs, because the callback may send further requests, which
// change the same vector.
void BalanceCommunicator::AnswerFirst() {
    auto answer = std::move(pending.front().second);
    pending.erase(pending.begin());
    answer();
}

// Answers in the order of the requests and goes on until none is left, including those sent by the
// answers themselves. With A and B pending and A's answer asking for C, the result is A, B, C. A
// callback that requests something anew each time would keep the loop from ending.
std::vector<std::string> BalanceCommunicator::AnswerAll() {
    std::vector<std::string> answered;
    while (!pending.empty()) {
        // Moved out ahead of the erase: a reference into the vector would not survive the erase,
        // nor the growth that a request made within answer() can cause.
        auto [path, answer] = std::move(pending.front());
        pending.erase(pending.begin());
        answered.push_back(path);
        answer();
    }
    return answered;
}

// The path goes into two lists: requests keeps the full history, whereas an entry in pending
// disappears once it is answered.
void BalanceCommunicator::Keep(const std::string& path, std::function<void()> answer) {
    requests.push_back(path);
    pending.emplace_back(path, std::move(answer));
}

// Builds the whole game context around the test's communicator and folder. The data path is
// redirected first, so that whatever the context reads or writes while starting stays inside the
// test's folder.
void BalanceLoadingTest::SetUp() {
    prefs::DataFolders::SetPersistentDataPath(folder.Path());
    // Remembered before being overwritten, so that TearDown can restore it.
    m_channels = Logging::ActiveChannels();
    // With all channels on, Logged can find a line whichever channel it was written to.
    Logging::ActiveChannels(LoggingChannel::All);
    testing::GameContextValues values;
    values.engine = &engine;
    values.platform = &platform;
    // Cached answers are kept for a day: the file of the test is read back.
    auto build = std::make_shared<BuildSettings>();
    build->LocalDataValidityHours(24);
    values.buildSettings = build;
    // The profile that the start city's step is given reports its shortfalls through popups.
    values.popupManager = &popups;
    values.uiManager = &panels;
    values.cityMapSettings = std::make_shared<FakeCityMapSettings>();
    // Puts the fixture's communicator and request queue into the context's bindings, so that the
    // loading steps reach these instead of a server.
    values.rebind = [this](FarrowdaleGameContext& bound) {
        ServerFacadeKeys::Bind(bound.GetInjectionBinder()).ToValue(communicator);
        bound.GetInjectionBinder().Bind<IServerRequest>().ToValue(queue);
    };
    // The scene's view settings, as the game root hands them over.
    context.MapObjectViewSettings = std::make_shared<GlobalMapObjectViewSettings>();
    // The values are moved away here, so everything they should carry has to be set above.
    testing::StartGameContext(context, std::move(values));
    // Possible only once the context has started, because the catalogue comes out of its bindings.
    communicator.catalogue = Binder().GetInstance<IMapObjectsData>();
    // Both signals write into one list, which lets a test check their order as well as their
    // number.
    connections.push_back(Binder().GetInstance<GameDataLoadedSignal>()->AddListener(
        [this] { events.push_back("GameDataLoadedSignal"); }));
    connections.push_back(Binder().GetInstance<SignalGameDataIsUpdated>()->AddListener(
        [this](const std::shared_ptr<IGameBalanceData>&) { events.push_back("SignalGameDataIsUpdated"); }));
}

// The logging channels and the data path are static and outlive the fixture; left as they are,
// later tests would log on all channels and use this test's folder.
void BalanceLoadingTest::TearDown() {
    Logging::ActiveChannels(m_channels);
    prefs::DataFolders::Reset();
}

// Writes the cache file that the data load reads, so it belongs before the load. Folder and file
// name have to match the command's own, which is why its constant is used. Without records, a
// keeper with no items is still saved.
void BalanceLoadingTest::WriteCache(std::vector<LocalRequestData> records) {
    LocalData().Init(folder.Path().string(), LoadGameDataCommand::kLocalDataFileName);
    auto keeper = std::make_shared<LocalReuqestDataKeeper>();
    for (LocalRequestData& record : records) {
        // The list came in by value, so its records can be moved out without touching the
        // caller's.
        keeper->Items.push_back(std::make_shared<LocalRequestData>(std::move(record)));
    }
    LocalData().AddData(keeper);
    LocalData().SaveData();
}

LocalRequestData BalanceLoadingTest::Record(std::string url, std::string hash, std::string answer) {
    LocalRequestData record;
    record.Url = std::move(url);
    record.Hash = std::move(hash);
    record.Store(std::move(answer));
    return record;
}

// Finds the text anywhere within a line, so part of a message is enough. An empty text matches as
// soon as a single line has been logged.
bool BalanceLoadingTest::Logged(const std::string& text) const {
    for (const std::string& line : log.PlainMessages()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Creates the data load step and has done set to true when its observable delivers a value. The
// flag is not reset here, so the caller starts it at false, and it has to live as long as the
// subscription, which the fixture keeps.
std::shared_ptr<LoadGameDataCommand> BalanceLoadingTest::StartDataLoad(bool* done) {
    auto command = MakeLoadingStep<LoadGameDataCommand>(Binder());
    subscriptions.push_back(
        command->GetObservableExecute().Subscribe([done](const rx::Unit&) { *done = true; }));
    return command;
}

}  // namespace fd::test::balance_loading

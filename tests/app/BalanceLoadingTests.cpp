#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "BalanceLoadingFixture.h"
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
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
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
#include "support/BuildingsUnlockFakes.h"
#include "support/GameContext.h"
#include "support/TempFolder.h"
#include "vocabulary/MaintenanceData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace balance_loading_tests {

using namespace balance_loading;

// Records the tables handed to Init.
class RecordingUnlocks final : public StubBuildingsUnlockService {
public:
    void Init(const std::vector<BuildingInstanceUnlockInfo>& list) override { inits.push_back(list.size()); }
    std::vector<std::size_t> inits;
};

// The table's data sets that are built, in table order, then the slot configuration.
const std::vector<std::string> kCachedDataRequests = {
    "/v1/game/quest/story",  "/v1/game/config",   "/v1/notification/reward", "/v1/game/level",
    "/v1/game/product",      "/v1/game/building", "/v1/game/achieve",        "/v1/game/coin-package",
    "/v1/game/area",         "/v1/game/swap",     "/v1/game/orders",         "/v1/game/cliffs",
    "/v1/game/factory-slots"};

// First start: every key of the table goes out with an empty ETag, before any data set request;
// records are made for the keys the server lists (also one the table lacks), with the server's ETag
// unquoted; the data sets load in table order, each announced, and the end is announced once.
TEST_F(BalanceLoadingTest, AFirstRunTradesEmptyEtagsThenLoadsEveryDataSet) {
    bool done = false;
    const auto command = StartDataLoad(&done);
    ASSERT_EQ(communicator.requests, std::vector<std::string>{"/v1/game/cache"});
    std::map<std::string, std::string> empty;
    for (const std::string& key : LoadGameDataCommand::EndpointKeys()) {
        empty[key] = "";
    }
    EXPECT_EQ(communicator.sentEtags, empty);
    ASSERT_NE(Cache(), nullptr) << "the cache is added to the local data file ";

    communicator.exchange({{"v1/game/building", "\"b-1\""}, {"v1/game/daily-bonus", "d\"-\"2"}});
    ASSERT_EQ(Cache()->Items.size(), 2u);
    EXPECT_EQ(Cache()->GetLocalRequestData("/v1/game/building")->PreloadedHash, "b-1");
    EXPECT_EQ(Cache()->GetLocalRequestData("/v1/game/daily-bonus")->PreloadedHash, "d-2");
    EXPECT_EQ(Cache()->GetLocalRequestData("/v1/game/daily-bonus")->Hash, "");
    EXPECT_EQ(Cache()->GetLocalRequestData("/v1/game/config"), nullptr);
    EXPECT_EQ(std::vector<std::string>(communicator.requests.begin() + 1, communicator.requests.end()),
              kCachedDataRequests);
    for (const char* loaded : {"AchievementsData", "SoftCurrencyBundlesModel"}) {
        EXPECT_FALSE(Logged(std::string("Start-up skips ") + loaded)) << loaded;
    }

    EXPECT_FALSE(done);
    communicator.slots = {BuildingSlotData{12, {SlotData{1, 0}, SlotData{2, 30}}}};
    communicator.AnswerAll();
    EXPECT_TRUE(done);
    const auto slots = Binder().GetInstance<IBuildingSlotsData>();
    ASSERT_EQ(slots->BuildingSlotsDataList().size(), 1u) << "the slot configuration is loaded with the table";
    EXPECT_EQ(slots->BuildingSlotsDataList()[0].BuildingId, 12);
    EXPECT_EQ(slots->BuildingSlotsDataList()[0].SlotData.size(), 2u);
    // The join ends the load before the last data set is announced.
    std::vector<std::string> expected(kCachedDataRequests.size() - 1, "SignalGameDataIsUpdated");
    expected.push_back("GameDataLoadedSignal");
    expected.push_back("SignalGameDataIsUpdated");
    EXPECT_EQ(events, expected);

    // The records reached the file: a new read finds them.
    LocalData().Init(folder.Path().string(), LoadGameDataCommand::kLocalDataFileName);
    ASSERT_NE(Cache(), nullptr);
    EXPECT_EQ(Cache()->GetLocalRequestData("/v1/game/building")->PreloadedHash, "b-1");
}

// With a cache from an earlier start, each key goes out with its record's ETag (empty for a record
// without an answer or no record), and the comparison is logged line by line in table order.
TEST_F(BalanceLoadingTest, ACachedRunSendsTheRecordsEtagsAndLogsTheirState) {
    WriteCache({Record("/v1/game/config", "c-1"), Record("/v1/game/level", ""),
                Record("/v1/game/product", "p-1"), Record("/v1/game/building", "b-old")});
    bool done = false;
    const auto command = StartDataLoad(&done);
    EXPECT_EQ(communicator.sentEtags.at("v1/game/config"), "c-1");
    EXPECT_EQ(communicator.sentEtags.at("v1/game/level"), "");
    EXPECT_EQ(communicator.sentEtags.at("v1/game/building"), "b-old");
    EXPECT_EQ(communicator.sentEtags.at("v1/game/swap"), "");
    EXPECT_EQ(communicator.sentEtags.size(), LoadGameDataCommand::EndpointKeys().size());

    communicator.exchange({{"v1/game/config", "\"c-1\""},
                           {"v1/game/level", "l-1"},
                           {"v1/game/product", "p-1"},
                           {"v1/game/building", "b-new"}});
    const std::string expected =
        "<color=magenta><b>Server ETags:</b></color>\n"
        "<color=#4169E1><b>/v1/game/quest/story</b> localHash: <b></b></color>\n"
        "<color=green><b>/v1/game/config</b> localHash: <b>c-1</b> serverHash: <b>c-1</b></color>\n"
        "<color=#4169E1><b>/v1/notification/reward</b> localHash: <b></b></color>\n"
        "<color=magenta><b>/v1/game/level</b> serverHash: <b>l-1</b></color>\n"
        "<color=green><b>/v1/game/product</b> localHash: <b>p-1</b> serverHash: <b>p-1</b></color>\n"
        "<color=red><b>/v1/game/building</b> localHash: <b>b-old</b> serverHash: <b>b-new</b></color>\n"
        "<color=#4169E1><b>/v1/game/achieve</b> localHash: <b></b></color>\n"
        "<color=#4169E1><b>/v1/game/coin-package</b> localHash: <b></b></color>\n"
        "<color=#4169E1><b>/v1/game/area</b> localHash: <b></b></color>\n"
        "<color=#4169E1><b>/v1/game/swap</b> localHash: <b></b></color>\n"
        "<color=#4169E1><b>/v1/game/orders</b> localHash: <b></b></color>\n"
        "<color=#4169E1><b>/v1/game/cliffs</b> localHash: <b></b></color>\n";
    bool logged = false;
    for (const engine::LogEntry& entry : log.Entries()) {
        logged = logged || entry.message.find(expected) != std::string::npos;
    }
    EXPECT_TRUE(logged) << "no log entry holds the comparison";
    // Records keep their answer and ETag until a request of theirs is answered.
    EXPECT_EQ(Cache()->GetLocalRequestData("/v1/game/building")->Hash, "b-old");
    EXPECT_TRUE(Cache()->GetLocalRequestData("/v1/game/config")->IsCurrent());
    EXPECT_FALSE(Cache()->GetLocalRequestData("/v1/game/building")->IsCurrent());
}

// A step that completes inside its start is counted by a join that subscribes afterwards.
TEST_F(BalanceLoadingTest, AJoinCountsAStepThatCompletedInsideItsStart) {
    class AtOnce final : public IGameBalanceData {
    public:
        const std::string& DataHash() const override { return hash; }
        void DataHash(std::string value) override { hash = std::move(value); }
        void LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback callback) override {
            ++loads;
            callback(*this);
        }
        std::string hash;
        int loads = 0;
    };
    auto data = std::make_shared<AtOnce>();
    Binder().Bind<AtOnce>().ToValue(data);
    auto first = MakeLoadingStep<LoadBalanceDataCommand<AtOnce>>(Binder());
    auto second = MakeLoadingStep<LoadBalanceDataCommand<AtOnce>>(Binder());
    std::vector<rx::Observable<rx::Unit>> steps = {first->Load(), second->Load()};
    EXPECT_EQ(data->loads, 2);
    bool joined = false;
    subscriptions.push_back(
        rx::WhenAll(std::move(steps)).Subscribe([&joined](const rx::Unit&) { joined = true; }));
    EXPECT_TRUE(joined);
    EXPECT_NE(first, second) << "each run makes its own step";
}

// The balance command asks for nothing of its four groups until the data by endpoint has loaded;
// then the unlock tables go to the service and, with every other step skipped, the command
// releases. An answer without a list (handed on as an empty one) still ends the step.
TEST_F(BalanceLoadingTest, TheGroupsStartOnlyAfterTheDataLoadAndTheCommandReleasesAtTheirEnd) {
    // A tutorial whose configuration is in at once (the default UpdateTutorialData).
    class LoadedTutorial final : public IGeneralTutorial {
    public:
        std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
        const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
        bool NeedDisableHighlightSector() const override { return false; }
        void NeedDisableHighlightSector(bool /*value*/) override {}
        bool NeedDisableHighlightProductForSector() const override { return false; }
        void NeedDisableHighlightProductForSector(bool /*value*/) override {}
    };
    LoadedTutorial tutorial;
    Binder().Bind<IGeneralTutorial>().ToValue(tutorial);
    RecordingUnlocks unlocks;
    Binder().Bind<IBuildingsUnlockService>().ToValue(unlocks);
    // The city map load has tests of its own: here the start city is loaded as soon as it is asked for.
    context.GetCommandBinder().Unbind<SignalLoadCityMapSequence>();
    context.GetCommandBinder().BindSignal<SignalLoadCityMapSequence>();
    int cityLoads = 0;
    const signals::ScopedConnection city = Binder().GetInstance<SignalLoadCityMapSequence>()->AddListener(
        [this, &cityLoads](const std::shared_ptr<LoadCityMapCommandData>&) {
            ++cityLoads;
            Binder().GetInstance<SignalOnCityMapLoaded>()->Dispatch(Id<IPlayerProfile>(), nullptr, nullptr);
        });
    auto command = std::make_shared<LoadGameBalanceCommand>();
    Binder().InjectInto(*command);
    command->Execute();
    EXPECT_TRUE(command->IsRetained());
    ASSERT_NE(communicator.exchange, nullptr);
    communicator.exchange({});
    communicator.requests.clear();
    // Answered one by one: the unlock request waits for the last data set.
    while (communicator.pending.size() > 1) {
        communicator.AnswerFirst();
        EXPECT_TRUE(communicator.requests.empty()) << communicator.requests.front();
    }
    communicator.AnswerFirst();
    EXPECT_EQ(
        communicator.requests,
        (std::vector<std::string>{
            "/v1/game/quest/daily", "/v1/quest/player-chain-rewards/daily", "/v1/game/quest/weekly",
            "/v1/quest/player-chain-rewards/weekly", "/v1/game/quest/level", "/v1/user/timers",
            "/v1/game/timers", "/v1/game/building-instances-unlock", "/v1/game/building/reward",
            "/v1/quest/player-building-available", "/v1/purchase/offer/workers", "/v1/game/workers",
            "/v1/quest/player-quest", "/v1/quest/player-achieve", "/v1/user/cloud", "/v1/user/orders"}));
    EXPECT_TRUE(command->IsRetained());
    EXPECT_FALSE(command->IsFinished());
    communicator.AnswerAll();
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(cityLoads, 1);
    EXPECT_EQ(unlocks.inits, std::vector<std::size_t>{0});
    EXPECT_TRUE(Logged("Start-up skips LoadPanelPrefabsCommand"));
    EXPECT_FALSE(Logged("Start-up skips CommandLoadClouds"));
    EXPECT_FALSE(Logged("Start-up skips CommandLoadPlayerOrders"));
}

// The maintenance model is one instance for the context; an answer with id 0 and no reward is no
// notice, any other is kept as it came.
TEST_F(BalanceLoadingTest, TheMaintenanceModelKeepsANoticeOnlyWhenThereIsOne) {
    const auto model = Binder().GetInstance<IMaintenanceModel>();
    ASSERT_EQ(model, Binder().GetInstance<IMaintenanceModel>());
    struct Case {
        int id;
        std::size_t rewards;
        bool notice;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{7, 0, true}}) {
        SCOPED_TRACE(c.id);
        communicator.maintenance = MaintenanceData{};
        communicator.maintenance.Id = c.id;
        communicator.maintenance.Title = "Welcome back";
        communicator.maintenance.Reward.resize(c.rewards);
        int calls = 0;
        model->LoadData(communicator, LocalData(), [&](IGameBalanceData& loaded) {
            EXPECT_EQ(&loaded, model.get());
            ++calls;
        });
        EXPECT_EQ(calls, 0);
        communicator.AnswerAll();
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(model->MaintenanceData().has_value(), c.notice);
        if (c.notice) {
            EXPECT_EQ(model->MaintenanceData()->Id, c.id);
            EXPECT_EQ(model->MaintenanceData()->Title, "Welcome back");
        }
    }
}

}  // namespace balance_loading_tests
}  // namespace fd::test

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "city/map/TimerService.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/CityLoad.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace timers_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1700000000;
// The sample configurations: 1 a building's reward timer of the building type 1 at level 1
// (30 s), 2 a merge timer of the type 2 at level 1 (60 s) that holds a worker.
constexpr int kRewardTimer = 1;
constexpr int kWorkerTimer = 2;
// No configuration of the sample has this id.
constexpr int kUnknownTimer = 999;

// The whole start against the local server at kServerTime, the game clock on the frames.
struct ClockedGame {
    ClockedGame() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(options);
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
    }

    std::unique_ptr<WholeGame> game;
    std::unique_ptr<fd::testing::FrameClock> clock;
};

std::string ParameterOf(const localserver::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.parameters) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// The requests sent to `path`, in order.
std::vector<localserver::RecordedRequest> RequestsTo(const WholeGame& game, const std::string& path) {
    std::vector<localserver::RecordedRequest> found;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == path) {
            found.push_back(request);
        }
    }
    return found;
}

// Counts the runs of a timer's finish and end handlers.
struct HandlerRuns {
    int finished = 0;
    int ended = 0;

    void AttachTo(ITimer& timer) {
        timer.OnFinishedAction().AddListener([this] { ++finished; }).Forget();
        timer.OnCancelTimerAction().AddListener([this] { ++ended; }).Forget();
    }
};

// The start loads the configurations and the running timers with the balance: a running timer
// that ran out while the game loaded completes once more after the post-loading actions, running
// only the handlers attached since; of two entries of one kind and map id the first counts; a
// running worker-bound timer holds a worker from then on; one whose configuration the server does
// not list is dropped.
TEST(TimersGameTest, ARunningTimerThatRanOutDuringLoadingCompletesOnceMoreAfterThePostLoadingActions) {
    ClockedGame clocked;
    WholeGame& game = *clocked.game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    game.Server().AddActiveTimer(kRewardTimer, 1234, kServerTime - 100);
    game.Server().AddActiveTimer(kRewardTimer, 1234, kServerTime + 500);
    game.Server().AddActiveTimer(kWorkerTimer, 55, kServerTime + 600);
    // A running timer whose configuration the server's list does not hold.
    game.Server().AddActiveTimer(kUnknownTimer, 77, kServerTime + 600);

    HandlerRuns early;
    HandlerRuns late;
    bool attachedEarly = false;
    bool attachedLate = false;
    const auto attach = [&] {
        if (game.Context() == nullptr) {
            return;
        }
        ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
        std::shared_ptr<ITimer> timer =
            binder.Get<ITimerService>().GetActiveTimer(TimerType::BuildingRewardTimer, 1234);
        if (timer == nullptr) {
            return;
        }
        if (!attachedEarly) {
            attachedEarly = true;
            early.AttachTo(*timer);
        }
        if (!attachedLate && timer->IsFinished() &&
            binder.Get<IGameLoadingModel>().LoadingState().Value() != GameLoadingState::GameReady) {
            attachedLate = true;
            late.AttachTo(*timer);
        }
    };
    // The building instance tables load beside the timers: held, they keep the game loading for
    // two seconds of the clock, in which the restored timer runs out.
    game.Server().HoldNext("/v1/game/building-instances-unlock");
    ASSERT_TRUE(game.StartUntil([&] {
        attach();
        return game.Server().HeldCount() == 1;
    })) << game.LogText();
    for (int frame = 0; frame < 120; ++frame) {
        game.RunFrames(1);
        attach();
    }
    game.Server().ReleaseHeld();
    ASSERT_TRUE(game.RunUntil([&] {
        attach();
        return game.Logged(WholeGame::kGameReadyLine);
    })) << game.LogText();

    EXPECT_TRUE(game.Received("/v1/user/timers"));
    EXPECT_TRUE(game.Received("/v1/game/timers"));
    EXPECT_FALSE(game.Logged("Start-up skips StartTimersServiceCommand")) << game.LogText();
    ASSERT_TRUE(attachedEarly);
    ASSERT_TRUE(attachedLate) << "the restored timer did not run out before the game was ready";
    EXPECT_EQ(early.finished, 1) << "a handler that ran at the expiry runs again";
    EXPECT_EQ(early.ended, 1);
    EXPECT_EQ(late.finished, 1) << "a handler attached after the expiry is not completed after loading";
    EXPECT_EQ(late.ended, 1);
    EXPECT_EQ(game.LogCount("ActualTimersRemoved Add 1234"), 1u) << game.LogText();

    ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
    ITimerService& timers = binder.Get<ITimerService>();
    EXPECT_TRUE(timers.IsActiveTimerRemoved(TimerType::BuildingRewardTimer, 1234));
    ASSERT_NE(timers.GetActiveStartData(kRewardTimer), nullptr);
    EXPECT_EQ(timers.GetActiveStartData(kRewardTimer)->TerminationTime, kServerTime - 100);
    // The running worker-bound timer holds one of the player's workers.
    ASSERT_NE(timers.GetActiveTimer(TimerType::MergeTimer, 55), nullptr);
    IPlayerResources& resources = binder.Get<IPlayerResources>();
    EXPECT_EQ(resources.AvailableWorkers(), resources.MaxWorkers() - 1);
    timers.RemoveTimer(TimerType::MergeTimer, 55, false);
    EXPECT_EQ(resources.AvailableWorkers(), resources.MaxWorkers());

    // The one without configuration is logged and dropped; the others stand.
    EXPECT_EQ(game.LogCount("names no timer configuration (999): it is dropped"), 1u) << game.LogText();
    EXPECT_EQ(timers.GetActiveTimer(TimerType::Non, 77), nullptr);

    timers.RemoveTimerData(TimerType::BuildingRewardTimer, 1234);
    EXPECT_FALSE(timers.IsActiveTimerRemoved(TimerType::BuildingRewardTimer, 1234));
    EXPECT_EQ(timers.GetActiveTimer(TimerType::BuildingRewardTimer, 1234), nullptr);
}

// The timer service of a started game against the local server's sample configurations.
class TimerServiceGameTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUntil([this] { return game.Logged(WholeGame::kGameReadyLine); }))
            << game.LogText();
        ioc::InjectionBinder& binder = game.Context()->GetInjectionBinder();
        timers = &binder.Get<ITimerService>();
        resources = &binder.Get<IPlayerResources>();
        ASSERT_NE(timers->GeTimersDataById(kWorkerTimer), nullptr);
        ASSERT_EQ(resources->AvailableWorkers(), resources->MaxWorkers());
        ASSERT_GT(resources->MaxWorkers(), 0);
    }

    // Runs the game clock on by `seconds` server seconds. The server's clock goes on with the
    // game's: a time sync answered in between would otherwise set the game's clock back.
    void RunSeconds(int seconds) { game.RunServerSeconds(kServerTime, seconds); }

    ClockedGame clocked;
    WholeGame& game = *clocked.game;
    ITimerService* timers = nullptr;
    IPlayerResources* resources = nullptr;
};

// A worker-bound timer takes one worker and gives exactly one back however it ends; a second
// GetTimer for the same kind and map id is the same timer and takes no second worker; with the
// workers at their maximum nothing is given back.
TEST_F(TimerServiceGameTest, AWorkerBoundTimerGivesBackOneWorkerHoweverItEnds) {
    struct Case {
        const char* name;
        std::function<void(TimerServiceGameTest&, int mapId)> end;
    };
    const std::vector<Case> cases = {
        {"runs out", [](TimerServiceGameTest& test, int) { test.RunSeconds(62); }},
        {"skip",
         [](TimerServiceGameTest& test, int mapId) { test.timers->SkipTimer(TimerType::MergeTimer, mapId); }},
        {"confirm", [](TimerServiceGameTest& test,
                       int mapId) { test.timers->ConfirmTimer(TimerType::MergeTimer, mapId); }},
        {"removal with completion",
         [](TimerServiceGameTest& test, int mapId) {
             test.timers->RemoveTimer(TimerType::MergeTimer, mapId, true);
         }},
        {"removal without completion",
         [](TimerServiceGameTest& test, int mapId) {
             test.timers->RemoveTimer(TimerType::MergeTimer, mapId, false);
         }},
    };
    int mapId = 500;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ++mapId;
        const int max = resources->MaxWorkers();
        std::shared_ptr<ITimer> timer = timers->GetTimer(TimerType::MergeTimer, 2, mapId, 1);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timers->GetTimer(TimerType::MergeTimer, 2, mapId, 1), timer);
        EXPECT_EQ(resources->AvailableWorkers(), max - 1);
        HandlerRuns runs;
        runs.AttachTo(*timer);
        row.end(*this, mapId);
        EXPECT_EQ(resources->AvailableWorkers(), max);
        EXPECT_LE(runs.finished, 1);
        EXPECT_EQ(runs.ended, 1);
        // Whatever comes after gives back nothing more.
        timers->RemoveTimer(TimerType::MergeTimer, mapId, true);
        EXPECT_EQ(resources->AvailableWorkers(), max);
        EXPECT_EQ(runs.ended, 1);
    }

    std::shared_ptr<ITimer> timer = timers->GetTimer(TimerType::MergeTimer, 2, 600, 1);
    ASSERT_NE(timer, nullptr);
    resources->AddAvailableWorkers(1);
    timers->RemoveTimer(TimerType::MergeTimer, 600, false);
    EXPECT_EQ(resources->AvailableWorkers(), resources->MaxWorkers())
        << "a worker past the maximum came back";
}

// The service tells every listener of each timer it starts, once, with its configuration and map
// id, and of each removal by map id.
TEST_F(TimerServiceGameTest, ListenersHearEachStartOnceAndEachRemoval) {
    std::vector<std::pair<int, int>> started;
    std::vector<int> removed;
    std::vector<int> alsoRemoved;
    const signals::ScopedConnection onStart = timers->NewTimerStarted()->AddListener(
        [&started](const TimersData& data, const std::shared_ptr<ITimer>& timer, int mapId) {
            EXPECT_NE(timer, nullptr);
            started.emplace_back(data.Id, mapId);
        });
    const signals::ScopedConnection onRemoval =
        timers->TimerRemoved()->AddListener([&removed](int mapId) { removed.push_back(mapId); });
    const signals::ScopedConnection onRemovalToo =
        timers->TimerRemoved()->AddListener([&alsoRemoved](int mapId) { alsoRemoved.push_back(mapId); });

    ASSERT_NE(timers->GetTimer(TimerType::MergeTimer, 2, 700, 1), nullptr);
    ASSERT_NE(timers->GetTimer(TimerType::MergeTimer, 2, 700, 1), nullptr);
    EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{kWorkerTimer, 700}})) << "the second is the same";
    timers->RemoveTimer(TimerType::MergeTimer, 700, false);
    timers->RemoveTimer(TimerType::MergeTimer, 700, false);
    EXPECT_EQ(removed, std::vector<int>{700}) << "once: the second finds none";
    EXPECT_EQ(alsoRemoved, removed);
}

// Starts, skips and finishes go to the server under the timer's configuration and map id; a skip
// marks the timer ended, not completed, and leaves it registered; a free
// skip is free once per call of SetFreeTimerForMapId; a kind without configuration makes no timer
// and sends nothing.
TEST_F(TimerServiceGameTest, TheServerHearsOfStartsSkipsAndFinishes) {
    game.Server().ClearRequests();
    std::shared_ptr<ITimer> timer = timers->StartTimerOnServer(TimerType::BuildingRewardTimer,
                                                               TargetData::NewBuildingData(1, 1, 7, 3, 4));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timers->StartTimerOnServer(TimerType::BuildingRewardTimer,
                                         TargetData::NewBuildingData(1, 1, 7, 3, 4)),
              timer);
    EXPECT_EQ(timers->GetTimer(TimerType::OrderTimer, 8, 9, 1), nullptr);
    EXPECT_TRUE(game.Logged("Can not find Timer Data for 9 type=8 mapId=9 level=1")) << game.LogText();
    EXPECT_EQ(timers->StartTimerOnServer(TimerType::ShipTimer, TargetData::NewLockedAreaData(3)), nullptr);

    HandlerRuns runs;
    runs.AttachTo(*timer);
    timers->SetFreeTimerForMapId(7);
    timers->SetFreeTimerForMapId(7);
    timers->SkipTimer(TimerType::BuildingRewardTimer, 7);
    EXPECT_EQ(runs.finished, 0);
    EXPECT_EQ(runs.ended, 1);
    EXPECT_EQ(timers->GetActiveTimer(TimerType::BuildingRewardTimer, 7), timer);
    timers->RemoveTimer(TimerType::BuildingRewardTimer, 7, false);
    EXPECT_TRUE(timers->IsFreeTimer(7)) << "two free skips need two removals";
    timers->SkipTimer(TimerType::BuildingRewardTimer, 12345);

    ASSERT_TRUE(game.RunUntil([this] { return game.RequestCount("/v1/user/timers/skip/0") == 1; }));
    const std::vector<localserver::RecordedRequest> starts = RequestsTo(game, "/v1/user/timers/start/1");
    ASSERT_EQ(starts.size(), 1u);
    const std::string target = ParameterOf(starts[0], "action_data");
    EXPECT_NE(target.find("\"building_action_data\""), std::string::npos) << target;
    EXPECT_NE(target.find("\"merge_action_data\": null"), std::string::npos) << target;
    const std::vector<localserver::RecordedRequest> skips = RequestsTo(game, "/v1/user/timers/skip/1");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(ParameterOf(skips[0], "map_object_id"), "7");
    EXPECT_EQ(ParameterOf(skips[0], "for_free"), "1");
    EXPECT_EQ(ParameterOf(RequestsTo(game, "/v1/user/timers/skip/0")[0], "for_free"), "0");
    EXPECT_EQ(game.RequestCount("/v1/user/timers/start/2"), 0u);
    EXPECT_EQ(game.Server().StoredTimers(), "[]") << "the skip ended another timer than the one started";
}

// A timer of a building under its temporary id is started and skipped before the server has
// placed the building: both requests wait for the commit and go out, in order, with the server's
// id, and the timer moves to that id.
TEST(TimersGameTest, RequestsUnderATemporaryIdGoOutWithTheServerIdAfterTheCommit) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
    ITimerService& timers = game.Context()->GetInjectionBinder().Get<ITimerService>();
    bool loaded = false;
    timers.GetTimersData([&loaded] { loaded = true; });
    ASSERT_TRUE(game.RunUntil([&] { return loaded && timers.GeTimersDataById(kRewardTimer) != nullptr; }));

    const auto house = game.Get<IMapObjectsData>()->GetByBuildingIdAndLevel(1, 1)->Clone();
    const auto town = maps.at(BusinessSectorsTypes::Town);
    house->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    house->MapPosition(Vector2F(2.0f, 3.0f));
    town->MountObject(house, {2, 3});
    const int temporary = house->MapID().Value();
    ASSERT_LT(temporary, 0);
    const std::shared_ptr<ITimer> timer = timers.StartTimerOnServer(
        TimerType::BuildingRewardTimer, TargetData::NewBuildingData(1, 1, temporary, 2, 3));
    ASSERT_NE(timer, nullptr);
    timers.SkipTimer(TimerType::BuildingRewardTimer, temporary);
    EXPECT_EQ(game.RequestCount("/v1/user/timers/start/1"), 0u);

    ASSERT_TRUE(game.RunUntil([&] { return house->MapID().Value() >= 1; })) << game.LogText();
    const int committed = house->MapID().Value();
    ASSERT_TRUE(game.RunUntil([&] { return game.RequestCount("/v1/user/timers/skip/1") == 1; }))
        << game.LogText();
    const std::vector<localserver::RecordedRequest> starts = RequestsTo(game, "/v1/user/timers/start/1");
    ASSERT_EQ(starts.size(), 1u);
    const nlohmann::json target = nlohmann::json::parse(ParameterOf(starts[0], "action_data"));
    EXPECT_EQ(target["building_action_data"]["building_id"], committed);
    EXPECT_EQ(ParameterOf(RequestsTo(game, "/v1/user/timers/skip/1")[0], "map_object_id"),
              std::to_string(committed));
    EXPECT_EQ(timers.GetActiveTimer(TimerType::BuildingRewardTimer, committed), timer);
    EXPECT_EQ(timers.GetActiveTimer(TimerType::BuildingRewardTimer, temporary), nullptr);
    EXPECT_EQ(game.Server().StoredTimers(), "[]") << "the skip did not end the timer the start began";
}

}  // namespace timers_game_tests
}  // namespace fd::test

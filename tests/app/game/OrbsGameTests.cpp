#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/TimerService.h"
#include "city/mapobjects/Product.h"
#include "citylife/discovery/DiscoveryData.h"
#include "citylife/discovery/DiscoveryService.h"
#include "citylife/orbs/OrbBatchPlayer.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbService.h"
#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbSpawnerView.h"
#include "citylife/orbs/OrbView.h"
#include "citylife/orbs/OrbsPlaylistPlayer.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "core/clock/IClockEnvironment.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/FrameClock.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace orbs_game_tests {

using fd::testing::WholeGame;

constexpr std::int64_t kServerTime = 1'800'000'000;
constexpr const char* kBatches = "/v1/user/orb/batches";
constexpr const char* kLists = "/v1/user/orb/lists";
constexpr const char* kConditions = "/v1/user/orb/conditions";
// The orb timers of the sample data, one per batch.
constexpr int kTimerOf[] = {0, 111, 112, 113};

// The whole game against the local server with its sample orbs: three batches of two lists each,
// 120 s each on the orb timers, one start condition met at the start.
class OrbsGameTest : public ::testing::Test {
protected:
    void Start(const std::function<void(WholeGame::Options&)>& edit = {}) {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Orbs | LoggingChannel::Analytics;
        if (edit) {
            edit(options);
        }
        // The game's clock runs with its frames from the server's start time.
        options.rebind = [this, own = std::move(options.rebind)](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(clock);
            if (own) {
                own(context);
            }
        };
        game = std::make_unique<WholeGame>(std::move(options));
        clock = std::make_shared<fd::testing::FrameClock>(game->Engine(), static_cast<double>(kServerTime));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        game->Server().SetServerTime(kServerTime);
        if (beforeStart) {
            beforeStart();
        }
        ASSERT_TRUE(game->StartUntilReady());
        game->RunFrames(30);
    }
    std::size_t Sent(const std::string& method, const std::string& path) const {
        return game->RequestsTo(method, path).size();
    }
    // Runs whole seconds of the game and the server's clock together.
    void RunSeconds(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            game->Server().SetServerTime(kServerTime +
                                         static_cast<std::int64_t>(game->Engine().Time().unscaledTime) + 1);
            game->Tick(0.5f);
            game->Tick(0.5f);
        }
    }
    OrbsPlaylistPlayer* Playlist() const { return game->Get<OrbService>()->Playlist(); }
    int PlayingBatch() const {
        OrbsPlaylistPlayer* playlist = Playlist();
        OrbBatchPlayer* current = playlist != nullptr ? playlist->CurrentPlayer() : nullptr;
        return current != nullptr ? current->BatchId() : 0;
    }

    // The game without the server's batches: the test makes its own spawn requests.
    void StartWithoutServerOrbs() {
        Start([](WholeGame::Options& options) {
            options.rebind = [](FarrowdaleGameContext& context) {
                context.GetInjectionBinder().GetInstance<IBuildSettings>()->DisableOrbs(true);
                // The player accepted data collection: the orb events reach the analytics back ends.
                context.BuildSettings->EnableLiveAnalytics(true);
            };
        });
    }
    std::string Posts() const {
        std::string text;
        for (const localserver::RecordedRequest& request : game->Requests()) {
            if (request.method == "POST" && request.path.starts_with("/v1/user/timers/")) {
                text += request.path + "\n";
            }
        }
        return text;
    }

    std::function<void()> beforeStart;
    std::shared_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
};

TEST_F(OrbsGameTest, WithOrbsDisabledNoOrbRequestGoesOut) {
    ASSERT_NO_FATAL_FAILURE(Start([](WholeGame::Options& options) {
        options.rebind = [](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().GetInstance<IBuildSettings>()->DisableOrbs(true);
        };
    }));
    game->RunFrames(120);
    for (const char* path : {kBatches, kLists, kConditions}) {
        EXPECT_EQ(Sent("GET", path), 0u) << path;
    }
    EXPECT_EQ(Playlist(), nullptr);
}

// The three loads go out once, in order, and only once the timers running at loading are
// confirmed.
TEST_F(OrbsGameTest, TheOrbLoadsFollowTheConfirmedOldTimersInOrder) {
    std::size_t requestsAtConfirmation = 99;
    signals::ScopedConnection heard;
    ASSERT_NO_FATAL_FAILURE(Start([&](WholeGame::Options& options) {
        options.rebind = [&](FarrowdaleGameContext& context) {
            heard =
                context.GetInjectionBinder().GetInstance<TimerService>()->OnConfirmedOldTimers().AddListener(
                    [&] {
                        requestsAtConfirmation = game->RequestCount(kBatches) + game->RequestCount(kLists);
                    });
        };
    }));
    ASSERT_TRUE(game->WaitForRequests("GET", kConditions, 1)) << game->LogText();
    EXPECT_EQ(requestsAtConfirmation, 0u) << "an orb load went out before the old timers were confirmed";
    std::vector<std::string> order;
    for (const localserver::RecordedRequest& request : game->Requests()) {
        if (request.path.starts_with("/v1/user/orb/")) {
            order.push_back(request.path);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{kBatches, kLists, kConditions}));
    EXPECT_TRUE(game->Logged("[Network] Request Received: GET /v1/quest/player-building-available"))
        << "the discoveries load with the balance";
}

// A service of its own, made by the game's bindings, gets the three answers in every order: only
// the last one starts the playlist, the same way each time.
TEST_F(OrbsGameTest, EveryArrivalOrderOfTheAnswersStartsAlike) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::array<int, 3> order{0, 1, 2};
    int orders = 0;
    do {
        SCOPED_TRACE("order " + std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]));
        OrbService service;
        game->Context()->GetInjectionBinder().InjectInto(service);
        OrbBatchesAnswer batches;
        batches.Batches.push_back(std::make_shared<OrbsBatch>());
        batches.Batches[0]->Id = 1;
        batches.Batches[0]->Lists = {11};
        OrbListsAnswer lists;
        lists.Lists.push_back(std::make_shared<OrbsList>());
        lists.Lists[0]->Id = 11;
        lists.Lists[0]->ArtId = "orb_blue";
        OrbReward reward;
        reward.Id = 1;
        reward.Reward.push_back(WorthData(WorthType::Soft, 0, 10));
        lists.Lists[0]->SubLists.push_back({1, 0, 99, {reward}});
        for (std::size_t step = 0; step < order.size(); ++step) {
            EXPECT_EQ(service.Playlist(), nullptr) << "started before answer " << step + 1;
            switch (order[step]) {
                case 0: service.OnBatches(batches); break;
                case 1: service.OnLists(lists); break;
                default: service.OnConditions({}); break;
            }
        }
        ASSERT_NE(service.Playlist(), nullptr);
        EXPECT_TRUE(service.Playlist()->IsPlaying);
        ASSERT_NE(service.Playlist()->CurrentPlayer(), nullptr);
        EXPECT_EQ(service.Playlist()->CurrentPlayer()->BatchId(), 1);
        EXPECT_EQ(service.Lists()->front()->SubLists[0].Rewards[0].ParentOrbsList,
                  service.Lists()->front().get());
        service.Playlist()->End();
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 6);
}

// Three open conditions: a trigger heard twice counts once, one of another source not at all, and
// the third distinct one starts the playlist.
TEST_F(OrbsGameTest, ThreeStartConditionsOpenThePlaylistOnTheThirdDistinctOne) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OrbService service;
    ioc::InjectionBinder& binder = game->Context()->GetInjectionBinder();
    binder.InjectInto(service);
    OrbBatchesAnswer batches;
    batches.Batches.push_back(std::make_shared<OrbsBatch>());
    batches.Batches[0]->Id = 3;
    service.OnBatches(batches);
    service.OnLists({});
    std::vector<ConditionData> conditions;
    for (int id = 1; id <= 3; ++id) {
        // The discovery of a building type the game does not have: none is met by itself.
        conditions.emplace_back(900 + id, static_cast<ConditionTypes>(92), ConditionSource::Orbs,
                                std::vector<SerializebleKeyValuePair>{{"value_1", "999"}, {"value_2", "9"}});
    }
    service.OnConditions(conditions);
    auto* triggers = binder.GetInstance<ITriggersService>()->GetConditionsList(ConditionSource::Orbs);
    ASSERT_NE(triggers, nullptr);
    std::vector<std::shared_ptr<IConditionTrigger>> mine;
    for (const auto& trigger : *triggers) {
        if (trigger->ConditionData().ConditionId > 900 && trigger->ConditionData().ConditionId < 910) {
            mine.push_back(trigger);
        }
    }
    ASSERT_EQ(mine.size(), 3u);
    const auto signal = binder.GetInstance<ConditionTriggeredSignal>();
    signal->Dispatch(mine[0]);
    signal->Dispatch(mine[0]);
    EXPECT_EQ(service.OpenConditions()->size(), 2u) << "a repeated trigger counts once";
    signal->Dispatch(mine[1]);
    EXPECT_EQ(service.Playlist(), nullptr);
    signal->Dispatch(mine[2]);
    EXPECT_NE(service.Playlist(), nullptr) << "the third distinct condition starts it";
}

TEST_F(OrbsGameTest, ABatchNamingAListTheListsLackGoesOnWithoutIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OrbService service;
    game->Context()->GetInjectionBinder().InjectInto(service);
    OrbBatchesAnswer batches;
    batches.Batches.push_back(std::make_shared<OrbsBatch>());
    batches.Batches[0]->Id = 5;
    batches.Batches[0]->Lists = {77};
    service.OnBatches(batches);
    service.OnLists({});
    game->ClearLog();
    service.OnConditions({});
    EXPECT_TRUE(game->Logged("WRONG CONFIG! No orb list 77 in batch 5")) << game->LogText();
    EXPECT_TRUE(service.Batches()->front()->Lists.empty());
    ASSERT_NE(service.Playlist(), nullptr);
    EXPECT_FALSE(service.Playlist()->IsPlaying) << "an empty playlist plays nothing";
    EXPECT_TRUE(game->Logged("Play: Null player"));
}

// Batches 1, 2 and 3 play one after another on their 120 s timers, each confirmed to the server
// and the next one started there, and after the last the first again.
TEST_F(OrbsGameTest, ThePlaylistPlaysEachBatchOnItsTimerAndWrapsAround) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(game->RunUntil([&] { return PlayingBatch() == 1; })) << game->LogText();
    EXPECT_EQ(Sent("POST", "/v1/user/timers/start/111"), 1u);
    std::vector<int> played{1};
    for (int round = 0; round < 3; ++round) {
        RunSeconds(122);
        played.push_back(PlayingBatch());
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 1}));
    for (int batch = 1; batch <= 3; ++batch) {
        EXPECT_EQ(Sent("POST", "/v1/user/timers/finish/" + std::to_string(kTimerOf[batch])), 1u)
            << batch << Posts();
    }
    EXPECT_EQ(Sent("POST", "/v1/user/timers/start/111"), 2u) << "the first batch starts again";
}

// A timer of an earlier run decides where the first start goes on.
TEST_F(OrbsGameTest, AnEarlierRunsOrbTimersDecideWhereThePlaylistGoesOn) {
    struct Timer {
        int batch;
        std::int64_t endsIn;  // seconds after the server's start time; 0 or less: run out
    };
    const struct {
        const char* name;
        std::vector<Timer> timers;
        int resumed;    // the batch playing at first
        bool withOrbs;  // whether the first batch brought orbs
        int next;       // the batch after it
        int confirmed;  // the batch whose run-out timer is confirmed at the start; 0: none
    } rows[] = {
        {"the second running", {{2, 60}}, 2, false, 3, 0},
        {"the second run out while the game was closed", {{2, -10}}, 3, true, 1, 2},
        // An unfinished timer wins over a finished one.
        {"the first run out, the third running", {{1, -10}, {3, 60}}, 3, false, 1, 0},
        {"none", {}, 1, true, 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        beforeStart = [&] {
            for (const Timer& timer : row.timers) {
                game->Server().AddActiveTimer(kTimerOf[timer.batch], timer.batch, kServerTime + timer.endsIn);
            }
        };
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(game->RunUntil([&] { return PlayingBatch() != 0; })) << game->LogText();
        EXPECT_EQ(PlayingBatch(), row.resumed) << game->LogText();
        EXPECT_EQ(game->Logged("Started Playing Batch #" + std::to_string(row.resumed)), row.withOrbs);
        if (row.confirmed != 0) {
            EXPECT_EQ(Sent("POST", "/v1/user/timers/finish/" + std::to_string(kTimerOf[row.confirmed])), 1u)
                << "the run-out timer is confirmed\n"
                << Posts();
        }
        RunSeconds(row.withOrbs ? 122 : 62);
        EXPECT_EQ(PlayingBatch(), row.next) << game->LogText();
        EXPECT_TRUE(game->Logged("Started Playing Batch #" + std::to_string(row.next))) << "with orbs";
        game.reset();
    }
}

// The spawner releases the orbs of one request one after another: the first at once, the others
// 1 to 2 s apart; an orb of id 0 or below comes at once; each orb's start reports "orbSpawn".
TEST_F(OrbsGameTest, TheSpawnerReleasesTheOrbsOneAfterAnother) {
    ASSERT_NO_FATAL_FAILURE(StartWithoutServerOrbs());
    auto* spawner = game->Find<OrbSpawnerView>();
    ASSERT_NE(spawner, nullptr) << "the spawner is made with the resources";
    spawner->Init();
    const auto signal = game->Get<StartSpawnOrbSignal>();
    std::vector<double> entered;
    const auto request = [&](int id) {
        auto orb = std::make_shared<OrbData>();
        orb->OrbID = id;
        orb->LocalID = 5000 + id;
        orb->ArtID = "orb_blue";
        orb->Speed = 4.0f;
        signal->Dispatch(orb, true, [&](OrbView*) { entered.push_back(game->Engine().Time().time); });
    };
    const double start = game->Engine().Time().time;
    for (int id = 1; id <= 3; ++id) {
        request(id);
    }
    ASSERT_EQ(entered.size(), 1u) << "the first enters at once";
    request(-1);
    EXPECT_EQ(entered.size(), 2u) << "an orb of id -1 comes at once, whatever waits";
    ASSERT_TRUE(game->RunUntil([&] { return entered.size() == 4; }, 600)) << game->LogText();
    EXPECT_NEAR(entered[0] - start, 0.0, 0.05);
    EXPECT_GE(entered[2] - start, 0.95);
    EXPECT_LE(entered[2] - start, 2.05);
    EXPECT_GE(entered[3] - entered[2], 0.95);
    EXPECT_LE(entered[3] - entered[2], 2.05);
    EXPECT_EQ(game->FirebaseEvents("orbSpawn").size(), 4u);
    EXPECT_TRUE(game->FirebaseEvents("orbLost").empty());
    // Across the Town (60 units at 4 a second) the first orbs end their paths and fly on.
    ASSERT_TRUE(game->RunUntil([&] { return !game->FirebaseEvents("orbLost").empty(); }, 1500));
    EXPECT_GT(game->FirebaseEvents("orbSpawn").size(), 4u) << "an orb of its own jumps back to a spawn point";
}

// A caught orb (its claim still with the server) that ends its path holds every queued orb back
// for 4 or 5 seconds.
TEST_F(OrbsGameTest, ACaughtOrbEndingItsPathHoldsTheQueue) {
    ASSERT_NO_FATAL_FAILURE(StartWithoutServerOrbs());
    auto* spawner = game->Find<OrbSpawnerView>();
    ASSERT_NE(spawner, nullptr);
    spawner->Init();
    const auto signal = game->Get<StartSpawnOrbSignal>();
    std::vector<double> entered;
    OrbView* caught = nullptr;
    auto first = std::make_shared<OrbData>();
    first->OrbID = 1;
    first->LocalID = 6001;
    first->ArtID = "orb_gold";
    first->Speed = 4.0f;
    first->Points = Points{{{0, 0, 0}}, {{4, 0, 0}}};  // a path of 1 s
    signal->Dispatch(first, true, [&](OrbView* view) {
        caught = view;
        view->IsWaitingClaim = true;
        view->ShouldRespawn = [](OrbView&) { return false; };
    });
    ASSERT_NE(caught, nullptr);
    bool reached = false;
    caught->SignalOnReachFinalPosition.AddListener([&](OrbView*) { reached = true; }).Forget();
    ASSERT_TRUE(game->RunUntil([&] { return reached; }, 300));
    EXPECT_TRUE(spawner->IsDelayingBecauseOfARelocation());
    const double heldFrom = game->Engine().Time().time;
    auto second = std::make_shared<OrbData>();
    second->OrbID = 2;
    second->LocalID = 6002;
    second->ArtID = "orb_gold";
    second->Speed = 4.0f;
    signal->Dispatch(second, true, [&](OrbView*) { entered.push_back(game->Engine().Time().time); });
    ASSERT_TRUE(game->RunUntil([&] { return !entered.empty(); }, 600));
    EXPECT_GE(entered[0] - heldFrom, 3.95);
    EXPECT_LE(entered[0] - heldFrom, 5.05);
}

// Re-initialising the spawner ends the pauses it no longer waits for: a queued orb comes at once.
TEST_F(OrbsGameTest, InitialisingTheSpawnerAgainEndsItsPauses) {
    ASSERT_NO_FATAL_FAILURE(StartWithoutServerOrbs());
    auto* spawner = game->Find<OrbSpawnerView>();
    ASSERT_NE(spawner, nullptr);
    spawner->Init();
    const auto signal = game->Get<StartSpawnOrbSignal>();
    OrbView* caught = nullptr;
    auto first = std::make_shared<OrbData>();
    first->OrbID = 1;
    first->LocalID = 7001;
    first->ArtID = "orb_blue";
    first->Speed = 4.0f;
    first->Points = Points{{{0, 0, 0}}, {{4, 0, 0}}};
    signal->Dispatch(first, true, [&](OrbView* view) {
        caught = view;
        view->IsWaitingClaim = true;
    });
    ASSERT_NE(caught, nullptr);
    ASSERT_TRUE(game->RunUntil([&] { return spawner->IsDelayingBecauseOfARelocation(); }, 300));
    spawner->Init();
    EXPECT_FALSE(spawner->IsDelayingBecauseOfARelocation());
    EXPECT_FALSE(spawner->IsDelayingBecauseOfASpawn());
    bool entered = false;
    auto second = std::make_shared<OrbData>();
    second->OrbID = 2;
    second->LocalID = 7002;
    second->ArtID = "orb_blue";
    second->Speed = 4.0f;
    signal->Dispatch(second, true, [&](OrbView*) { entered = true; });
    EXPECT_TRUE(entered) << "nothing holds the queue any more";
}

// Every change of the orbs' visibility goes out as one combined value: build mode hides them, and
// a tutorial's hiding wins over a shop tooltip's showing.
TEST_F(OrbsGameTest, BuildModeAndTutorialsHideTheOrbs) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<bool> sent;
    signals::ScopedConnection heard =
        game->Get<OnSetVisibleOrbSingal>()->AddListener([&sent](bool visible) { sent.push_back(visible); });
    auto manager = game->Get<IGameManager>();
    MapObjectView* house =
        manager->FindMapObjectViewOnMapByType(BusinessSectorsTypes::Town, MapObjectintTypes::DwellingHouse);
    ASSERT_NE(house, nullptr);
    game->Get<IConstructionController>()->ActivateBuildingMode(*house);
    game->RunFrames(5);
    ASSERT_FALSE(sent.empty()) << game->LogText();
    EXPECT_FALSE(sent.back()) << "build mode hides the orbs";
    game->Get<IConstructionController>()->SwitchOffBuildingMode();
    game->RunFrames(5);
    EXPECT_TRUE(sent.back()) << "they show again once it ends";
    const auto service = game->Get<OrbService>();
    sent.clear();
    service->OnStayVisibleOrbs(false);
    service->SetVisibleOrbs(true);
    service->OnStayVisibleOrbs(true);
    EXPECT_EQ(sent, (std::vector<bool>{false, false, true}));
}

// New server data for the playing batch: the orb of the list it drops goes (not the oldest orb of
// the batch) and the list it adds brings one, though as many go as come.
TEST_F(OrbsGameTest, NewDataForThePlayingBatchSwapsTheOrbsOfTheChangedLists) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OrbBatchPlayer* player = nullptr;
    ASSERT_TRUE(game->RunUntil(
        [&] {
            OrbsPlaylistPlayer* playlist = Playlist();
            player = playlist != nullptr ? playlist->CurrentPlayer() : nullptr;
            return player != nullptr && player->SpawnedOrbViews.size() == 2 &&
                   player->SpawnedOrbViews[1].Get() != nullptr;
        },
        600))
        << game->LogText();
    std::vector<int> pushedLists;
    signals::ScopedConnection pushes = game->Get<OrbPushSignal>()->AddListener(
        [&](OrbView* view) { pushedLists.push_back(view->Data()->ListId); });
    ASSERT_EQ(player->Collection.size(), 2u);
    const CollectedOrbData kept = player->Collection[0];  // list 11, the oldest orb
    ASSERT_EQ(kept.ListId(), 11);
    auto added = std::make_shared<OrbsList>();
    added->Id = 13;
    added->ArtId = "orb_gold";
    game->ClearLog();
    player->SetCollection({kept, CollectedOrbData{kept.SourceBatch, added, 13}});
    EXPECT_EQ(pushedLists, std::vector<int>{12}) << game->LogText();
    EXPECT_TRUE(game->Logged("Send Spawn Orb #(id: ")) << game->LogText();
    EXPECT_TRUE(game->Logged("list: 13)")) << game->LogText();
    ASSERT_EQ(player->Collection.size(), 2u);
    EXPECT_EQ(player->Collection[1].ListId(), 13) << "the new entries are kept";
}

// A discovery service of its own over the game's signals: the first unblocked building of a type
// it does not know dispatches the level signal, then the type signal, which makes the orb service
// recompute its playlist; a second building of that type and level changes nothing.
TEST_F(OrbsGameTest, TheFirstUnblockOfANewTypeIsSignalledLevelFirstAndReplansTheOrbs) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(game->RunUntil([&] { return PlayingBatch() != 0; })) << game->LogText();
    DiscoveryService discoveries;
    game->Context()->GetInjectionBinder().InjectInto(discoveries);
    discoveries.ApplyAnswer({});
    EXPECT_FALSE(discoveries.IsInitialized());
    discoveries.Init();
    std::vector<std::string> heard;
    signals::ScopedConnection level =
        game->Get<SignalMapObjectLevelDiscovered>()->AddListener([&](const std::shared_ptr<IMapObject>&) {
            heard.push_back(game->Logged("[OrbsPlaylistPlayer] Discovered") ? "level after replan" : "level");
        });
    signals::ScopedConnection type = game->Get<SignalMapObjectTypeDiscovered>()->AddListener(
        [&](const std::shared_ptr<IMapObject>&) { heard.push_back("type"); });
    auto manager = game->Get<IGameManager>();
    const auto houses = manager->FindAllMapObjectsOnMapByType(MapObjectintTypes::DwellingHouse);
    std::vector<std::shared_ptr<IMapObject>> sameLevel;
    for (const auto& house : houses) {
        if (house->Level() == houses.front()->Level() &&
            house->ObjectTypeID() == houses.front()->ObjectTypeID()) {
            sameLevel.push_back(house);
        }
    }
    ASSERT_GE(sameLevel.size(), 2u) << "the sample Town has two houses alike";
    game->ClearLog();
    const auto blocked = game->Get<SignalOnMapObjectBlockedStateChange>();
    blocked->Dispatch(sameLevel[0], false);
    EXPECT_EQ(heard, (std::vector<std::string>{"level", "type"}));
    EXPECT_TRUE(discoveries.IsDiscovered(sameLevel[0]->ObjectTypeID(), sameLevel[0]->Level()));
    EXPECT_TRUE(game->Logged("[OrbsPlaylistPlayer] Discovered " +
                             std::to_string(sameLevel[0]->ObjectTypeID().Value())))
        << game->LogText();
    EXPECT_TRUE(game->Logged("UpdateCollection: Set Collections...")) << "the playing batch is recomputed";
    heard.clear();
    blocked->Dispatch(sameLevel[1], false);
    blocked->Dispatch(sameLevel[0], true);
    EXPECT_TRUE(heard.empty()) << "nothing new";
    discoveries.Dispose();
}

// A reward item counts as discovered by its kind: a building by its type and level, a product by
// the building that makes it, anything else (and a product the catalogue lacks or no building
// makes) always.
TEST_F(OrbsGameTest, ARewardItemIsDiscoveredByWhatItIs) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::shared_ptr<Product> made;
    std::shared_ptr<Product> unmade;
    for (const std::shared_ptr<Product>& product : game->Get<IProductsData>()->Products()) {
        if (product->BuildingData && made == nullptr) {
            made = product;
        } else if (!product->BuildingData && unmade == nullptr) {
            unmade = product;
        }
    }
    ASSERT_NE(made, nullptr) << "the sample has a product some building makes";
    DiscoveryService service;
    game->Context()->GetInjectionBinder().InjectInto(service);
    const int maker = made->BuildingData->BuildingId;
    const int makerLevel = made->BuildingData->Level;
    struct Case {
        const char* name;
        WorthData item;
        bool before;
        bool after;  // once the maker's type and level are discovered
    };
    std::vector<Case> cases = {
        {"building", WorthData(WorthType::Building, maker, 1, makerLevel), false, true},
        {"building of another level", WorthData(WorthType::Building, maker, 1, makerLevel + 1), false, false},
        {"product", WorthData(WorthType::Products, made->ProductTypeID.Value(), 1), false, true},
        {"product the catalogue lacks", WorthData(WorthType::Products, 987654, 1), true, true},
        {"coins", WorthData(WorthType::Soft, 0, 10), true, true},
    };
    if (unmade != nullptr) {
        cases.push_back({"product no building makes",
                         WorthData(WorthType::Products, unmade->ProductTypeID.Value(), 1), true, true});
    }
    for (const Case& row : cases) {
        EXPECT_EQ(service.IsDiscovered(row.item), row.before) << row.name;
    }
    DiscoveryAnswer answer;
    answer.Entries.push_back({maker, makerLevel, PlayerBuildingAvailableStatus::DISCOVERED});
    service.ApplyAnswer(answer);
    for (const Case& row : cases) {
        EXPECT_EQ(service.IsDiscovered(row.item), row.after) << row.name << ", once discovered";
    }
}

}  // namespace orbs_game_tests
}  // namespace fd::test

/*
 * Runs the whole game against a local server and follows rocks from a tap through purchase, draw
 * and claim to the next partition or to removal from the map. The base fixture starts the game and
 * offers the shared steps; its variants swap in a stub canvas, or a tutorial and an analytics
 * recorder made by the test. Tests act on the live rock, let frames run so that timers and
 * requests can proceed, then compare the rock's state with the claim requests the server recorded.
 * Those requests accumulate in order through a test, so a draw's report normally comes before the
 * claim that follows it. Server time is set by hand and has to be moved along with the frames.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/rocks/RockBuilding.h"
#include "city/mapobjects/rocks/RockService.h"
#include "citylife/attentions/components/PartitionAttentionComponent.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/player/PlayerRecords.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimer.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "player/RewardSignals.h"
#include "support/FrameClock.h"
#include "support/QueltAnalyticsStub.h"
#include "support/RewardButtonDriver.h"
#include "support/RewardButtonTap.h"
#include "support/WholeGame.h"
#include "support/WorldSpaceCanvasStub.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "ui/hud/worldbuttons/RockWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/AnimationWorkerTweetiComponent.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace rock_game_tests {

using fd::testing::WholeGame;
using Json = nlohmann::json;

// The ids of three objects on the sample map, used to look them up and to tap them. They differ
// from kRockType, which is the key of the partition records and the number that appears in the
// rock's log line.
constexpr int kRock = 190;
constexpr int kTree = 191;
constexpr int kStone = 192;
constexpr int kRockType = 80;
constexpr int kPartitionTimerSeconds = 60;
// The server's time at the start of a test. Later times are set as this value plus a number of
// seconds, so a timer's progress can be read straight from the offset.
constexpr std::int64_t kServerTime = 1'700'000'000;

// The mine claims the server received: their "partition" read.
std::vector<Json> MineClaims(const WholeGame& game) {
    // The list is built anew from the recorded requests on each call and keeps their order. Index
    // 0 is therefore the first report of the test, and a result taken earlier does not grow with
    // later requests.
    std::vector<Json> claims;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path != "/v1/user/building/mine") {
            continue;
        }
        for (const auto& [name, value] : request.parameters) {
            if (name == "partition") {
                Json partition = Json::parse(value, nullptr, false);
                // The status of the request is stored inside the parsed partition, so one value
                // carries both what the game sent and how the server answered.
                partition["status"] = request.status;
                claims.push_back(partition);
            }
        }
    }
    return claims;
}

// Counts the rewards in the given state: the tests expect 0 for a drawn reward still waiting and 1
// for a claimed one. A reward without the field reads as -1 and so counts for neither. The
// partition must hold "reward", since operator[] on a const Json cannot add a missing member.
int CountClaimed(const Json& partition, int state) {
    int count = 0;
    for (const Json& reward : partition["reward"]) {
        count += reward.value("claimed", -1) == state;
    }
    return count;
}

// A general tutorial whose step is switched by the test: active or not, a merge step or another.
class SteppedTutorial final : public IGeneralTutorial {
public:
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override { return nullptr; }
    bool IsGeneralTutorialActive() const override { return active; }
    // Both flags are needed, so clearing active alone ends a merge step while mergeStep stays set.
    // A test can then start another merge step by raising active again.
    bool IsMergeStepActive() const override { return active && mergeStep; }
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override { return nullptr; }
    bool NeedDisableHighlightSector() const override { return false; }
    void NeedDisableHighlightSector(bool /*value*/) override {}
    bool NeedDisableHighlightProductForSector() const override { return false; }
    void NeedDisableHighlightProductForSector(bool /*value*/) override {}

    // The flags are read at the moment of each call, so a test can change the tutorial's state in
    // the middle of a running game without binding anything again.
    bool active = false;
    bool mergeStep = false;
};

// Keeps the spendings and the claimed buildings reported.
class RecordingAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    struct Spending {
        CurencyType currency = CurencyType::Unknown;
        int amount = 0;
        CurrenciesSpendingPlace place = CurrenciesSpendingPlace::UpgradeBuilding;
        std::string target;
    };
    struct ClaimedBuilding {
        int typeId = 0;
        MapObjectintTypes kind = MapObjectintTypes::None;
        int level = 0;
        std::string position;
        BusinessSectorsTypes sector = BusinessSectorsTypes::Town;
    };

    using IQueltAnalytics::OnPlayerCurrenciesDecrease;
    // Overriding one overload hides any others inherited under the same name; the
    // using-declaration above keeps those callable through this class.
    void OnPlayerCurrenciesDecrease(CurencyType currency, int amount, CurrenciesSpendingPlace place,
                                    const std::string& target) override {
        // Spendings are kept whatever their place, in the order they arrive, so a test that cares
        // about one place has to filter the list itself.
        spendings.push_back({currency, amount, place, target});
    }
    void OnClaimBuilding(int typeId, const std::string& /*name*/, MapObjectintTypes kind, int level,
                         const std::string& position, BusinessSectorsTypes sector) override {
        claimed.push_back({typeId, kind, level, position, sector});
    }

    std::vector<Spending> spendings;
    std::vector<ClaimedBuilding> claimed;
};

// The whole start against the local server, its game clock on the frames, with the sample Town's
// rock (two partitions: one drawn by range at once, one by weight after a timer that needs a
// worker), its tree and its stone without partitions.
class RockGameTest : public ::testing::Test {
protected:
    // Builds the game first, then the clock that needs its engine, then sets the server's time,
    // and starts the game last. A failed ASSERT here is fatal, and GoogleTest then skips the test
    // body, so tests can rely on a started game.
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Buildings;
        // The callback dereferences clock, which is made only after the WholeGame object, so it
        // must not run during that object's construction. It captures this and reads the fixture's
        // members when it runs; a double therefore has to be set before the start to be bound.
        options.rebind = [this](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<IClockEnvironment>().ToValue(*clock);
            if (tutorial != nullptr) {
                binder.Bind<IGeneralTutorial>().ToValue(std::static_pointer_cast<IGeneralTutorial>(tutorial));
            }
            if (analytics != nullptr) {
                binder.Bind<IQueltAnalytics>().ToValue(std::static_pointer_cast<IQueltAnalytics>(analytics));
            }
            if (withoutRewardButtons) {
                binder.Bind<IWorldSpaceCanvas>().ToValue(std::static_pointer_cast<IWorldSpaceCanvas>(
                    std::make_shared<fd::testing::WorldSpaceCanvasStub>()));
            }
        };
        game = std::make_unique<WholeGame>(options);
        // The clock is built on the engine that belongs to game, so this line cannot move above
        // the construction of game, and it has to precede the start, where the binding uses it.
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(30);
    }

    // Looks the rock up afresh by its map id. The result is null if the Town is missing, if
    // nothing has that id or if the object there is not a RockBuilding, so callers assert on it
    // before use.
    std::shared_ptr<RockBuilding> Rock(int mapId) const {
        const auto manager = game->Get<IGameManager>();
        ICityMap* town = manager->GetMap(BusinessSectorsTypes::Town);
        return town != nullptr
                   ? std::dynamic_pointer_cast<RockBuilding>(town->GetMapObjectById(Id_IMapObject(mapId)))
                   : nullptr;
    }
    // Compares pointers, not ids: another object that took over the same map id would not count as
    // this one. The Town must exist, as its pointer is not checked here.
    bool OnMap(const std::shared_ptr<IMapObject>& object) const {
        ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        const auto& objects = town->GetMapObjects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }
    int Soft() const { return game->Get<IPlayerResources>()->SoftCurrency(); }
    // Waits for at least this many claims, counted from the start of the test and not from the
    // call. A surplus claim also satisfies it, so tests that must rule one out run more frames and
    // then compare the exact size.
    bool WaitForClaims(std::size_t count) {
        return game->RunUntil([&] { return MineClaims(*game).size() >= count; });
    }
    // The reward button's claim of every reward; runs until the server's ids are committed.
    RewardButtonDriver::Claim Claim(const std::shared_ptr<RockBuilding>& rock,
                                    std::optional<std::size_t> placeLimit = std::nullopt) {
        // Recalculate comes before ClaimRewards on the same driver. The wait then ends when each
        // placed building has a positive map id; with nothing placed, all_of is true at once and
        // no id is awaited. EXPECT is used because ASSERT cannot return from a function that
        // yields a value.
        RewardButtonDriver driver(game->Context()->GetInjectionBinder());
        driver.Recalculate(*rock);
        RewardButtonDriver::Claim claim = driver.ClaimRewards(rock, placeLimit);
        EXPECT_TRUE(game->RunUntil([&] {
            return std::all_of(claim.placed.begin(), claim.placed.end(),
                               [](const auto& placed) { return placed->MapID().Value() > 0; });
        })) << game->LogText();
        return claim;
    }
    // Moves the server's clock and the game's on by `seconds`.
    void PassSeconds(int seconds) {
        // Each step sets the server one second further and then runs 60 frames, so the two clocks
        // advance together rather than in one jump. The count starts from kServerTime on each
        // call: PassSeconds(55) ends with the server at kServerTime + 55, whatever was set before
        // it.
        for (int second = 1; second <= seconds; ++second) {
            game->Server().SetServerTime(kServerTime + second);
            game->RunFrames(60);
        }
    }

    // Bound in place of the game's when a test's fixture makes them.
    std::shared_ptr<SteppedTutorial> tutorial;
    // A canvas without reward buttons, where the driver claims a partition in the button's place.
    bool withoutRewardButtons = false;
    // Null leaves the game's own analytics in place.
    std::shared_ptr<RecordingAnalytics> analytics;
    // Declared before game because members are destroyed in reverse order: the clock bound into
    // the game then outlives it.
    std::unique_ptr<fd::testing::FrameClock> clock;
    std::unique_ptr<WholeGame> game;
};

// The same, with the general tutorial and the analytics facade of the test.
class RockReportsGameTest : public RockGameTest {
protected:
    // The doubles are made in the constructor, which GoogleTest runs before SetUp, so the binding
    // callback already finds them when the game starts.
    RockReportsGameTest() {
        tutorial = std::make_shared<SteppedTutorial>();
        analytics = std::make_shared<RecordingAnalytics>();
    }
};

TEST_F(RockGameTest, TheSampleRocksStandOnTheTownWithTheirTypesPartitions) {
    EXPECT_FALSE(game->Logged("kept aside until rocks are built"));
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    EXPECT_TRUE(rock->HasPartitions());
    EXPECT_FALSE(rock->TreeMode());
    ASSERT_EQ(rock->PartitionCount(), 2);
    EXPECT_EQ(rock->MinePartitionDataList()[0]->ID, 10) << "ordered by index";
    // The index is a position in the ordered list, not a partition's ID: here index 0 belongs to
    // ID 10 and index 1 to ID 11.
    EXPECT_EQ(rock->IndexPartition(), 0);
    EXPECT_FALSE(rock->MergeIsEnabled());
    // The records are the service's own.
    EXPECT_EQ(game->Get<RockService>()->GetData(kRockType)[1], rock->MinePartitionDataList()[1]);

    const auto tree = Rock(kTree);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->TreeMode()) << "from the catalogue's auto_mine";
    const auto stone = Rock(kStone);
    ASSERT_NE(stone, nullptr);
    EXPECT_FALSE(stone->HasPartitions());
    EXPECT_TRUE(stone->MergeIsEnabled());
    stone->OnBuildingTap(kStone);
    EXPECT_FALSE(stone->MineButtonOffer().has_value()) << "a stone without partitions only shows its info";
}

// The same, on a canvas without reward buttons: a tap on a rock whose rewards wait asks the game's
// reward button to claim, which would claim before the driver.
class RockDriverGameTest : public RockGameTest {
protected:
    void SetUp() override {
        // The flag has to be set before the base SetUp, since the bindings are chosen while the
        // game starts and a later change would not replace the canvas.
        withoutRewardButtons = true;
        RockGameTest::SetUp();
    }
};

TEST_F(RockDriverGameTest, ARockIsBoughtDrawnAndClaimedPartitionByPartitionAndLeavesAfterTheLastAnswer) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();

    // The first partition: no timer; the button shows its price, place and no time.
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    const MineButtonData offer = *rock->MineButtonOffer();
    ASSERT_NE(offer.Price, nullptr);
    EXPECT_EQ(offer.Price->Amount, 5);
    EXPECT_EQ(offer.IndexPartition, 0);
    EXPECT_EQ(offer.PartitionCount, 2);
    EXPECT_EQ(offer.TimerSeconds, 0);
    // The balance is read just before the purchase and compared as a difference, so the test does
    // not depend on how much the player starts with.
    const int before = Soft();
    offer.Action();
    EXPECT_EQ(Soft(), before - 5);
    EXPECT_FALSE(rock->MineButtonOffer().has_value()) << "the button hides once bought";
    // Drawn by range: the statue and the bench; the statue beyond the player's level never.
    ASSERT_EQ(rock->RewardsToSpawn().size(), 2u) << game->LogText();
    EXPECT_TRUE(rock->MineAnimationIsActive()) << "the rewards show after the delay";
    game->RunFrames(120);
    EXPECT_FALSE(rock->MineAnimationIsActive());
    ASSERT_TRUE(WaitForClaims(1)) << game->LogText();
    {
        // The draw is reported by itself, before anything is claimed: both rewards are at 0, and
        // deletion is not asked for because a second partition remains. The defaults passed to
        // value differ from the expected numbers, so a missing field fails the check.
        const Json report = MineClaims(*game)[0];
        EXPECT_EQ(report.value("id", 0), 10);
        EXPECT_EQ(report.value("need_to_delete", -1), 0);
        EXPECT_EQ(CountClaimed(report, 0), 2) << report.dump();
    }
    rock->OnBuildingTap(kRock);
    EXPECT_FALSE(rock->MineButtonOffer().has_value()) << "drawn rewards wait: no mine button";

    // Both claimed: the buildings take the server's ids and the rock moves on.
    const RewardButtonDriver::Claim first = Claim(rock);
    ASSERT_EQ(first.placed.size(), 2u);
    for (const auto& placed : first.placed) {
        EXPECT_GT(placed->MapID().Value(), 1000) << "committed by kind and cell";
    }
    ASSERT_TRUE(WaitForClaims(2));
    EXPECT_EQ(CountClaimed(MineClaims(*game)[1], 1), 2) << MineClaims(*game)[1].dump();
    EXPECT_EQ(MineClaims(*game)[1].value("need_to_delete", -1), 0);
    EXPECT_EQ(rock->IndexPartition(), 1);
    EXPECT_TRUE(rock->RewardsToSpawn().empty());

    // The second partition runs a timer of 60 s, timed by the partition's id.
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    EXPECT_EQ(rock->MineButtonOffer()->TimerSeconds, kPartitionTimerSeconds);
    EXPECT_TRUE(rock->IsNeedWorker());
    const int beforeSecond = Soft();
    rock->MineButtonOffer()->Action();
    EXPECT_EQ(Soft(), beforeSecond - 10);
    ASSERT_NE(rock->RewardTimer(), nullptr) << game->LogText();
    EXPECT_TRUE(rock->IsTimerActive());
    EXPECT_TRUE(rock->RewardsToSpawn().empty());
    // The test keeps its own reference because the rock lets go of its timer when it ends; the
    // loop below still has to ask this one whether it is finished.
    const std::shared_ptr<ITimer> timer = rock->RewardTimer();
    PassSeconds(kPartitionTimerSeconds - 5);
    EXPECT_TRUE(rock->RewardsToSpawn().empty()) << "the timer runs";
    // Continues from second 55, where PassSeconds stopped, and goes on until the timer is
    // finished. The limit of 180 seconds leaves room for a late finish, and a timer that never
    // ends fails at the assertion below instead of looping forever.
    for (int second = kPartitionTimerSeconds - 5; second < 3 * kPartitionTimerSeconds && !timer->IsFinished();
         ++second) {
        game->Server().SetServerTime(kServerTime + second);
        game->RunFrames(60);
    }
    ASSERT_TRUE(timer->IsFinished()) << timer->TimeLeft();
    ASSERT_TRUE(game->RunUntil([&] { return !rock->RewardsToSpawn().empty(); })) << game->LogText();
    EXPECT_EQ(rock->RewardTimer(), nullptr);
    EXPECT_EQ(rock->RewardsToSpawn().size(), 1u) << "one pick of the weighted group";
    // The third claim is the draw of the second partition: the first partition accounts for one
    // draw and one claim, and this one carries ID 11.
    ASSERT_TRUE(WaitForClaims(3));
    EXPECT_EQ(MineClaims(*game)[2].value("id", 0), 11);

    // The last claim asks to delete the rock; it leaves the map with the answer, not before.
    RewardButtonDriver driver(game->Context()->GetInjectionBinder());
    driver.Recalculate(*rock);
    const RewardButtonDriver::Claim last = driver.ClaimRewards(rock);
    ASSERT_EQ(last.placed.size(), 1u);
    EXPECT_TRUE(OnMap(rock)) << "the rock waits for the server's answer";
    EXPECT_TRUE(rock->DidSendClaimDelete());
    ASSERT_TRUE(game->RunUntil([&] { return !OnMap(rock); })) << game->LogText();
    const Json final = MineClaims(*game).back();
    EXPECT_EQ(final.value("need_to_delete", -1), 1) << final.dump();
    EXPECT_EQ(final.value("status", 0), 200);
    EXPECT_GT(last.placed[0]->MapID().Value(), 1000);
    bool stored = false;
    // Reads the map as the server has stored it, so the removal is checked on the server's side
    // too and not just in the running game.
    const Json town = Json::parse(game->Server().StoredMap(1));
    for (const Json& building : town["map_buildings"]) {
        stored = stored || building.value("building_map_id", 0) == kRock;
    }
    EXPECT_FALSE(stored) << "the server took the rock off its map";

    // A later claim is refused here, and never reaches the server.
    const std::size_t sent = MineClaims(*game).size();
    // An empty result is enough here, since the rock refuses the call once its delete request is
    // out. The count is taken beforehand, and ten frames then give a wrongly sent request the
    // chance to show up.
    ReceivedData nothing;
    rock->OnRewardsClaimed(&nothing, nullptr);
    EXPECT_TRUE(game->Logged("Already send delete for rock 80"));
    game->RunFrames(10);
    EXPECT_EQ(MineClaims(*game).size(), sent);
}

// A player's claims of a drawn partition through the game's reward button. While every cell of the
// Town is taken (after the button's look was worked out), the claim places nothing: it reports
// false, shows the unavailable look and keeps both rewards. With room again, the next press places
// both buildings near the rock with the server's ids and reports everything received.
TEST_F(RockGameTest, TheGamesRewardButtonPlacesADrawnPartitionsBuildingsOrKeepsTheRewardsWithoutRoom) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    game->RunFrames(120);
    ASSERT_EQ(rock->RewardsToSpawn().size(), 2u) << game->LogText();
    ASSERT_TRUE(WaitForClaims(1)) << game->LogText();

    // Holds one entry for each signal about this rock, with its flag for whether everything was
    // received. It is declared before the connection, so it is still alive for as long as the
    // listener may write to it.
    std::vector<bool> reported;
    const signals::ScopedConnection listening = game->Get<SignalOnClaimReward>()->AddListener(
        [&](const std::shared_ptr<IMapObject>& object, bool all) {
            if (object == rock) {
                reported.push_back(all);
            }
        });
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    const auto placement = game->Get<IMapObjectPlacementService>();
    // Locking and unlocking must be given the same pair of values, or cells would stay taken and
    // the second press would find no room.
    const engine::Vector2Int everywhere{0, 0};
    const engine::Vector2Int wholeTown{500, 500};

    struct Press {
        const char* name;
        bool townFull;
        std::size_t placed;
        bool reported;
        std::size_t rewardsLeft;
        std::size_t mineClaims;
    };
    // The order matters, as the second press claims what the first had to leave. The claim counts
    // are totals for the test: 1 is the draw's own report, unchanged by the press without room,
    // and 2 adds the successful claim.
    const Press presses[] = {
        {"every cell taken", true, 0, false, 2, 1},
        {"room again", false, 2, true, 0, 2},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        reported.clear();
        ASSERT_NE(fd::testing::ShownRewardButton(*game, rock), nullptr) << game->LogText();
        if (press.townFull) {
            // Lock the cells only after the button has settled on its available look. If they were
            // taken earlier, the button could already show the unavailable look, and the press
            // would no longer meet a lack of room that appeared after the look was decided.
            ASSERT_TRUE(game->RunUntil([&] {
                const RewardWorldButtonView* button = fd::testing::ShownRewardButton(*game, rock);
                return button != nullptr && button->IsAvailableLook() && button->RecalculateCounter() == 0;
            })) << "the look was worked out with room";
            placement->LockLocation(everywhere, wholeTown, BusinessSectorsTypes::Town);
        }
        const std::optional<fd::testing::ButtonClaim> claim =
            fd::testing::ClaimThroughRewardButton(*game, rock);
        // The cells are released before the assertions, so the room is restored whatever the press
        // returned.
        if (press.townFull) {
            placement->UnlockLocation(everywhere, wholeTown, BusinessSectorsTypes::Town);
        }
        ASSERT_TRUE(claim.has_value()) << game->LogText();
        ASSERT_EQ(claim->placed.size(), press.placed) << game->LogText();
        EXPECT_EQ(claim->received.ReceivedRewards.size(), press.placed);
        // Comparing with a vector of one element checks two things: the signal came exactly once
        // for this press, and it carried the expected flag.
        EXPECT_EQ(reported, std::vector<bool>{press.reported});
        for (const auto& placed : claim->placed) {
            EXPECT_GT(placed->MapID().Value(), 1000) << "committed by kind and cell";
            // The map must return the very same object under its new id, so taking the server's id
            // has not replaced the building or left it filed under its old one.
            EXPECT_EQ(town->GetMapObjectById(placed->MapID()), std::static_pointer_cast<IMapObject>(placed));
        }
        if (claim->placed.size() == 2) {
            EXPECT_NE(claim->placed[0]->MapPosition(), claim->placed[1]->MapPosition());
        }
        ASSERT_TRUE(WaitForClaims(press.mineClaims)) << game->LogText();
        // For the press without room the awaited count is already reached, so the wait above
        // returns at once. These frames give an unwanted request time to be recorded before the
        // exact count is compared.
        game->RunFrames(30);
        EXPECT_EQ(MineClaims(*game).size(), press.mineClaims) << "nothing claimed, nothing sent";
        EXPECT_EQ(rock->RewardsToSpawn().size(), press.rewardsLeft);
        if (!press.reported) {
            const RewardWorldButtonView* button = fd::testing::ShownRewardButton(*game, rock);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->IsAvailableLook());
            EXPECT_EQ(rock->IndexPartition(), 0);
        }
    }
    EXPECT_EQ(CountClaimed(MineClaims(*game)[1], 1), 2) << MineClaims(*game)[1].dump();
    EXPECT_EQ(rock->IndexPartition(), 1);
}

// The partition button over the rock's view, or null.
PartitionWorldButtonView* ShownPartitionButton(WholeGame& game, const std::shared_ptr<IMapObject>& rock) {
    // Finds the first partition component among the view's components and returns the button it
    // has out at the moment, which is null while it shows none. The caller does not own the
    // result. Null therefore covers a missing view, a missing component and a hidden button alike.
    MapObjectView* view = game.Get<IGameManager>()->GetMapObjectView(rock);
    if (view == nullptr) {
        return nullptr;
    }
    for (const ViewComponentEntry& entry : view->Components()) {
        if (auto* component = dynamic_cast<PartitionAttentionComponent*>(entry.component)) {
            return component->SpawnedView();
        }
    }
    return nullptr;
}

// Between its first and its last partition the rock shows how many are left: the row of its
// partitions with the mined one transparent. Not before the first is mined, not while drawn
// rewards wait, not while its mine button shows, and not while it is hidden.
TEST_F(RockGameTest, BetweenTwoPartitionsTheRockShowsItsPartitionButton) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    EXPECT_EQ(ShownPartitionButton(*game, rock), nullptr) << "nothing mined yet";
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    game->RunFrames(120);
    ASSERT_FALSE(rock->RewardsToSpawn().empty()) << game->LogText();
    EXPECT_EQ(ShownPartitionButton(*game, rock), nullptr) << "the drawn rewards wait";
    ASSERT_TRUE(fd::testing::ClaimThroughRewardButton(*game, rock).has_value()) << game->LogText();
    game->RunFrames(30);
    ASSERT_EQ(rock->IndexPartition(), 1);

    // The pointer is kept on purpose and read again after the button has gone from the rock. That
    // works because a hidden button returns to its pool and is not destroyed.
    PartitionWorldButtonView* button = ShownPartitionButton(*game, rock);
    ASSERT_NE(button, nullptr) << game->LogText();
    EXPECT_EQ(button->GetGameObject().Name(), "PartitionButton");
    EXPECT_TRUE(button->IsShown());
    // One icon stands for each partition of the rock. At index 1 of 2 the first icon is off and
    // the second is still on.
    EXPECT_EQ(button->Counter().Size(), 2);
    EXPECT_FALSE(button->Counter().IconShown(0)) << "the mined partition";
    EXPECT_TRUE(button->Counter().IconShown(1));

    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    EXPECT_EQ(ShownPartitionButton(*game, rock), nullptr) << "the mine button shows instead";
    EXPECT_FALSE(button->IsShown()) << "back in its pool";
    rock->HideButton();
    ASSERT_NE(ShownPartitionButton(*game, rock), nullptr) << "the mine button hidden again";

    MapObjectView* view = game->Get<IGameManager>()->GetMapObjectView(rock);
    ASSERT_NE(view, nullptr);
    PartitionAttentionComponent* partition = nullptr;
    // Hiding is set on the component and not on the button it spawns, so the test looks for the
    // component itself and keeps the first match.
    for (const ViewComponentEntry& entry : view->Components()) {
        partition =
            partition != nullptr ? partition : dynamic_cast<PartitionAttentionComponent*>(entry.component);
    }
    ASSERT_NE(partition, nullptr);
    partition->SetHidden(true);
    EXPECT_EQ(ShownPartitionButton(*game, rock), nullptr) << "hidden";
    partition->SetHidden(false);
    EXPECT_NE(ShownPartitionButton(*game, rock), nullptr);
}

TEST_F(RockGameTest, AfterARestartARockRestoresItsIndexAndItsUnclaimedRewardsAtOnce) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    game->RunFrames(120);
    ASSERT_EQ(rock->RewardsToSpawn().size(), 2u);
    // Only one reward finds a place: the other stays unclaimed.
    const RewardButtonDriver::Claim claim = Claim(rock, 1);
    ASSERT_EQ(claim.placed.size(), 1u);
    ASSERT_TRUE(WaitForClaims(2));
    const Json reported = MineClaims(*game)[1];
    EXPECT_EQ(CountClaimed(reported, 1), 1) << reported.dump();
    EXPECT_EQ(CountClaimed(reported, 0), 1) << reported.dump();
    EXPECT_EQ(rock->IndexPartition(), 0);
    ASSERT_EQ(rock->RewardsToSpawn().size(), 1u);

    // The old rock is still held by the test across the reload, so its address cannot be reused,
    // and the comparison below really shows that a new object was built.
    ASSERT_TRUE(game->Reload()) << game->LogText();
    const auto again = Rock(kRock);
    ASSERT_NE(again, nullptr) << game->LogText();
    EXPECT_NE(again, rock);
    EXPECT_EQ(again->IndexPartition(), 0) << "a partition still open";
    ASSERT_EQ(again->RewardsToSpawn().size(), 1u) << "its unclaimed reward waits as a reward button";
    // Both drawn rewards are remembered, the claimed one included, while the list to spawn holds
    // just the one that is still open: 2 against 1.
    EXPECT_EQ(again->UsedSubPartitions().size(), 2u);
    EXPECT_FALSE(again->MineAnimationIsActive());

    // Claiming it ends the first partition; the rock offers the second.
    Claim(again);
    ASSERT_TRUE(game->RunUntil([&] { return again->IndexPartition() == 1; })) << game->LogText();
    again->OnBuildingTap(kRock);
    ASSERT_TRUE(again->MineButtonOffer().has_value());
    // The price of 10 belongs to the second partition; the first cost 5, so the offer has moved on
    // with the index.
    EXPECT_EQ(again->MineButtonOffer()->Price->Amount, 10);
}

TEST_F(RockGameTest, ATreeBuysAndMinesItselfAndAFreeSkipEndsItsTimerOnATap) {
    const auto tree = Rock(kTree);
    ASSERT_NE(tree, nullptr) << game->LogText();
    tree->OnBuildingTap(kTree);
    ASSERT_TRUE(tree->MineButtonOffer().has_value());
    EXPECT_EQ(tree->MineButtonOffer()->TimerSeconds, 30);
    const int before = Soft();
    tree->MineButtonOffer()->Action();
    EXPECT_EQ(Soft(), before - 2);
    ASSERT_NE(tree->RewardTimer(), nullptr) << game->LogText();

    // A tap while the timer runs: the free skip ends it and draws.
    game->Get<ITimerService>()->SetFreeTimerForMapId(kTree);
    tree->OnBuildingTap(kTree);
    EXPECT_EQ(tree->RewardTimer(), nullptr);
    ASSERT_EQ(tree->RewardsToSpawn().size(), 1u) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] {
        for (const localserver::RecordedRequest& request : game->Requests()) {
            // Compares only the start of the path, so whatever follows the prefix does not matter.
            if (request.path.find("/v1/user/timers/skip/") == 0) {
                return true;
            }
        }
        return false;
    })) << "the server hears of the skip";

    // The claim ends the partition; the tree buys the next and draws it at once: its timer takes
    // no time and only occupies a worker, which the timer service's callback hears of.
    std::vector<std::pair<int, int>> workerOnly;
    double workerShownAt = -1.0;
    ITimerService::TimerWithOnlyWorkerEvent* started =
        game->Get<ITimerService>()->TimerWithOnlyWorkerStarted();
    ASSERT_NE(started, nullptr) << "the game's timer service keeps the event";
    signals::ScopedConnection heard =
        started->AddListener([&workerOnly, &workerShownAt, this](const TimersData& config, int mapId) {
            workerOnly.emplace_back(config.Id, mapId);
            workerShownAt = game->Engine().Time().time;
        });
    const int beforeClaim = Soft();
    Claim(tree);
    EXPECT_EQ(tree->IndexPartition(), 1);
    // Nothing taps the tree after the claim, yet another 2 is spent: finishing one partition leads
    // straight into buying the next, which already has its reward drawn.
    EXPECT_EQ(Soft(), beforeClaim - 2) << "bought by itself";
    EXPECT_EQ(tree->RewardsToSpawn().size(), 1u);
    EXPECT_EQ(tree->RewardTimer(), nullptr) << "no timer runs for it";
    EXPECT_EQ(workerOnly, (std::vector<std::pair<int, int>>{{42, kTree}}));

    // The tree's view shows that worker for a second, then lets it go: it plays "Disappear" off
    // the view, where the view's going cannot take it, and is destroyed 2.5 s later.
    MapObjectView* view = game->Get<IGameManager>()->GetMapObjectView(tree);
    ASSERT_NE(view, nullptr);
    auto* worker = view->GetViewComponent<AnimationWorkerTweetiComponent>();
    ASSERT_NE(worker, nullptr) << "the tree's view carries the worker";
    // A tracking reference is used instead of a plain pointer because the worker is destroyed
    // during this test. It turns false when that happens, which is what the last wait looks for.
    const engine::ObjectRef<engine::GameObject> shown(worker->Instance());
    ASSERT_TRUE(shown) << game->LogText();
    EXPECT_EQ(shown->Parent(), &view->GetGameObject());
    ASSERT_NE(worker->InstanceAnimator(), nullptr);
    EXPECT_FALSE(worker->InstanceAnimator()->GetBool(AnimationWorkerTweetiComponent::Disappear));
    // Measures engine time from the moment the event was heard. The worker is let go at 1.0 s and
    // destroyed 2.5 s later, so the second check expects 1.0 + 2.5 = 3.5 s; the tolerance of 0.05
    // s allows for the wait ending on a whole frame.
    const auto since = [&] { return game->Engine().Time().time - workerShownAt; };
    ASSERT_TRUE(game->RunUntil([&] { return !worker->IsFocusing(); }, 600));
    EXPECT_NEAR(since(), 1.0, 0.05) << "shown for a second";
    ASSERT_TRUE(shown);
    EXPECT_TRUE(worker->InstanceAnimator()->GetBool(AnimationWorkerTweetiComponent::Disappear));
    EXPECT_NE(shown->Parent(), &view->GetGameObject()) << "detached from the view";
    ASSERT_TRUE(game->RunUntil([&] { return !shown; }, 600));
    EXPECT_NEAR(since(), 3.5, 0.05) << "destroyed 2.5 s after it began to go";
    EXPECT_EQ(worker->Instance(), nullptr);
}

// A draw that yields nothing (every reward beyond the player's level) hands the price back and
// leaves the partition on offer, unreported.
TEST_F(RockGameTest, AnEmptyDrawHandsThePriceBackAndKeepsThePartitionOnOffer) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    // The reward is unlocked for levels 50 to 99, which the test's player has not reached. Its
    // range of 1 to 1 is otherwise an ordinary one, so the level is what empties the draw.
    auto beyond = std::make_shared<MineRewardData>();
    beyond->BuildingId = 21;
    beyond->Level = 1;
    beyond->LevelRewardUnlockedFrom = 50;
    beyond->LevelRewardUnlockedTo = 99;
    beyond->MinRange = 1;
    beyond->MaxRange = 1;
    auto partition = std::make_shared<MinePartitionData>();
    partition->ID = 10;
    partition->BuildingId = kRockType;
    partition->Scenario = RockScenario::ByRange;
    partition->PricesData = {std::make_shared<WorthData>(WorthType::Soft, 0, 5)};
    partition->Rewards = {beyond};
    // Replaces the rock's two sample partitions with this single one. It has to happen before the
    // tap, so that the offer, the purchase and the draw all work from the new list.
    rock->MinePartitionDataList({partition});

    const int before = Soft();
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    // The same balance before and after means the 5 was returned within the purchase itself, with
    // no frames in between.
    EXPECT_EQ(Soft(), before) << "charged and handed back";
    EXPECT_TRUE(game->Logged("WRONG CONFIG!")) << game->LogText();
    EXPECT_TRUE(rock->RewardsToSpawn().empty());
    game->RunFrames(30);
    EXPECT_TRUE(MineClaims(*game).empty());
    rock->OnBuildingTap(kRock);
    EXPECT_TRUE(rock->MineButtonOffer().has_value()) << "offered again";
    EXPECT_EQ(rock->IndexPartition(), 0);
}

// A claim of the second drawn reward before the first takes that very reward off the unclaimed
// list; the first stays to claim.
TEST_F(RockGameTest, AClaimOutOfDrawingOrderKeepsTheRewardsNotClaimed) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    game->RunFrames(120);
    ASSERT_EQ(rock->RewardsToSpawn().size(), 2u);
    // The rewards are held by pointer so that the checks below can tell which of the two was
    // removed, and not merely that one was.
    const std::shared_ptr<WorthData> first = rock->RewardsToSpawn()[0];
    const std::shared_ptr<WorthData> second = rock->RewardsToSpawn()[1];

    ReceivedData received;
    // The result is written by hand to name the second reward alone, with no building attached.
    // The rock has to find it by the reward given and not by taking the front of its list; the
    // missing building is what the log line awaited at the end reports.
    received.ReceivedRewards = {second};
    received.SpawnedBuildings = {SpawnedBuildingData{second, nullptr}};
    rock->OnRewardsClaimed(&received, nullptr);
    EXPECT_EQ(rock->RewardsToClaimCount(), 1);
    ASSERT_EQ(rock->RewardsToSpawn().size(), 1u);
    EXPECT_EQ(rock->RewardsToSpawn()[0], first);
    ASSERT_EQ(rock->UsedSubPartitions().size(), 2u);
    // The used entries keep the order of the draw whatever the order of the claims: the first is
    // still open and the second completed. With one open, the index stays at 0 and no deletion is
    // asked for.
    EXPECT_EQ(rock->UsedSubPartitions()[0]->SubPartitionState, RewardPartitionState::NotClaimed);
    EXPECT_EQ(rock->UsedSubPartitions()[1]->SubPartitionState, RewardPartitionState::Completed);
    EXPECT_EQ(rock->IndexPartition(), 0);
    ASSERT_TRUE(WaitForClaims(2));
    EXPECT_EQ(MineClaims(*game)[1].value("need_to_delete", -1), 0);
    ASSERT_TRUE(game->RunUntil([&] { return game->Logged("Found a null Reward Building!"); }));
}

// The game's canvas shows the mine button on a tap: the rock's partition, price and place; a press
// of it buys the partition, and the button goes back to its pool.
TEST_F(RockGameTest, TheMineButtonOnTheGamesCanvasShowsTheOfferAndItsPressBuys) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    // The cast reaches the parts of the real canvas that its interface does not offer, and gives
    // null if some other canvas is bound.
    const auto canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(game->Get<IWorldSpaceCanvas>());
    ASSERT_NE(canvas, nullptr);
    rock->OnBuildingTap(kRock);
    ASSERT_NE(canvas->MineButtonsParent(), nullptr);
    ASSERT_EQ(canvas->MineButtonsParent()->ChildCount(), 1u) << game->LogText();
    engine::GameObject& shown = canvas->MineButtonsParent()->GetChild(0);
    auto* button = shown.GetComponent<RockWorldButtonView>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(shown.Name(), RockWorldButtonView::kObjectName);
    EXPECT_TRUE(shown.ActiveInHierarchy());
    EXPECT_EQ(button->LabelText(RockWorldButtonView::kPrice), "5");
    // The counter is written for players and starts at one: index 0 of 2 partitions reads "1/2".
    EXPECT_EQ(button->LabelText(RockWorldButtonView::kCounter), "1/2");
    EXPECT_FALSE(button->TimerShown()) << "the first partition is not timed";

    const int before = Soft();
    // Frames run before the press so that the new button can take its place on the screen, and
    // again after it so that the press can take effect.
    game->RunFrames(2);
    ASSERT_TRUE(game->Press(shown)) << "the button stands over the rock, on screen";
    game->RunFrames(2);
    EXPECT_EQ(Soft(), before - 5);
    EXPECT_FALSE(button->IsShown());
    EXPECT_EQ(canvas->MineButtonsParent()->ChildCount(), 0u) << "back in its pool";
    EXPECT_FALSE(rock->MineButtonOffer().has_value());
}

// While a tutorial merge step runs, a draw is reported only when the step finishes, as drawn; a
// claim made meanwhile carries the whole set and replaces the held report.
TEST_F(RockReportsGameTest, ADrawDuringATutorialMergeStepIsReportedWhenTheStepFinishes) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    // The flags must be set before the purchase. The first partition has no timer, so its draw
    // happens at once, and the step has to be active by then for the report to be held.
    tutorial->active = true;
    tutorial->mergeStep = true;
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    game->RunFrames(120);
    ASSERT_EQ(rock->RewardsToSpawn().size(), 2u) << game->LogText();
    EXPECT_TRUE(MineClaims(*game).empty()) << "held while the step runs";

    // The step is made inactive before its finish is signalled, so listeners that ask the tutorial
    // during the dispatch no longer see a merge step.
    tutorial->active = false;
    game->Get<CurrentTutorialStepFinishSignal>()->Dispatch(1);
    ASSERT_TRUE(WaitForClaims(1)) << game->LogText();
    const Json report = MineClaims(*game)[0];
    EXPECT_EQ(report.value("id", 0), 10);
    EXPECT_EQ(report.value("need_to_delete", -1), 0);
    EXPECT_EQ(CountClaimed(report, 0), 2) << report.dump();
    // A second finish finds nothing left to send, which shows that the held report is cleared when
    // it goes out.
    game->Get<CurrentTutorialStepFinishSignal>()->Dispatch(2);
    game->RunFrames(10);
    EXPECT_EQ(MineClaims(*game).size(), 1u) << "sent once";

    // The next draw under a merge step, claimed before the step ends: only the claim goes.
    const RewardButtonDriver::Claim first = Claim(rock);
    ASSERT_EQ(first.placed.size(), 2u);
    ASSERT_TRUE(WaitForClaims(2));
    ASSERT_EQ(rock->IndexPartition(), 1);
    // Raising active is enough to begin a merge step again, since mergeStep was never cleared.
    tutorial->active = true;
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    const std::shared_ptr<ITimer> timer = rock->RewardTimer();
    ASSERT_NE(timer, nullptr) << game->LogText();
    // Moves the server and the frames on together until the 60-second timer finishes. The cap of
    // 180 seconds ends the loop even if it never does, and the wait for the rewards then fails.
    for (int second = 1; second < 3 * kPartitionTimerSeconds && !timer->IsFinished(); ++second) {
        game->Server().SetServerTime(kServerTime + second);
        game->RunFrames(60);
    }
    ASSERT_TRUE(game->RunUntil([&] { return !rock->RewardsToSpawn().empty(); })) << game->LogText();
    game->RunFrames(120);
    EXPECT_EQ(MineClaims(*game).size(), 2u) << "the draw is held";
    const RewardButtonDriver::Claim last = Claim(rock);
    ASSERT_EQ(last.placed.size(), 1u);
    ASSERT_TRUE(game->RunUntil([&] { return !OnMap(rock); })) << game->LogText();
    tutorial->active = false;
    game->Get<CurrentTutorialStepFinishSignal>()->Dispatch(3);
    game->RunFrames(30);
    // The total of 3 is made up of the first draw, its claim and the last claim. The second draw
    // has no request of its own, because the claim carried its rewards and took the place of the
    // held report.
    ASSERT_EQ(MineClaims(*game).size(), 3u);
    EXPECT_EQ(MineClaims(*game).back().value("need_to_delete", -1), 1);
    EXPECT_FALSE(game->Logged("Already send delete for rock")) << "the held report was dropped, not refused";
}

// A tutorial step that is no merge step holds nothing back.
TEST_F(RockReportsGameTest, ADrawDuringAnotherTutorialStepIsReportedAtOnce) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    tutorial->active = true;
    tutorial->mergeStep = false;
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    // The tutorial stays active throughout, so the report arriving here shows that it is the merge
    // step, and not just any running step, that holds a draw back.
    ASSERT_TRUE(WaitForClaims(1)) << game->LogText();
    EXPECT_EQ(CountClaimed(MineClaims(*game)[0], 0), 2);
}

// Buying a partition reports its price as spent on the mine; each claimed reward building is
// reported once the server has answered the claim.
TEST_F(RockReportsGameTest, ThePriceAndTheClaimedBuildingsAreReportedToAnalytics) {
    const auto rock = Rock(kRock);
    ASSERT_NE(rock, nullptr) << game->LogText();
    rock->OnBuildingTap(kRock);
    ASSERT_TRUE(rock->MineButtonOffer().has_value());
    rock->MineButtonOffer()->Action();
    std::vector<RecordingAnalytics::Spending> mine;
    // The recorder has been listening since the game started, so the list is narrowed to the
    // mine's spendings before it is counted.
    for (const auto& spending : analytics->spendings) {
        if (spending.place == CurrenciesSpendingPlace::MineBuilding) {
            mine.push_back(spending);
        }
    }
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].currency, CurencyType::Coins);
    EXPECT_EQ(mine[0].amount, 5);
    // The target is the rock's map id as text, not its type. The price in soft currency is
    // reported as coins.
    EXPECT_EQ(mine[0].target, std::to_string(kRock));
    EXPECT_EQ(CurrenciesSpendingPlaceName(CurrenciesSpendingPlace::MineBuilding), "MineBuilding");

    game->RunFrames(120);
    EXPECT_TRUE(analytics->claimed.empty()) << "nothing claimed by the draw";
    const RewardButtonDriver::Claim claim = Claim(rock);
    ASSERT_EQ(claim.placed.size(), 2u);
    // The reports arrive with the server's answer, so the test waits for two and then checks that
    // there are no more than two.
    ASSERT_TRUE(game->RunUntil([&] { return analytics->claimed.size() >= 2; })) << game->LogText();
    ASSERT_EQ(analytics->claimed.size(), 2u);
    for (std::size_t i = 0; i < claim.placed.size(); ++i) {
        const auto& placed = claim.placed[i];
        // Pairs the two lists by index, which also requires the buildings to be reported in the
        // order they were placed.
        const RecordingAnalytics::ClaimedBuilding& reported = analytics->claimed[i];
        EXPECT_EQ(reported.typeId, placed->ObjectTypeID().Value());
        EXPECT_EQ(reported.kind, placed->MapObjectType());
        EXPECT_EQ(reported.level, 1);
        // The position is expected as text with a space after the comma: a building at cell 12, 7
        // gives "(12, 7)".
        EXPECT_EQ(reported.position, "(" + std::to_string(placed->MapPosition().intX()) + ", " +
                                         std::to_string(placed->MapPosition().intY()) + ")");
        EXPECT_EQ(reported.sector, BusinessSectorsTypes::Town);
    }
}

}  // namespace rock_game_tests
}  // namespace fd::test

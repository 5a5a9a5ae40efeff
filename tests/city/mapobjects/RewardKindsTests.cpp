/*
 * Runs reward boxes, debris and gems through taps, timers, draws, claims and removal, and checks
 * the outcome on the doubles of the shared fixture. The usual path is to fill a pool, place the
 * object, tap or collect it, pass received rewards to `OnRewardsClaimed` and compare the records
 * sent to the endpoints. What is configured before placing decides the case: a timer configuration
 * makes the object timed, and used records make it restored. Rewards and claims are compared by
 * pointer and by count, because a redraw can give equal values.
 */
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "city/mapobjects/RewardKindsFixture.h"
#include "city/mapobjects/rewards/DebrisBuilding.h"
#include "city/mapobjects/rewards/GemBuilding.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ILockedAreaObject.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "platform/engine/GameObject.h"
#include "support/PlayerFakes.h"
#include "support/UseDepositButtonDouble.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd::test::reward_kinds {
namespace {

// Builds one stored reward record, as a saved object carries it when it is loaded.
UsedReward Record(int rewardId, int id, int level, RewardPartitionState claimed) {
    UsedReward used;
    used.RewardId = rewardId;
    used.Id = id;
    used.Level = level;
    used.Claimed = claimed;
    return used;
}

SpawnData SpawnAt(int x, int y) {
    SpawnData spawn;
    spawn.Position = engine::Vector2Int(x, y);
    return spawn;
}

// The cast gives null when the binding makes another class, which the first test uses as its
// check.
std::shared_ptr<RewardMapObject> AsBox(const std::shared_ptr<IRewardMapObject>& box) {
    return std::dynamic_pointer_cast<RewardMapObject>(box);
}
std::shared_ptr<DebrisBuilding> AsDebris(const std::shared_ptr<IDebrisBuilding>& debris) {
    return std::dynamic_pointer_cast<DebrisBuilding>(debris);
}

// --- The reward box ------------------------------------------------------------------------------

class RewardBoxTest : public RewardKindsTest {
protected:
    // Boxes get map id 300 and debris gets 400, so their timers have different keys when both are
    // placed.
    std::shared_ptr<RewardMapObject> PlaceBox(std::vector<UsedReward> used = {}) {
        return AsBox(Place<IRewardMapObject>(kBoxType, 1, 300, std::move(used)));
    }
};

TEST_F(RewardBoxTest, TheKindsAreMadeByTheirBindings) {
    EXPECT_NE(AsBox(context.GetInjectionBinder().GetInstance<IRewardMapObject>()), nullptr);
    EXPECT_NE(AsDebris(context.GetInjectionBinder().GetInstance<IDebrisBuilding>()), nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<GemBuilding>(context.GetInjectionBinder().GetInstance<IGemBuilding>()),
        nullptr);
    auto box = PlaceBox();
    EXPECT_EQ(box->MapObjectType(), MapObjectintTypes::Chest);
    EXPECT_EQ(std::dynamic_pointer_cast<RewardMapObject>(box->Clone()) != nullptr, true);
}

TEST_F(RewardBoxTest, WithoutATimerTheFirstTapShowsTheRewardsAndEachTapDrawsAgain) {
    // The house reward has a count of 2, and each house becomes a reward of its own: two houses
    // and one pile of coins make the three rewards expected below.
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 2, 1), CoinReward(50)});
    auto box = PlaceBox();
    int changes = 0;
    auto listening = box->OnRewardsChanged().AddListener([&changes] { ++changes; });
    ASSERT_EQ(box->RewardsToSpawn().size(), 3u) << "drawn once the pools were ready";
    EXPECT_EQ(box->CurrentChestAnimationState(), ChestAnimationState::Idle);
    // Holding the pointer keeps the old reward alive, so a new reward cannot get the same address
    // and the comparison after the tap proves a new draw.
    const auto first = box->RewardsToSpawn().front();

    box->OnBuildingTap();
    EXPECT_TRUE(box->IsRewardAttentionAvailable());
    EXPECT_EQ(changes, 1);
    EXPECT_NE(box->RewardsToSpawn().front(), first) << "a tap draws again";

    // A partial claim keeps the rest, and the next tap does not draw again.
    const auto kept = box->RewardsToSpawn();
    // The default info stands for a claim that leaves rewards behind; the tests for a full claim
    // set `AllRewardsWillBeReceived`.
    box->OnBeforeRewardsSpawned(ReceivingDataInfo{}, [] {});
    // The received data is a temporary that lives until the end of this statement, so the raw
    // pointer is good for the call alone.
    box->OnRewardsClaimed(std::make_unique<ReceivedData>(Receive({kept[0]})).get(), [] {});
    EXPECT_TRUE(box->HasUnclaimedRewards());
    EXPECT_EQ(box->CurrentChestAnimationState(), ChestAnimationState::Waiting);
    box->OnBuildingTap();
    ASSERT_EQ(box->RewardsToSpawn().size(), 2u);
    // One of three was taken, so the second of the old list moves to the front. The same pointer
    // shows that the tap kept the rewards instead of drawing equal ones.
    EXPECT_EQ(box->RewardsToSpawn()[0], kept[1]);
}

TEST_F(RewardBoxTest, AClaimOfEveryRewardOpensTheBoxForGoodAndReportsTheBuildings) {
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 2, 1), CoinReward(50)});
    auto box = PlaceBox();
    box->OnBuildingTap();
    bool spawnedDone = false;
    ReceivingDataInfo info;
    // Tells the box beforehand that nothing will be left, which sends it to its final open state
    // instead of the waiting one.
    info.AllRewardsWillBeReceived = true;
    box->OnBeforeRewardsSpawned(info, [&spawnedDone] { spawnedDone = true; });
    EXPECT_EQ(box->CurrentChestAnimationState(), ChestAnimationState::OpenStay);
    EXPECT_FALSE(box->Interactable());
    EXPECT_FALSE(box->MergeIsEnabled());
    EXPECT_FALSE(spawnedDone) << "waits for the open animation";
    // Spawning goes on once the box reports the end of its open animation; without this call the
    // callback above stays pending.
    box->OnRewardBoxOpenAnimationHandler();
    EXPECT_TRUE(spawnedDone);

    box->OnRewardsClaimed(std::make_unique<ReceivedData>(ReceiveAll(*box)).get(), [] {});
    EXPECT_FALSE(box->IsRewardAttentionAvailable());
    EXPECT_EQ(collections, 1);
    ASSERT_EQ(endpoints->claims.size(), 1u);
    const auto& sent = endpoints->claims[0].rewards;
    ASSERT_EQ(sent.size(), 3u);
    for (const UsedReward& used : sent) {
        // Records go out as `Claimed`; the object's own record turns to `Completed` once it has
        // been reported, as the tests further down show.
        EXPECT_EQ(used.Claimed, RewardPartitionState::Claimed);
        EXPECT_EQ(used.RewardId, 7);
    }
    // The records follow the order of the rewards and carry the cells given by `Receive`: column
    // 20 for the first house and 21 for the second.
    EXPECT_EQ(sent[0].X, 20);
    EXPECT_EQ(sent[1].X, 21);
    EXPECT_EQ(sent[2].Id, 0) << "the coins' record";
    // Plays the server's answer by hand. The sync of the cells waits for it and covers the two
    // houses; the coins have no cell.
    endpoints->claims[0].answer({MapObjectData{}});
    EXPECT_EQ(buildings->syncedCells.size(), 2u);

    box->RemoveMapObjectInternal();
    EXPECT_TRUE(Removed(box));
    // The removal is asked for even though this box had no timer, and the double counts requests,
    // not timers.
    EXPECT_EQ(timers->removals, 1);
}

TEST_F(RewardBoxTest, ACoinsOnlyClaimIsReported) {
    pools->Put(kBoxType, 1, 9, {CoinReward(50)});
    auto box = PlaceBox();
    box->OnBuildingTap();
    ReceivingDataInfo info;
    info.AllRewardsWillBeReceived = true;
    box->OnBeforeRewardsSpawned(info, [] {});
    box->OnRewardsClaimed(std::make_unique<ReceivedData>(ReceiveAll(*box)).get(), [] {});
    // Coins place no building, so nothing on the map would show that they were taken. The report
    // is the lasting trace of the claim.
    ASSERT_EQ(endpoints->claims.size(), 1u) << "a restart must not hand the coins out again";
    ASSERT_EQ(endpoints->claims[0].rewards.size(), 1u);
    EXPECT_EQ(endpoints->claims[0].rewards[0].RewardId, 9);
    ASSERT_NE(box->UsedRewards(), nullptr);
    EXPECT_EQ((*box->UsedRewards())[0].Claimed, RewardPartitionState::Completed);
}

TEST_F(RewardBoxTest, ARestoredBoxListsOnlyItsOpenRecordsAndWaits) {
    // The first record is finished and gives no reward; the second is still open and becomes the
    // single reward to spawn.
    auto box = PlaceBox({Record(7, kHouse, 1, RewardPartitionState::Completed),
                         Record(7, kShop, 2, RewardPartitionState::NotClaimed)});
    ASSERT_EQ(box->RewardsToSpawn().size(), 1u);
    EXPECT_EQ(box->RewardsToSpawn()[0]->Id, kShop);
    EXPECT_TRUE(box->HasUnclaimedRewards());
    EXPECT_EQ(box->CurrentChestAnimationState(), ChestAnimationState::Waiting);
    // A draw here would replace what the player still has to receive.
    EXPECT_EQ(pools->draws, 0);
}

TEST_F(RewardBoxTest, WithATimerATapTogglesTheOpenAndInfoButtons) {
    // An entry for the type and level is enough to make the box timed; its default contents do not
    // matter here.
    timers->configs[{kBoxType, 1}] = TimersData{};
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 1, 1)});
    auto box = PlaceBox();
    box->OnBuildingTap();
    EXPECT_TRUE(canvas->open.shown);
    EXPECT_TRUE(canvas->info.shown);
    box->OnBuildingTap();
    EXPECT_FALSE(canvas->open.shown) << "a second tap closes both";
    EXPECT_FALSE(canvas->info.shown);
    box->OnBuildingTap();
    // The signal carries the type of the opened panel; `int` serves as a panel that the box knows
    // nothing about.
    Signal<WindowOpenedSignal>().Dispatch(std::type_index(typeid(int)));
    EXPECT_FALSE(canvas->open.shown) << "an opened panel closes them";
    box->OnBuildingTap();
    // Runs the action that the box stored in the button, as a press would.
    canvas->open.last.Action();
    EXPECT_NE(box->RewardTimer(), nullptr) << "the open button starts the timer";
    EXPECT_FALSE(canvas->info.shown);
}

// Each of the seven closers closes the open and info buttons of a box, and the info button of
// debris: taps on the ground, a map object or the UI, a camera swipe, a drag, an opened panel and
// a change of the build mode. A closed button hears no closer any more.
TEST_F(RewardBoxTest, EveryCloserClosesTheButtonsOfABoxAndOfDebris) {
    // These signals come from camera and UI groups that the fixture does not load, so they are
    // bound before the box and the debris are made. The signal of an opened panel is already bound
    // by `SetUp`.
    BindOnce<SignalOnGroundTap>();
    BindOnce<SignalOnCameraSwiped>();
    BindOnce<SignalDragObject>();
    BindOnce<SignalOnMapObjectViewTap>();
    BindOnce<SignalOnConstructControllerChangeState>();
    BindOnce<SignalOnUiTap>();
    struct Row {
        const char* name;
        std::function<void()> close;
    };
    const std::vector<Row> rows = {
        {"a ground tap", [this] { Signal<SignalOnGroundTap>().Dispatch(); }},
        {"a camera swipe", [this] { Signal<SignalOnCameraSwiped>().Dispatch(Vector3F(1.0f, 0.0f, 2.0f)); }},
        {"a drag",
         [this] {
             Signal<SignalDragObject>().Dispatch(engine::Vector3{1.0f, 0.0f, 1.0f});
         }},
        {"a map object tap", [this] { Signal<SignalOnMapObjectViewTap>().Dispatch(nullptr); }},
        {"an opened panel", [this] { Signal<WindowOpenedSignal>().Dispatch(std::type_index(typeid(int))); }},
        {"the build mode", [this] { Signal<SignalOnConstructControllerChangeState>().Dispatch(true); }},
        {"a UI tap", [this] { Signal<SignalOnUiTap>().Dispatch(nullptr); }},
    };
    timers->configs[{kBoxType, 1}] = TimersData{};
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 1, 1)});
    pools->Put(kDebrisType, 1, 5, {CoinReward(10)});
    // The box and the debris share the canvas's single info button, so the box has to give it back
    // before the debris can show it.
    auto box = PlaceBox();
    auto debris = AsDebris(Place<IDebrisBuilding>(kDebrisType, 1, 400));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        box->OnBuildingTap();
        ASSERT_TRUE(canvas->open.shown);
        ASSERT_TRUE(canvas->info.shown);
        row.close();
        EXPECT_FALSE(canvas->open.shown);
        EXPECT_FALSE(canvas->info.shown);
        EXPECT_FALSE(box->IsOpenButtonShown());

        debris->OnBuildingTap(Vector3F());
        ASSERT_TRUE(canvas->info.shown);
        row.close();
        EXPECT_FALSE(canvas->info.shown);
        // Given back to the pool and heard no more: the next tap takes it out again.
        row.close();
        // The button is back in its pool and was not taken by a leftover listener, so the next row
        // starts from the same state as the first.
        EXPECT_EQ(canvas->infoFree, &canvas->info);
    }
}

TEST_F(RewardBoxTest, WithATimerTheOpenStartsItAndASkipDrawsTheRewards) {
    timers->configs[{kBoxType, 1}] = TimersData{};
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 1, 1)});
    auto box = PlaceBox();
    // Calls the open directly instead of going through the button, which the toggle test covers.
    box->OnOpenTap();
    ASSERT_NE(box->RewardTimer(), nullptr);
    EXPECT_TRUE(box->HasUnclaimedRewards());
    EXPECT_FALSE(box->MergeIsEnabled());

    // Taken after the timer has started, so the checks compare against the draws made so far and
    // not a fixed number.
    const int draws = pools->draws;
    Signal<UserLevelUpSignal>().Dispatch();
    EXPECT_EQ(pools->draws, draws) << "an opened box keeps its rewards over a level-up";

    // A free skip (price 0) ends the timer without a popup; the rewards are drawn then.
    box->OnBuildingTap();
    EXPECT_EQ(timers->skips, 1);
    EXPECT_TRUE(popups->shown.empty());
    // The timer's end makes one draw, so the player gets rewards that fit the moment of opening
    // and not that of placing.
    EXPECT_EQ(pools->draws, draws + 1);
    EXPECT_TRUE(box->IsRewardAttentionAvailable());
    int clicks = 0;
    auto clicking = box->ClickOnRewardButton().AddListener([&clicks] { ++clicks; });
    // The timer has ended and the rewards are on show, so this tap neither skips nor draws; it is
    // passed on as a click on the reward button.
    box->OnBuildingTap();
    EXPECT_EQ(clicks, 1) << "a tap on an ended timer asks the reward button to claim";
}

TEST_F(RewardBoxTest, ASkipIsOfferedForItsPriceAndNotAtAllWithoutOne) {
    timers->configs[{kBoxType, 1}] = TimersData{};
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 1, 1)});
    auto box = PlaceBox();
    box->OnOpenTap();
    // A price above 0 needs the player's consent, so the tap opens a popup instead of skipping at
    // once.
    skipPrices->amount = 5;
    box->OnBuildingTap();
    ASSERT_EQ(popups->shown.size(), 1u);
    auto settings = std::dynamic_pointer_cast<SkipTimerPopupSettings>(popups->shown[0]);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->MapId, 300);
    EXPECT_EQ(settings->Price->Amount, 5);
    EXPECT_EQ(settings->Type, TimerType::BuildingRewardTimer);

    // Without a price there is nothing to offer: the popup count stays at 1, no skip runs, and the
    // log line is the one trace of the tap.
    skipPrices->covered = false;
    box->OnBuildingTap();
    EXPECT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(timers->skips, 0);
    EXPECT_EQ(Logged("No skip price covers"), 1);
}

TEST_F(RewardBoxTest, AFinishedTimerFoundOnLoadShowsTheRewards) {
    timers->configs[{kBoxType, 1}] = TimersData{};
    auto timer = std::make_shared<SteppedTimer>();
    timer->Start(10.0f, 0, nullptr, nullptr);
    // The timer is ended before the box exists, so the box cannot hear its end and has to notice
    // the finished state when it is initialised.
    timer->CancelTimer(false);
    // The key has to match the map id that `PlaceBox` uses, or the box would count as not opened
    // yet.
    timers->active[{TimerType::BuildingRewardTimer, 300}] = timer;
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 1, 1)});
    auto box = PlaceBox();
    EXPECT_TRUE(box->IsRewardAttentionAvailable());
    EXPECT_EQ(box->RewardTimer(), timer);
}

TEST_F(RewardBoxTest, NoRewardForThePlayerShowsTheNoRewardPopupOnTap) {
    // No pool was filled, so the draw at placing finds nothing. It is logged at that moment, while
    // the popup waits for the tap.
    auto box = PlaceBox();
    EXPECT_TRUE(box->NotRewardAvailable());
    EXPECT_EQ(Logged("There is no reward corresponding to player level"), 1);
    box->OnBuildingTap();
    EXPECT_EQ(popupTexts, std::vector<std::string>{"UICommon/NO_REWARD_AVAILABLE"});
}

TEST_F(RewardBoxTest, ASwapThatEmptiesTheBoxOpensItForGood) {
    pools->Put(kBoxType, 1, 7, {BuildingReward(kShop, 1, 1)});
    auto box = PlaceBox();
    // The rule turns the shop into 0, meaning no building, so the reward is dropped and not
    // replaced. It must be set before the swap signal is sent.
    buildings->rules = {{kShop, 0}};
    Signal<SignalSwappedBuildingData>().Dispatch(std::make_shared<std::vector<SwappedPlayerBuildingsData>>(
        std::vector<SwappedPlayerBuildingsData>{SwappedPlayerBuildingsData(kShop, kHouse, {})}));
    EXPECT_TRUE(box->RewardsToSpawn().empty());
    // With nothing left to claim, no claim would ever close the box, so the swap itself moves it
    // to the final state.
    EXPECT_EQ(box->CurrentChestAnimationState(), ChestAnimationState::OpenStay);
}

TEST_F(RewardBoxTest, LevelUpsAndMergesDrawAgainUnlessAClaimRuns) {
    // The levels have different pools, house for 1 and shop for 2, so the reward's id shows which
    // level was drawn.
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 1, 1)});
    pools->Put(kBoxType, 2, 8, {BuildingReward(kShop, 1, 2)});
    auto box = PlaceBox();
    const int draws = pools->draws;
    Signal<UserLevelUpSignal>().Dispatch();
    EXPECT_EQ(pools->draws, draws + 1);

    // Raises the box from level 1 to 2, as a merge does, and makes the second draw after the one
    // for the level-up.
    box->LocalUpdateBuilding(false);
    EXPECT_EQ(box->Level(), 2);
    ASSERT_EQ(box->RewardsToSpawn().size(), 1u);
    EXPECT_EQ(box->RewardsToSpawn()[0]->Id, kShop) << "a merge draws for the new level";

    box->OnBeforeRewardsSpawned(ReceivingDataInfo{}, [] {});
    Signal<UserLevelUpSignal>().Dispatch();
    // The two extra draws are the level-up and the merge. A draw during the claim would swap the
    // rewards while they are being spawned.
    EXPECT_EQ(pools->draws, draws + 2) << "not while claiming";
}

TEST_F(RewardBoxTest, RemovalReleasesAPendingOpenAnimationWait) {
    pools->Put(kBoxType, 1, 7, {BuildingReward(kHouse, 1, 1)});
    auto box = PlaceBox();
    bool done = false;
    // The claim now waits for an animation that will not finish, because the box leaves the map
    // first.
    box->OnBeforeRewardsSpawned(ReceivingDataInfo{}, [&done] { done = true; });
    game->town.RemoveMapObject(box);
    // Removal runs the stored callback, so whoever waits for the spawn is not left hanging, and
    // the box can be touched again.
    EXPECT_TRUE(done);
    EXPECT_TRUE(box->Interactable());
}

// --- Debris and gems -----------------------------------------------------------------------------

class CollectableKindsTest : public RewardKindsTest {
protected:
    std::shared_ptr<DebrisBuilding> PlaceDebris(std::vector<UsedReward> used = {}) {
        return AsDebris(Place<IDebrisBuilding>(kDebrisType, 1, 400, std::move(used)));
    }
};

TEST_F(CollectableKindsTest, ATapPicksCollectsOrShowsInfoAsTheFlagsSay) {
    pools->Put(kDebrisType, 1, 5, {CoinReward(10)});
    struct Row {
        const char* name;
        bool showPick;
        bool collectable;
        int skipFocus;
        bool shown;
        bool info;
    };
    // The pick button comes first: its row is collectable too, yet just asks to skip the focus.
    // The info row stands last because nothing hides the shared button afterwards, and an earlier
    // place would leave it shown for the next row.
    for (const Row& row :
         {Row{"pick button", true, true, 1, false, false}, Row{"collect", false, true, 0, true, false},
          Row{"info", false, false, 0, false, true}}) {
        SCOPED_TRACE(row.name);
        int skipFocus = 0;
        // The connection ends with the loop pass, so a row counts its own signals alone.
        auto focus = Signal<SignalSkipFocusMapObj>().AddListener([&skipFocus] { ++skipFocus; });
        auto debris = PlaceDebris();
        debris->ShowPickButton(row.showPick);
        debris->IsCollectable(row.collectable);
        debris->OnBuildingTap(Vector3F());
        EXPECT_EQ(skipFocus, row.skipFocus);
        EXPECT_EQ(debris->IsRewardAttentionAvailable(), row.shown);
        EXPECT_EQ(canvas->info.shown, row.info);
        if (row.info) {
            // A second tap opens it again where it was tapped.
            debris->OnBuildingTap(Vector3F(1.0f, 2.0f, 0.0f));
            EXPECT_TRUE(canvas->info.shown);
            // The position comes from the second tap, so the button moved to it and was not merely
            // left open.
            EXPECT_EQ(canvas->info.last.Position.X, 1.0f);
        }
        if (row.shown) {
            EXPECT_TRUE(debris->AutoClaimBehaviour().CanAutoClaim(debris->RewardsToSpawn()))
                << "a collect without a timer claims by itself from then on";
        }
    }
}

TEST_F(CollectableKindsTest, AClaimTakesTheRewardsAndTheDebrisLeavesOnceNoneIsLeft) {
    pools->Put(kDebrisType, 1, 5, {BuildingReward(kHouse, 2, 1), CoinReward(100)});
    auto debris = PlaceDebris();
    ASSERT_EQ(debris->RewardsToSpawn().size(), 3u);
    EXPECT_EQ(debris->RewardId(), 5);
    debris->IsCollectable(true);
    debris->CollectMapBuilding(Vector3F());
    const RewardList all = debris->RewardsToSpawn();

    // Takes the first house and the coins and leaves the second house, so the debris has to stay
    // on the map with one open reward.
    debris->OnRewardsClaimed(std::make_unique<ReceivedData>(Receive({all[0], all[2]})).get(), [] {});
    EXPECT_FALSE(Removed(debris));
    EXPECT_TRUE(debris->HasUnclaimedRewards());
    // A merge now would lose the reward that is still open.
    EXPECT_FALSE(debris->MergeIsEnabled());
    EXPECT_EQ(collections, 1);
    ASSERT_EQ(endpoints->claims.size(), 1u);
    // The report lists the three records, including the open one, and not just the two rewards
    // taken.
    EXPECT_EQ(endpoints->claims[0].rewards.size(), 3u);

    debris->OnRewardsClaimed(std::make_unique<ReceivedData>(Receive({all[1]})).get(), [] {});
    EXPECT_TRUE(Removed(debris));
    ASSERT_EQ(endpoints->claims.size(), 2u);
    // The second report repeats the house of the first claim, by now `Completed`, next to the
    // house just taken, which is still `Claimed`.
    EXPECT_EQ(endpoints->claims[1].rewards[0].Claimed, RewardPartitionState::Completed);
    EXPECT_EQ(endpoints->claims[1].rewards[1].Claimed, RewardPartitionState::Claimed);
}

// With no pool filled, collecting ends in a popup and removal. No claim is sent, because there is
// no record to report.
TEST_F(CollectableKindsTest, NothingToCollectShowsTheNoRewardPopupAndLeaves) {
    auto debris = PlaceDebris();
    debris->IsCollectable(true);
    debris->CollectMapBuilding(Vector3F());
    EXPECT_EQ(popupTexts, std::vector<std::string>{"UICommon/NO_REWARD_AVAILABLE"});
    EXPECT_TRUE(Removed(debris));
    EXPECT_TRUE(endpoints->claims.empty());
}

TEST_F(CollectableKindsTest, ARewardBuildingOnTheOwnCellTakesTheDebrisOffFirst) {
    pools->Put(kDebrisType, 1, 5, {BuildingReward(kHouse, 1, 1)});
    auto debris = PlaceDebris();
    EXPECT_TRUE(debris->IncludeSelfPosition());
    ReceivingDataInfo info;
    // (7, 7) is another cell, so the debris does not stand in the way and stays.
    info.SpawnDatas.push_back(SpawnAt(7, 7));
    debris->OnBeforeRewardsSpawned(info, [] {});
    EXPECT_FALSE(Removed(debris));
    // `Place` puts the debris at (5, 6), so a building is now due on that same cell, which must be
    // free before it spawns. The callback runs at once, as debris has no open animation to wait
    // for.
    info.SpawnDatas.push_back(SpawnAt(5, 6));
    bool done = false;
    debris->OnBeforeRewardsSpawned(info, [&done] { done = true; });
    EXPECT_TRUE(Removed(debris));
    EXPECT_TRUE(done);
}

TEST_F(CollectableKindsTest, ARestoredDebrisClaimsItsOpenRecordAndReportsBoth) {
    // The first record was taken but not marked as completed, so it gives no reward to spawn yet
    // still belongs in the next report.
    auto debris = PlaceDebris({Record(5, kHouse, 1, RewardPartitionState::Claimed),
                               Record(5, kShop, 1, RewardPartitionState::NotClaimed)});
    ASSERT_EQ(debris->RewardsToSpawn().size(), 1u);
    EXPECT_TRUE(debris->HasUnclaimedRewards());
    debris->OnRewardsClaimed(std::make_unique<ReceivedData>(ReceiveAll(*debris)).get(), [] {});
    ASSERT_EQ(endpoints->claims.size(), 1u);
    ASSERT_EQ(endpoints->claims[0].rewards.size(), 2u) << "both records are sent again";
    EXPECT_EQ(endpoints->claims[0].rewards[0].Claimed, RewardPartitionState::Claimed);
    EXPECT_EQ(endpoints->claims[0].rewards[1].Claimed, RewardPartitionState::Claimed);
}

TEST_F(CollectableKindsTest, ATimedCollectStartsTheTimerAndLaterTapsOfferTheSkip) {
    timers->configs[{kDebrisType, 1}] = TimersData{};
    pools->Put(kDebrisType, 1, 5, {BuildingReward(kHouse, 1, 1)});
    auto debris = PlaceDebris();
    // The first collect starts the timer instead of giving the rewards, so no reward is on show
    // yet.
    debris->CollectMapBuilding(Vector3F());
    ASSERT_NE(debris->RewardTimer(), nullptr);
    EXPECT_FALSE(debris->IsRewardAttentionAvailable());
    const int draws = pools->draws;
    Signal<UserLevelUpSignal>().Dispatch();
    EXPECT_EQ(pools->draws, draws) << "no redraw while the timer runs";

    // The timer runs and is not free, so this collect looks for a price, finds none and leaves the
    // timer alone.
    skipPrices->covered = false;
    debris->CollectMapBuilding(Vector3F());
    EXPECT_EQ(Logged("No skip price covers"), 1);
    EXPECT_TRUE(popups->shown.empty());

    // The price helper still has no price, so the skip that follows comes from the free flag
    // alone, which is asked before the price.
    timers->freeSkip = true;
    debris->CollectMapBuilding(Vector3F());
    EXPECT_EQ(timers->skips, 1);
    EXPECT_TRUE(debris->IsRewardAttentionAvailable()) << "the timer's end shows the rewards";
}

TEST_F(CollectableKindsTest, ALevelUpWithoutATimerDrawsAgain) {
    pools->Put(kDebrisType, 1, 5, {BuildingReward(kHouse, 1, 1)});
    auto debris = PlaceDebris();
    // Kept as a pointer, because the redraw gives the same house again and differs just in being a
    // new object.
    const auto first = debris->RewardsToSpawn().front();
    Signal<UserLevelUpSignal>().Dispatch();
    ASSERT_EQ(debris->RewardsToSpawn().size(), 1u);
    EXPECT_NE(debris->RewardsToSpawn().front(), first);
}

// Notes who delivered to it. The timer signals are null and the remaining deposit stays at 10, so
// a delivery does not use the consumer up.
class FakeDepositConsumer final : public IDepositConsumer {
public:
    void Unlock() override {}
    std::optional<Price> StartTimerPrice() const override { return price; }
    signals::Signal<>* OnTimerStarted() override { return nullptr; }
    signals::Signal<>* OnTimerEnded() override { return nullptr; }
    signals::Signal<>* OnUnlocked() override { return nullptr; }
    bool ReadyToPickUp() const override { return false; }
    bool IsConstructionInProgress() const override { return false; }
    void StartTimer() override {}
    bool IsNeedAndCanDecreaseWorkers() override { return true; }
    bool IsNeedWorkers() const override { return false; }
    float TotalDeposit() const override { return 10.0f; }
    float RemainingDeposit() const override { return 10.0f; }
    void AddDeposit(IDepositProvider* provider) override { deposits.push_back(provider); }
    std::optional<Price> price;
    std::vector<IDepositProvider*> deposits;
};

TEST_F(CollectableKindsTest, ADeliveredDebrisLeavesItsMapEvenWhenTheConsumerHasNoView) {
    auto debris = PlaceDebris();
    // With no consumer listed, the delivery is logged and the debris stays, so it is not lost.
    debris->SendToConsumer();
    EXPECT_EQ(Logged("Couldn't find a consumer for provider"), 1);
    EXPECT_FALSE(Removed(debris));

    FakeDepositConsumer consumer;
    // No view is registered for this object, so the lookup gives null and the delivery has to work
    // without one.
    auto consumerObject = std::make_shared<PlacedBuildingDouble>(Vector2F());
    // The list holds a raw pointer to a local consumer, so no delivery may run once the test body
    // has ended.
    deposits->consumers.push_back({&consumer, consumerObject});
    debris->SendToConsumer();
    ASSERT_EQ(consumer.deposits.size(), 1u);
    EXPECT_EQ(consumer.deposits[0], debris.get());
    EXPECT_TRUE(Removed(debris)) << "delivered once, never twice";
}

// A consumer that requires one debris of the sample type.
class DebrisRequirement final : public IMapObjectConsumer, public IFulfillable {
public:
    // Goes by the type id alone; level and state play no part.
    bool Requires(const IMapObject& object) const override {
        return object.ObjectTypeID().Value() == kDebrisType;
    }
    bool HasAvailableProviders() const override { return true; }
    bool HasRequirements() const override { return true; }
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& object) override { taken.push_back(object); }
    // One delivered object is enough, after which the consumer is passed over although it is still
    // on the list.
    bool IsFulfilled() const override { return !taken.empty(); }
    std::vector<std::shared_ptr<IMapObject>> taken;
};

// The use-deposit button hands the debris to the consumer that requires it; it leaves its map
// without the consumer's view, and a fulfilled consumer takes no second one.
TEST_F(CollectableKindsTest, ADebrisGoesToTheConsumerThatRequiresItOnce) {
    auto debris = PlaceDebris();
    EXPECT_FALSE(debris->SendToMapObjectConsumer()) << "no consumer waits";
    EXPECT_FALSE(Removed(debris));

    DebrisRequirement consumer;
    auto consumerObject = std::make_shared<PlacedBuildingDouble>(Vector2F());
    deposits->mapConsumers.push_back({&consumer, consumerObject});
    EXPECT_TRUE(debris->SendToMapObjectConsumer());
    ASSERT_EQ(consumer.taken.size(), 1u);
    EXPECT_EQ(consumer.taken[0], debris);
    EXPECT_TRUE(Removed(debris));

    // A new debris of the same type. The consumer still lists and requires that type, so being
    // fulfilled is what keeps this one on its map.
    auto second = PlaceDebris();
    EXPECT_FALSE(second->SendToMapObjectConsumer()) << "the consumer is fulfilled";
    EXPECT_FALSE(Removed(second));
}

// A tap on debris that a consumer requires asks for the use-deposit button over its view; the
// button's press hands the debris to that consumer, which takes it off its map, and the button
// goes.
TEST_F(CollectableKindsTest, TheUseDepositButtonHandsTheTappedDebrisToItsConsumer) {
    // Given the signal before the first tap, so that no request for the button is missed.
    fd::testing::UseDepositButtonDouble button(Signal<ShowUseDepositButtonSignal>());
    pools->Put(kDebrisType, 1, 5, {CoinReward(10)});
    auto debris = PlaceDebris();
    debris->IsCollectable(true);
    // One view serves both debris in turn; its model is switched to the second before that one is
    // tapped.
    MapObjectView view;
    view.MapObjectModel(debris);
    game->views[debris.get()] = &view;
    debris->OnBuildingTap(Vector3F());
    EXPECT_FALSE(button.IsShown()) << "no consumer waits: the debris is collected";

    // Placed anew, because the first debris has already been collected and shows its rewards.
    auto waiting = PlaceDebris();
    game->views[waiting.get()] = &view;
    view.MapObjectModel(waiting);
    DebrisRequirement consumer;
    auto consumerObject = std::make_shared<PlacedBuildingDouble>(Vector2F());
    deposits->mapConsumers.push_back({&consumer, consumerObject});
    waiting->IsCollectable(true);
    waiting->OnBuildingTap(Vector3F());
    ASSERT_TRUE(button.IsShown()) << "a waiting consumer comes before the collect";
    EXPECT_EQ(button.Model(), waiting);
    EXPECT_EQ(waiting->UseDepositButtonView(), &button);
    // This debris could be collected as well, so the check shows that the tap took one path and
    // not both.
    EXPECT_FALSE(waiting->IsRewardAttentionAvailable()) << "not collected";

    button.OnUse();
    EXPECT_TRUE(button.delivered);
    ASSERT_EQ(consumer.taken.size(), 1u);
    EXPECT_EQ(consumer.taken[0], waiting);
    EXPECT_TRUE(Removed(waiting));
    EXPECT_FALSE(button.IsShown());
    // The debris drops its link to the button, so it does not point to one that has been closed.
    EXPECT_EQ(waiting->UseDepositButtonView(), nullptr);
}

// A locked area that takes a deposit shows the delivery on its own view: its view is looked up by
// the area's id, not among the map's object views, and the camera flies to it.
class LockedAreaStandIn final : public StubMapBuilding, public ILockedAreaObject {
public:
    int LockedAreaId() const override { return 7; }
};

TEST_F(CollectableKindsTest, ADepositForALockedAreaShowsOnTheAreasView) {
    auto debris = PlaceDebris();
    FakeDepositConsumer consumer;
    auto area = std::make_shared<LockedAreaStandIn>();
    area->SectorId(static_cast<int>(BusinessSectorsTypes::Town));
    deposits->consumers.push_back({&consumer, area});
    MapObjectView areaView;
    // The key is the id that `LockedAreaId` returns.
    game->areaViews[7] = &areaView;
    MapObjectView asObject;
    // A second view is registered for the same object on purpose: a lookup by object would find
    // this one, and the check on the camera would then fail.
    game->views[area.get()] = &asObject;
    debris->SendToConsumer();
    ASSERT_EQ(consumer.deposits.size(), 1u);
    EXPECT_TRUE(Removed(debris));
    ASSERT_EQ(camera->focusedViews.size(), 1u);
    EXPECT_EQ(camera->focusedViews[0], &areaView);
}

// Debris raised a level grants the experience of its own experience type, once per upgrade, and
// nothing for a type its balance gives none.
TEST_F(CollectableKindsTest, AnUpgradedDebrisGrantsTheExperienceOfItsType) {
    auto experience = std::make_shared<test::FakePlayerExperience>();
    // Bound before the debris is made, as objects take their services when the container creates
    // them.
    context.GetInjectionBinder().Bind<IPlayerExperience>().ToValue(experience);
    auto debris = PlaceDebris();
    debris->SetExperienceType(ExperienceType::Collecting);
    // The source lists 4 for placing and 15 for collecting. The debris is set to collecting, so
    // two upgrades give 15 and then 30; merging is not listed, and the third upgrade adds nothing.
    debris->ExperienceSource(std::make_shared<std::vector<ExperienceData>>(std::vector<ExperienceData>{
        {ExperienceType::Placing, "placing", 4}, {ExperienceType::Collecting, "collecting", 15}}));
    debris->UpgradeMapObject();
    EXPECT_EQ(experience->experience, 15);
    debris->UpgradeMapObject();
    EXPECT_EQ(experience->experience, 30);
    debris->SetExperienceType(ExperienceType::Merging);
    debris->UpgradeMapObject();
    EXPECT_EQ(experience->experience, 30);
}

TEST_F(CollectableKindsTest, AServerModelOfAnotherKindIsLoggedAndNotTaken) {
    auto debris = PlaceDebris();
    debris->IsCollectable(true);
    auto gem = context.GetInjectionBinder().GetInstance<IGemBuilding>();
    debris->SyncServerModel(gem.get());
    EXPECT_EQ(Logged("is of another kind"), 1);
    // The gem left its own flag unset, so a kept value of true shows that nothing was copied from
    // it before the kind was refused.
    EXPECT_TRUE(debris->IsCollectable());
}

TEST_F(CollectableKindsTest, AnUnverifiedGemIgnoresTapsAndAGemAlwaysMerges) {
    pools->Put(kGemType, 1, 5, {CoinReward(3)});
    auto gem = std::dynamic_pointer_cast<GemBuilding>(Place<IGemBuilding>(kGemType));
    ASSERT_NE(gem, nullptr);
    gem->IsCollectable(true);
    gem->IsVerificated(false);
    // The gem is collectable and its pool is filled, so the missing verification is the one thing
    // that stops this tap.
    gem->OnBuildingTap(Vector3F());
    EXPECT_FALSE(gem->IsRewardAttentionAvailable());
    gem->IsVerificated(true);
    gem->OnBuildingTap(Vector3F());
    EXPECT_TRUE(gem->IsRewardAttentionAvailable());
    // Merging stays possible even with rewards on show, unlike for debris with a claim under way,
    // where it is blocked.
    EXPECT_TRUE(gem->MergeIsEnabled());
}

}  // namespace
}  // namespace fd::test::reward_kinds

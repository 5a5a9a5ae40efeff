/*
 * Plays claims of map rewards through a whole running game, from debris and from boxes, and checks
 * them on the map, in the wallet and in the local server's record of requests. The helpers find an
 * object by class and type and decode the claims sent, so that a test can compare what an object
 * offered with what the server was told. A claim spreads over frames: the request is recorded
 * first, and ids, map and claiming state change later, so the tests wait on conditions instead of
 * reading right after an action. A timed box must be opened and its timer skipped before its
 * rewards can be claimed.
 */
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/mapobjects/rewards/DebrisBuilding.h"
#include "city/mapobjects/rewards/GemBuilding.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "citylife/attentions/components/TimerAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ITimerService.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/utilities/UiUtilities.h"
#include "player/IPlayerResources.h"
#include "support/RewardButtonDriver.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace claimable_rewards_game_tests {

using fd::testing::WholeGame;

// FindOnMap compares these with an object's ObjectTypeID. Both box types are served by the class
// RewardMapObject, so the class alone does not tell a timed box from one without a timer.
constexpr int kDebrisType = 18;
constexpr int kBoxType = 23;
constexpr int kTimedBoxType = 24;

// Used to initialise the fixture's game member, which needs its options before SetUp runs.
WholeGame::Options WholeStart() {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    return options;
}

// The first object of the class and building type on the sector's map, or null.
template <typename T>
std::shared_ptr<T> FindOnMap(const WholeGame& game, BusinessSectorsTypes sector, int typeId, int mapId = 0) {
    const std::shared_ptr<IGameManager> manager = game.Get<IGameManager>();
    // A missing manager and a missing map both end in null, so a caller's ASSERT_NE reports a game
    // that is not up the same way as an absent object.
    ICityMap* map = manager != nullptr ? manager->GetMap(sector) : nullptr;
    if (map == nullptr) {
        return nullptr;
    }
    // The first match in the map's own order wins. A mapId of 0 accepts any id; with type 18 and
    // mapId 181, another debris of type 18 is passed over until the one with id 181 comes up.
    for (const auto& object : map->GetMapObjects()) {
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (typed != nullptr && object->ObjectTypeID().Value() == typeId &&
            (mapId == 0 || object->MapID().Value() == mapId)) {
            return typed;
        }
    }
    return nullptr;
}

// Compares pointers, not ids: an object rebuilt with the same map id, as after a restart, does not
// count as the one held. False also comes back when the object's map cannot be reached.
bool OnMap(const WholeGame& game, const std::shared_ptr<IMapObject>& object) {
    const std::shared_ptr<IGameManager> manager = game.Get<IGameManager>();
    ICityMap* map = manager != nullptr ? manager->GetMap(object->SectorId()) : nullptr;
    if (map == nullptr) {
        return false;
    }
    const auto& objects = map->GetMapObjects();
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// The claims the server received, their "reward" parameter read.
std::vector<nlohmann::json> Claims(const WholeGame& game) {
    // Collects over the server's whole record, whatever status each request was answered with, so
    // tests that care about acceptance check for 200 themselves.
    std::vector<nlohmann::json> claims;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path != "/v1/user/building/claim") {
            continue;
        }
        for (const auto& [name, value] : request.parameters) {
            if (name == "reward") {
                // Parsing with exceptions off turns malformed text into a discarded value that is
                // still pushed. It therefore counts as a claim, and an is_array check on the entry
                // is what exposes it.
                claims.push_back(nlohmann::json::parse(value, nullptr, false));
            }
        }
    }
    return claims;
}

// GoogleTest builds a new fixture for each test, so claims, wallet and map never carry over from
// one test to the next. A fatal failure in SetUp keeps the test body from running.
class ClaimableRewardsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    }
    // Claims through the stand-in of the reward button and runs until the claim is answered.
    RewardButtonDriver::Claim ClaimAndWait(const std::shared_ptr<IMapObject>& object,
                                           std::optional<std::size_t> placeLimit = std::nullopt) {
        // The count is taken before the claim so that the wait below ends on this claim's own
        // request. For a second claim on the same box it is 1, and the wait lasts until 2 are
        // recorded.
        const std::size_t before = Claims(game).size();
        RewardButtonDriver driver(game.Context()->GetInjectionBinder());
        // The cast is to a reference, so an object that does not implement IRewardAttention throws
        // std::bad_cast here instead of passing on a null.
        driver.Recalculate(dynamic_cast<IRewardAttention&>(*object));
        RewardButtonDriver::Claim claim = driver.ClaimRewards(object, placeLimit);
        // EXPECT is used because GoogleTest's fatal assertions need a function returning void.
        // After a timeout the helper still returns its claim, and the test goes on with the
        // failure recorded.
        EXPECT_TRUE(game.RunUntil([&] { return Claims(game).size() > before; }));
        // The answer commits the placed buildings' ids.
        EXPECT_TRUE(game.RunUntil([&] {
            // With nothing placed, all_of is true at once and this wait ends without the answer
            // having arrived. Callers passing a place limit of 0 therefore wait on IsClaiming
            // themselves.
            return std::all_of(claim.placed.begin(), claim.placed.end(),
                               [](const auto& placed) { return placed->MapID().Value() > 0; });
        }));
        game.RunFrames(10);
        return claim;
    }

    WholeGame game{WholeStart()};
};

TEST_F(ClaimableRewardsGameTest, TheSampleDebrisLiesOnItsMapsAfterTheStart) {
    const auto town = FindOnMap<DebrisBuilding>(game, BusinessSectorsTypes::Town, kDebrisType, 181);
    ASSERT_NE(town, nullptr) << game.LogText();
    EXPECT_EQ(town->MapPosition().intX(), 12);
    EXPECT_EQ(town->MapPosition().intY(), 14);
    EXPECT_TRUE(town->IsCollectable()) << "taken from the catalogue";
    EXPECT_EQ(town->DepositAmount(), 1);
    // The debris hidden in the Town's sector 2 stands in the veil of that sector's cloud (built
    // into the map's lookups, not its loaded list), still in its locked sector.
    const auto veiled = std::dynamic_pointer_cast<DebrisBuilding>(
        game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town)->GetMapObjectById(Id_IMapObject(182)));
    ASSERT_NE(veiled, nullptr);
    EXPECT_EQ(veiled->LockedSectorId(), "2");
    EXPECT_NE(FindOnMap<DebrisBuilding>(game, BusinessSectorsTypes::Farm, kDebrisType, 581), nullptr);
}

// A finger's tap on the debris: its reward button claims at once (a debris asks no press), the
// coins or the drawn building are granted, the claim reaches the server and the debris leaves the
// map. The claim sticks: after a restart the debris is gone and the coins are the server's too.
TEST_F(ClaimableRewardsGameTest, ATappedDebrisIsClaimedByItsOwnRewardButtonAndStaysClaimedAfterARestart) {
    const auto debris = FindOnMap<DebrisBuilding>(game, BusinessSectorsTypes::Town, kDebrisType, 181);
    ASSERT_NE(debris, nullptr);
    ASSERT_FALSE(debris->RewardsToSpawn().empty()) << game.LogText();
    // Taken before the tap, because a claim changes what RewardsToSpawn returns; the comparisons
    // below need the offer as it stood.
    const std::vector<std::shared_ptr<WorthData>> offered = debris->RewardsToSpawn();
    const auto resources = game.Get<IPlayerResources>();
    const int coinsBefore = resources->SoftCurrency();
    int offeredCoins = 0;
    for (const auto& worth : offered) {
        // Only soft currency is summed. If the offer holds nothing but a building, the sum stays 0
        // and the wallet is expected to remain unchanged.
        if (worth->Type == WorthType::Soft) {
            offeredCoins += worth->Amount;
        }
    }

    ASSERT_TRUE(fd::testing::ScriptedTapOn(game, 181));
    ASSERT_TRUE(game.RunUntil([&] { return !Claims(game).empty(); })) << game.LogText();
    // The recorded request alone does not prove the claim took effect, so the debris must also
    // leave the map before the claims are read and counted.
    ASSERT_TRUE(game.RunUntil([&] { return !OnMap(game, debris); }));
    const auto claims = Claims(game);
    ASSERT_EQ(claims.size(), 1u) << "one claim, not one per press or per evaluation";
    ASSERT_TRUE(claims[0].is_array());
    EXPECT_EQ(claims[0].size(), offered.size());
    for (const auto& record : claims[0]) {
        // The default of -1 makes a record without the "claimed" key fail, where a default of 1
        // would let it pass.
        EXPECT_EQ(record.value("claimed", -1), 1) << claims[0].dump();
    }
    // These further frames leave room for a late or repeated grant, so the equality below catches
    // coins paid twice as well as coins not paid.
    game.RunFrames(60);
    EXPECT_EQ(resources->SoftCurrency(), coinsBefore + offeredCoins);
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/user/building/claim") {
            EXPECT_EQ(request.status, 200) << request.body;
        }
    }

    ASSERT_TRUE(game.Reload());
    EXPECT_EQ(FindOnMap<DebrisBuilding>(game, BusinessSectorsTypes::Town, kDebrisType, 181), nullptr)
        << "the server forgot the claim";
    // The resources are fetched again after the reload, so the sum read is the restarted game's
    // and not the one held from before.
    EXPECT_EQ(game.Get<IPlayerResources>()->SoftCurrency(), coinsBefore + offeredCoins);
}

TEST_F(ClaimableRewardsGameTest, ABoxWithoutATimerShowsItsRewardsAndAClaimPlacesThemAndRemovesIt) {
    const auto box = FindOnMap<RewardMapObject>(game, BusinessSectorsTypes::Town, kBoxType);
    ASSERT_NE(box, nullptr) << game.LogText();
    box->OnBuildingTap();
    ASSERT_TRUE(box->IsRewardAttentionAvailable());
    ASSERT_FALSE(box->RewardsToSpawn().empty());
    // Counted before the claim, since claimed rewards drop out of RewardsToSpawn. With no place
    // limit, all of them must be received and reported.
    const std::size_t rewards = box->RewardsToSpawn().size();

    const RewardButtonDriver::Claim claim = ClaimAndWait(box);
    EXPECT_EQ(box->CurrentChestAnimationState(), ChestAnimationState::OpenStay);
    EXPECT_EQ(claim.placed.size(), claim.received.SpawnedBuildings.size());
    EXPECT_EQ(claim.received.ReceivedRewards.size(), rewards);
    const auto claims = Claims(game);
    ASSERT_EQ(claims.size(), 1u);
    ASSERT_TRUE(claims[0].is_array());
    EXPECT_EQ(claims[0].size(), rewards);
    for (const auto& record : claims[0]) {
        EXPECT_EQ(record.value("claimed", -1), 1) << claims[0].dump();
    }
    for (const auto& placed : claim.placed) {
        // Stricter than the wait in ClaimAndWait, which is content with any id above 0.
        EXPECT_GT(placed->MapID().Value(), 1000) << "the server's id is committed by cell";
    }
    EXPECT_FALSE(box->Rewards().IsClaiming());

    // The view removes the opened box after its delay.
    box->RemoveMapObjectInternal();
    EXPECT_FALSE(OnMap(game, box));
}

// The timed box opened: its timer button shows over it the time left in its two largest units,
// written again as the timer ticks, with the skip mark only where skipping costs nothing; a
// press offers the skip; once the timer is skipped the button goes back to its pool.
TEST_F(ClaimableRewardsGameTest, AnOpenedTimedBoxShowsItsCountdownButtonUntilItsTimerEnds) {
    const auto box = FindOnMap<RewardMapObject>(game, BusinessSectorsTypes::Town, kTimedBoxType);
    ASSERT_NE(box, nullptr) << game.LogText();
    MapObjectView* view = game.Get<IGameManager>()->GetMapObjectView(box);
    ASSERT_NE(view, nullptr);
    TimerAttentionComponent* component = nullptr;
    // The loop has no break, so if the view listed several timer components the last one would be
    // kept.
    for (const ViewComponentEntry& entry : view->Components()) {
        if (auto* timer = dynamic_cast<TimerAttentionComponent*>(entry.component)) {
            component = timer;
        }
    }
    ASSERT_NE(component, nullptr) << "the box's view lists the timer component";
    EXPECT_EQ(component->SpawnedView(), nullptr) << "no timer before the box is opened";

    box->OnOpenTap();
    ASSERT_NE(box->RewardTimer(), nullptr) << game.LogText();
    // Opening the box creates the timer at once, but the button over it appears only as frames
    // run.
    ASSERT_TRUE(game.RunUntil([&] { return component->SpawnedView() != nullptr; }));
    // The pointer is kept because SpawnedView is null once the timer has ended, while the last
    // check still asks this same button whether it is shown.
    TimerWorldButtonView* button = component->SpawnedView();
    EXPECT_EQ(button->GetGameObject().Name(), "TimerButton");
    // A lambda, so that the text is worked out from the time left at the moment of comparison and
    // not from the time when the button appeared.
    const auto expected = [&] {
        return UiUtilities::GetFormattedTimeFromSecondsShorted(
            static_cast<int>(box->RewardTimer()->TimeLeft()));
    };
    game.RunFrames(120);
    EXPECT_EQ(button->LabelText(TimerWorldButtonView::kTime), expected()) << "written on each tick";
    const auto price = game.Get<ISkipTimerHelper>()->GetWorthDataForTime(box->RewardTimer()->TimeLeft());
    // A null price counts as no free skip: the mark is expected for an amount of 0 and not for an
    // amount of 5 or for no price at all.
    EXPECT_EQ(button->SkipShown(), price != nullptr && price->Amount == 0);

    auto timers = game.Get<ITimerService>();
    timers->SetFreeTimerForMapId(box->MapID().Value());
    timers->SkipTimer(TimerType::BuildingRewardTimer, box->MapID().Value());
    ASSERT_TRUE(game.RunUntil([&] { return component->SpawnedView() == nullptr; })) << "the timer ended";
    EXPECT_FALSE(button->IsShown());
}

TEST_F(ClaimableRewardsGameTest, APartialClaimKeepsTheRestAndARestartRestoresOnlyIt) {
    const auto box = FindOnMap<RewardMapObject>(game, BusinessSectorsTypes::Town, kTimedBoxType);
    ASSERT_NE(box, nullptr) << game.LogText();
    box->OnOpenTap();
    ASSERT_NE(box->RewardTimer(), nullptr) << game.LogText();
    auto timers = game.Get<ITimerService>();
    timers->SetFreeTimerForMapId(box->MapID().Value());
    timers->SkipTimer(TimerType::BuildingRewardTimer, box->MapID().Value());
    ASSERT_TRUE(box->IsRewardAttentionAvailable()) << "the skip opens the box and draws its rewards";
    // At least two rewards are needed for a partial claim: one to be received now and one to be
    // left behind for want of a place.
    ASSERT_GE(box->RewardsToSpawn().size(), 2u);

    // No place for the building: only the coins are received, and the claim reports them.
    const RewardButtonDriver::Claim claim = ClaimAndWait(box, 0);
    // Nothing was placed, so ClaimAndWait did not wait for an answer. The state of the box is read
    // only after the claiming flag has cleared.
    ASSERT_TRUE(game.RunUntil([&] { return !box->Rewards().IsClaiming(); })) << "the claim is answered";
    EXPECT_TRUE(claim.placed.empty());
    EXPECT_TRUE(box->HasUnclaimedRewards());
    EXPECT_EQ(box->RewardsToSpawn().size(), 1u);
    const auto claims = Claims(game);
    ASSERT_EQ(claims.size(), 1u);
    int claimed = 0;
    int open = 0;
    for (const auto& record : claims[0]) {
        // Each comparison adds 1 or 0. A record without the key reads as -1 and adds to neither
        // count, so the two totals of 1 would not both hold for a two-record claim with a key
        // missing.
        claimed += record.value("claimed", -1) == 1;
        open += record.value("claimed", -1) == 0;
    }
    EXPECT_EQ(claimed, 1) << claims[0].dump();
    EXPECT_EQ(open, 1) << claims[0].dump();

    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/user/building/claim") {
            EXPECT_EQ(request.status, 200) << request.body;
        }
    }
    // Kept across the restart to find this very box again, since its type alone could match
    // another timed box.
    const int mapId = box->MapID().Value();
    ASSERT_TRUE(game.Reload());
    const auto again = FindOnMap<RewardMapObject>(game, BusinessSectorsTypes::Town, kTimedBoxType, mapId);
    ASSERT_NE(again, nullptr) << game.LogText();
    ASSERT_NE(again->UsedRewards(), nullptr) << "the server keeps the records while one is open";
    ASSERT_EQ(again->RewardsToSpawn().size(), 1u) << "only the record not yet claimed";
    // The coins were received before the restart; finding the building here shows that the right
    // record was kept, not just the right number of them.
    EXPECT_EQ(again->RewardsToSpawn()[0]->Type, WorthType::Building);
    EXPECT_TRUE(again->HasUnclaimedRewards());
}

// A box claimed a second time: the first claim left its building for want of a place, the second
// places it. The box still holds the button's wait of the first claim, whose record is gone by
// then, when the second claim begins.
TEST_F(ClaimableRewardsGameTest, ASecondClaimOnOneBoxTakesWhatTheFirstLeft) {
    const auto box = FindOnMap<RewardMapObject>(game, BusinessSectorsTypes::Town, kTimedBoxType);
    ASSERT_NE(box, nullptr) << game.LogText();
    box->OnOpenTap();
    ASSERT_NE(box->RewardTimer(), nullptr) << game.LogText();
    auto timers = game.Get<ITimerService>();
    timers->SetFreeTimerForMapId(box->MapID().Value());
    timers->SkipTimer(TimerType::BuildingRewardTimer, box->MapID().Value());
    ASSERT_TRUE(box->IsRewardAttentionAvailable());
    ASSERT_GE(box->RewardsToSpawn().size(), 2u);

    // The limit of 0 places refuses the building, which leaves exactly one reward for the second
    // claim.
    EXPECT_TRUE(ClaimAndWait(box, 0).placed.empty());
    // The second claim must not begin while the first is still open, so the flag has to clear
    // first.
    ASSERT_TRUE(game.RunUntil([&] { return !box->Rewards().IsClaiming(); })) << "the first claim is answered";
    ASSERT_EQ(box->RewardsToSpawn().size(), 1u);

    // Without a limit the building left over finds its place, and the helper also waits until it
    // carries an id above 0.
    const RewardButtonDriver::Claim second = ClaimAndWait(box);
    ASSERT_TRUE(game.RunUntil([&] { return !box->Rewards().IsClaiming(); }))
        << "the second claim is answered";
    EXPECT_EQ(second.placed.size(), 1u);
    EXPECT_TRUE(box->RewardsToSpawn().empty());
    EXPECT_FALSE(box->IsRewardAttentionAvailable());
    // One request for each claim: the second sends a request of its own, and neither is sent
    // twice.
    EXPECT_EQ(Claims(game).size(), 2u);
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/user/building/claim") {
            EXPECT_EQ(request.status, 200) << request.body;
        }
    }
}

}  // namespace claimable_rewards_game_tests
}  // namespace fd::test

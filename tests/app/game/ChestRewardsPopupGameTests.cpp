/*
 * Plays the chest popup in a whole game: a tap on one box opens it, and the tests follow its
 * lists, its open button, the claim request and the analytics event. The fixture starts the game
 * and finds the box on the Town map, then each test gets the popup from TapUntilShown. Progress
 * depends on frames that the tests run, so results are awaited with RunUntil or WaitForRequests,
 * and a few more frames follow where something must not happen twice.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "city/map/IContinuousLocationRetriever.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/popups/ChestRewardsPopupSettings.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "platform/analytics/AnalyticsValue.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"
#include "player/RewardSignals.h"
#include "support/WholeGame.h"
#include "ui/popups/ChestRewardsPopup.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace chest_rewards_popup_game_tests {

using fd::testing::WholeGame;

// The id of the placed object on the map, not of its building type. The claim request carries this
// number, while the analytics event carries the type.
constexpr int kBoxMapId = 140;

WholeGame::Options WholeStartOptions() {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.rebind = [](FarrowdaleGameContext& context) {
        // The player accepted data collection: the events reach the analytics back ends.
        context.BuildSettings->EnableLiveAnalytics(true);
    };
    return options;
}

// The items made in one of the popup's lists.
std::vector<ChestRewardItem*> ItemsOf(ChestRewardsPopup& popup, std::string_view list,
                                      std::string_view name) {
    std::vector<ChestRewardItem*> items;
    engine::GameObject* container = ui::FindDescendant(popup.GetGameObject(), list);
    // A missing list gives the same empty result as a list without items, so callers check the
    // size.
    if (container == nullptr) {
        return items;
    }
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        engine::GameObject& child = container->GetChild(i);
        if (child.Name() == name && child.ActiveSelf()) {
            if (auto* item = child.GetComponent<ChestRewardItem>()) {
                items.push_back(item);
            }
        }
    }
    return items;
}

// True only if the object is active together with its parents and its button is interactable. A
// missing object or button component gives false, so a false alone does not tell which condition
// failed.
bool IsUsable(ChestRewardsPopup& popup, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(popup.GetGameObject(), path);
    const auto* button = object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
    return object != nullptr && object->ActiveInHierarchy() && button != nullptr && button->IsInteractable();
}

class ChestRewardsPopupGameTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, which is why the tests use `box`
    // without a null check.
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
        ICityMap* town = game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        // The cast gives null for an object of another class as well as for no object; both stop
        // at the assertion below.
        box = std::dynamic_pointer_cast<RewardMapObject>(town->GetMapObjectById(Id_IMapObject(kBoxMapId)));
        ASSERT_NE(box, nullptr) << game.LogText();
    }

    // The box tapped as its view passes a tap on, until its popup shows and has checked for room.
    ChestRewardsPopup* TapUntilShown() {
        game.RunFrames(5);
        box->OnBuildingTap();
        const auto popups = game.Get<IPopupManager>();
        // Two waits follow each other: the manager must list the popup as active before it is
        // looked up, and then the popup itself must report that it is visible. A wait that runs
        // out returns null, since ASSERT macros work only in functions returning void.
        if (!game.RunUntil([&] { return popups->IsPopupActive<ChestRewardsPopupSettings>(); })) {
            return nullptr;
        }
        ChestRewardsPopup* popup = game.Find<ChestRewardsPopup>();
        if (popup == nullptr || !game.RunUntil([popup] { return popup->IsVisible(); })) {
            return nullptr;
        }
        return popup;
    }

    // Declared before `box`, so the box pointer is released before the game is torn down.
    WholeGame game{WholeStartOptions()};
    std::shared_ptr<RewardMapObject> box;
};

// A tap on the box, with room beside it, opens the chest popup rather than the reward button: it
// lists each reward the box can give once and every level of its kind with its own marked; open
// hides it and claims, and what was drawn is placed and reported once.
TEST_F(ChestRewardsPopupGameTest, TheBoxsPopupListsItsRewardsAndOpensIt) {
    ChestRewardsPopup* popup = TapUntilShown();
    ASSERT_NE(popup, nullptr) << game.LogText();

    const std::vector<ChestRewardItem*> rewards = ItemsOf(*popup, ChestRewardsPopup::kRewards, "Reward");
    EXPECT_FALSE(rewards.empty()) << game.LogText();
    std::set<int> keys;
    // Id and level are packed into one number: id 12 at level 3 gives 30012. Pairs stay distinct
    // while ids are below 10000.
    for (const ChestRewardItem* item : rewards) {
        EXPECT_TRUE(keys.insert(item->ShownId() + 10000 * item->ShownLevel()).second)
            << "reward " << item->ShownId() << ":" << item->ShownLevel() << " shown twice";
    }

    int catalogueLevels = 0;
    for (const auto& entry : game.Get<IMapObjectsData>()->MapObjects()) {
        // The condition adds 0 or 1. Level 0 entries are not counted, as the popup is expected to
        // leave them out.
        catalogueLevels +=
            entry != nullptr && entry->ObjectTypeID() == box->ObjectTypeID() && entry->Level() != 0;
    }
    const std::vector<ChestRewardItem*> levels = ItemsOf(*popup, ChestRewardsPopup::kLevels, "Level");
    ASSERT_EQ(static_cast<int>(levels.size()), catalogueLevels);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        engine::GameObject& item = levels[i]->GetGameObject();
        EXPECT_EQ(item.FindChild(ChestRewardItem::kSelected)->ActiveSelf(),
                  levels[i]->ShownLevel() == box->Level());
        // Every item but the last has its arrow on: with three levels, items 0 and 1 show it and
        // item 2 does not.
        EXPECT_EQ(item.FindChild(ChestRewardItem::kArrow)->ActiveSelf(), i + 1 < levels.size());
    }

    ASSERT_TRUE(IsUsable(*popup, ChestRewardsPopup::kOpenButton)) << game.LogText();
    EXPECT_FALSE(
        ui::FindDescendant(popup->GetGameObject(), ChestRewardsPopup::kCanNotOpenButton)->ActiveSelf());
    // Read before opening, because the claim empties this list; with nothing drawn, the later
    // check for an empty list would prove nothing.
    const std::size_t drawn = box->RewardsToSpawn().size();
    ASSERT_GT(drawn, 0u);

    ASSERT_TRUE(game.Press(popup->GetGameObject(), ChestRewardsPopup::kOpenButton));
    EXPECT_TRUE(game.RunUntil([&] {
        return !game.Get<IPopupManager>()->IsPopupActive<ChestRewardsPopupSettings>();
    })) << "opening hides the popup";
    ASSERT_TRUE(game.WaitForRequests("POST", "/v1/user/building/claim", 1)) << game.LogText();
    // A recorded request shows only that the claim was sent. Its effects are complete once the
    // popup has stopped processing and the box has stopped spawning.
    ASSERT_TRUE(game.RunUntil([&] { return !popup->IsProcessing() && !box->SpawningRewards(); }));
    // Gives a second claim time to arrive before the requests are counted.
    game.RunFrames(10);

    std::vector<localserver::RecordedRequest> claims;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == "/v1/user/building/claim") {
            claims.push_back(request);
        }
    }
    ASSERT_EQ(claims.size(), 1u) << "one press, one claim";
    bool namesTheBox = false;
    for (const auto& [name, value] : claims[0].parameters) {
        namesTheBox = namesTheBox || (name == "building_id" && value == std::to_string(kBoxMapId));
    }
    EXPECT_TRUE(namesTheBox) << "the claim names box " << kBoxMapId;
    EXPECT_TRUE(box->RewardsToSpawn().empty()) << "everything drawn was received";
    EXPECT_EQ(box->CurrentChestAnimationState(), ChestAnimationState::OpenStay);
    // Analytics hears the whole claim as the box's opening; a claim in part is no opening.
    const auto opened = game.FirebaseEvents("chest_open");
    ASSERT_EQ(opened.size(), 1u) << game.LogText();
    std::string typeId;
    for (const auto& parameter : opened[0].parameters) {
        // Keeps the value already found when later parameters have other names.
        typeId = parameter.name == "building_id" ? analytics::ValueText(parameter.value) : typeId;
    }
    // In this event building_id is the type, whereas the claim's parameter of the same name held
    // the map id 140.
    EXPECT_EQ(typeId, std::to_string(box->ObjectTypeID().Value()));
    game.Get<SignalOnClaimReward>()->Dispatch(box, false);
    EXPECT_EQ(game.FirebaseEvents("chest_open").size(), 1u) << "a claim in part";

    // Shown again with nothing left to spawn, its opening ends at once with open refused.
    auto again = std::make_shared<ChestRewardsPopupSettings>();
    again->MapObject = box;
    // Shows the popup directly through the manager, without a tap on the box.
    game.Get<IPopupManager>()->Show(again, {});
    ChestRewardsPopup* empty = nullptr;
    // The popup is looked up afresh on each poll, so `empty` is sure to be set once the wait
    // succeeds.
    ASSERT_TRUE(game.RunUntil([&] {
        empty = game.Find<ChestRewardsPopup>();
        return empty != nullptr && empty->IsVisible();
    })) << "the opening waits for nothing";
    EXPECT_TRUE(
        ui::FindDescendant(empty->GetGameObject(), ChestRewardsPopup::kCanNotOpenButton)->ActiveSelf());
    EXPECT_FALSE(IsUsable(*empty, ChestRewardsPopup::kOpenButton));
}

// A claim signal for another object claims nothing, and a second opening while the claim runs asks
// nothing more.
TEST_F(ChestRewardsPopupGameTest, ASecondOpeningWhileTheClaimRunsAsksNothingMore) {
    ChestRewardsPopup* popup = TapUntilShown();
    ASSERT_NE(popup, nullptr) << game.LogText();
    ICityMap* town = game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    // Picks the first object that is not the box, by pointer. The iterators come from separate
    // calls, so GetMapObjects() must return the same container each time.
    const auto other = std::find_if(town->GetMapObjects().begin(), town->GetMapObjects().end(),
                                    [this](const auto& object) { return object != box; });
    ASSERT_NE(other, town->GetMapObjects().end());
    game.Get<SignalClaimReward>()->Dispatch(*other);
    // Lets a wrongly started claim go out before the count of 0 is checked.
    game.RunFrames(10);
    EXPECT_EQ(game.RequestCount("/v1/user/building/claim"), 0u) << "another object's claim signal";
    EXPECT_TRUE(game.Get<IPopupManager>()->IsPopupActive<ChestRewardsPopupSettings>());

    ASSERT_TRUE(game.Press(popup->GetGameObject(), ChestRewardsPopup::kOpenButton));
    // Asks for the same box again through its own click signal instead of the popup's button; one
    // claim has to cover both.
    box->ClickOnRewardButton().Dispatch();
    ASSERT_TRUE(game.WaitForRequests("POST", "/v1/user/building/claim", 1)) << game.LogText();
    ASSERT_TRUE(game.RunUntil([&] { return !popup->IsProcessing(); }));
    game.RunFrames(10);
    EXPECT_EQ(game.RequestCount("/v1/user/building/claim"), 1u);
}

// A burst of free-cell changes while the popup shows: the open button is refused while a check is
// in flight, and once they end it is usable again with no disable request left over.
TEST_F(ChestRewardsPopupGameTest, ABurstOfFreeCellChangesLeavesOpenUsableOnceTheChecksEnd) {
    ChestRewardsPopup* popup = TapUntilShown();
    ASSERT_NE(popup, nullptr) << game.LogText();
    const auto retriever = game.Get<IContinuousLocationRetriever>();
    // Opening the popup has already run a check, so the burst is measured from this baseline.
    const int before = popup->RecalculationsStarted();
    for (int change = 0; change < 10; ++change) {
        retriever->OnFreeLocationsChanged().Dispatch();
        // A check may be over by the time Dispatch returns; the counter is then 0 and there is no
        // refusal to test.
        if (popup->RecalculateCounter() > 0) {
            EXPECT_FALSE(IsUsable(*popup, ChestRewardsPopup::kOpenButton))
                << "open while a check is in flight";
        }
    }
    ASSERT_TRUE(game.RunUntil([popup] { return popup->RecalculateCounter() == 0; }));
    // The number of checks is held to a range because changes may share one: ten changes may start
    // anything from 1 to 10.
    EXPECT_GE(popup->RecalculationsStarted() - before, 1);
    EXPECT_LE(popup->RecalculationsStarted() - before, 10);
    // A disable request that was not taken back would keep this above 0 after the last check.
    EXPECT_EQ(popup->ButtonCounter(), 0);
    EXPECT_TRUE(popup->CanReceiveRewards());
    EXPECT_TRUE(IsUsable(*popup, ChestRewardsPopup::kOpenButton));
}

}  // namespace chest_rewards_popup_game_tests
}  // namespace fd::test

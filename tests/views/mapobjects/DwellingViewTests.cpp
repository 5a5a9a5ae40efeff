/*
 * Checks the dwelling's map view against a fake house: its setup, its signal subscriptions, when
 * it may be moved, what a tap does and how an upgrade request is judged. Most tests prepare a fake
 * house, show a view for it, then tap or dispatch a signal and compare the counters kept by the
 * fakes. Signals and records belong to the fixture and outlive a single view, so several checks
 * compare with a count taken just before the action.
 */
#include "views/mapobjects/KindViewFixture.h"

#include <gtest/gtest.h>

namespace fd::dwelling_view_tests {

using namespace kind_view_fixture;

// --- Dwelling ---

// A house made at level 0 is shown at level 1; a higher one keeps its level. Either way its reward
// timer starts and the view announces itself once.
TEST_F(KindViewTest, ADwellingMadeAtLevelZeroIsShownAtLevelOne) {
    for (int made : {0, 1, 2}) {
        SCOPED_TRACE(made);
        auto house = std::make_shared<test::FakeDwelling>();
        house->level = made;
        // The counter carries over from one pass of the loop to the next, so each pass checks the
        // difference and not the total.
        const int announced = dwellingsShown;
        DwellingMapObjectView& view = Shown<DwellingMapObjectView>(house);
        // The level is corrected on the model itself, not just in what is displayed: 0 becomes 1,
        // while 1 and 2 stay.
        EXPECT_EQ(house->level, made == 0 ? 1 : made);
        EXPECT_FALSE(view.KeepConstructAnimation());
        EXPECT_EQ(house->rewardTimers, 1);
        EXPECT_EQ(dwellingsShown, announced + 1);
        EXPECT_EQ(view.TargetModel().get(), static_cast<IDwellingHouseMapObject*>(house.get()));
    }
}

// While shown, any drag and the end of the construct mode refresh the house's attention; the
// construct mode's start does not. Once disposed, none of them reaches the view, and a view taken
// again listens once, not twice.
TEST_F(KindViewTest, ADwellingListensWhileShownAndNotAfterItsDisposal) {
    auto house = std::make_shared<test::FakeDwelling>();
    DwellingMapObjectView& view = Shown<DwellingMapObjectView>(house);
    RecordingAttention& attention = AttentionOf(view);

    int before = attention.updates;
    drag.Dispatch(nullptr, {});
    EXPECT_EQ(attention.updates, before + 1);
    before = attention.updates;
    constructMode.Dispatch(false);
    // Ending the construct mode, dispatched as false, must refresh at least once; the drag above
    // must refresh exactly once.
    EXPECT_GE(attention.updates, before + 1);

    view.DisposeView();
    // The same view is used again with the same house, so a subscription left over from the first
    // showing would make the next drag count two refreshes.
    view.InitializeView(house);
    before = attention.updates;
    drag.Dispatch(nullptr, {});
    EXPECT_EQ(attention.updates, before + 1) << "one subscription after the view came back";

    view.DisposeView();
    // Counted after the disposal, so a refresh made by the disposal itself would not disturb the
    // check.
    before = attention.updates;
    drag.Dispatch(nullptr, {});
    constructMode.Dispatch(false);
    EXPECT_EQ(attention.updates, before);
}

// A house moves only when its model may move and is unblocked by hand.
TEST_F(KindViewTest, ADwellingMovesOnlyWhenItsModelMayAndIsUnblocked) {
    struct Case {
        bool movable;
        bool manualUnblock;
        bool moves;
    };
    for (const Case& each : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        auto house = std::make_shared<test::FakeDwelling>();
        house->movable = each.movable;
        house->manualUnblock = each.manualUnblock;
        EXPECT_EQ(Shown<DwellingMapObjectView>(house).IsMovable(), each.moves)
            << each.movable << " " << each.manualUnblock;
    }
}

// One house state and the full effect of one tap on it. Counts that stay at zero matter as much as
// the others, since they show that the tap stopped at the right branch.
struct DwellingTapCase {
    const char* name;
    std::function<void(test::FakeDwelling&, KindViewTest&)> arrange;
    // What the tap does.
    int skips;
    int unlocks;
    int timersStarted;
    int claims;
    int uiPieces;
    int highlightsRemoved;
    bool upgradePanel;
    bool shopTapped;
};

class DwellingTapTest : public KindViewTest, public ::testing::WithParamInterface<DwellingTapCase> {};

TEST_P(DwellingTapTest, TheHousesStateDecidesWhatATapDoes) {
    const DwellingTapCase& tap = GetParam();
    auto house = std::make_shared<test::FakeDwelling>();
    // The house is arranged before its view is shown, so the view is initialized with the state
    // under test.
    tap.arrange(*house, *this);
    DwellingMapObjectView& view = Shown<DwellingMapObjectView>(house);
    ASSERT_TRUE(view.Appear);
    // Taken after showing, so that only refreshes caused by the tap are counted below.
    const int refreshed = AttentionOf(view).updates;

    view.OnMapObjectViewTap();

    EXPECT_EQ(house->skips, tap.skips);
    if (tap.skips > 0) {
        EXPECT_EQ(house->skippedWithCallback, std::vector<bool>{true});
        EXPECT_EQ(AttentionOf(view).updates, refreshed + 1) << "the skip refreshes the attention";
    }
    EXPECT_EQ(house->unlocks, tap.unlocks);
    EXPECT_EQ(house->timersStarted, tap.timersStarted);
    EXPECT_EQ(house->claims, tap.claims);
    EXPECT_EQ(house->uiPieces, tap.uiPieces);
    EXPECT_EQ(highlight->removed, tap.highlightsRemoved);
    // A null here means the tap ended before the shop was told about this view.
    EXPECT_EQ(shop->tapped, tap.shopTapped ? &view : nullptr);
    ASSERT_EQ(opened.size(), tap.upgradePanel ? 1u : 0u);
    if (tap.upgradePanel) {
        EXPECT_EQ(opened[0].type, std::type_index(typeid(IHouseUpgradePanelView)));
        const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&opened[0].argument);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->get(), static_cast<IMapBuilding*>(house.get()));
    }
}

// Several rows set more than one flag on purpose, to pin which state wins when two apply.
// Reordering the checks in the tap handling can therefore break a row even though each state still
// works alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DwellingTapTest,
    ::testing::Values(
        // name, arrange; skips, unlocks, timers, claims, ui pieces, highlights removed, upgrade
        // panel, shop told
        DwellingTapCase{"OpensTheUpgradePanel", [](test::FakeDwelling&, KindViewTest&) {}, 0, 0, 0, 0, 0, 0,
                        true, true},
        DwellingTapCase{"UnconfirmedConstruction",
                        [](test::FakeDwelling& house, KindViewTest&) {
                            // The house is also marked ready to pick up, yet nothing is unlocked:
                            // an unconfirmed construction comes first.
                            house.verified = false;
                            house.constructFinished = false;
                            house.timerFinished = true;
                            house.readyToPickUp = true;
                        },
                        0, 0, 0, 0, 0, 0, false, false},
        DwellingTapCase{"WaitingForThePickUpAnimationEvenWithRewards",
                        [](test::FakeDwelling& house, KindViewTest&) {
                            house.waitingForPickUp = true;
                            house.unclaimedRewards = true;
                        },
                        0, 0, 0, 0, 0, 0, false, false},
        DwellingTapCase{"TimerRunning",
                        [](test::FakeDwelling& house, KindViewTest&) {
                            // Both flags are set and the result is one skip and no unlock, so a
                            // running timer wins over readiness.
                            house.inProgress = true;
                            house.readyToPickUp = true;
                        },
                        1, 0, 0, 0, 0, 0, false, false},
        DwellingTapCase{"TimerRunOut",
                        [](test::FakeDwelling& house, KindViewTest&) {
                            // Being ready wins over being fulfilled: the tap unlocks once and
                            // starts no new timer.
                            house.readyToPickUp = true;
                            house.fulfilled = true;
                        },
                        0, 1, 0, 0, 0, 0, false, false},
        DwellingTapCase{"FulfilledStartsTheTimer",
                        [](test::FakeDwelling& house, KindViewTest&) { house.fulfilled = true; }, 0, 0, 1, 0,
                        0, 0, false, false},
        DwellingTapCase{"DwellingPanelOpenFollowsThisHouse",
                        [](test::FakeDwelling& house, KindViewTest& test) {
                            // The open panel takes precedence over the waiting rewards: claims
                            // stay at 0, while one UI piece is made for this house and one
                            // highlight is removed.
                            test.ui->visible.insert(typeid(IDwellingPanelView));
                            house.unclaimedRewards = true;
                        },
                        0, 0, 0, 0, 1, 1, false, true},
        DwellingTapCase{"GateClosed",
                        [](test::FakeDwelling& house, KindViewTest& test) {
                            // The closed gate stops the claim, but the shop has already been told
                            // of the tap, so the shop flag is still true.
                            test.gate->open = false;
                            house.unclaimedRewards = true;
                        },
                        0, 0, 0, 0, 0, 0, false, true},
        DwellingTapCase{"RewardsWaitingAreClaimed",
                        [](test::FakeDwelling& house, KindViewTest&) { house.unclaimedRewards = true; }, 0, 0,
                        0, 1, 0, 0, false, true}),
    [](const ::testing::TestParamInfo<DwellingTapCase>& param) { return std::string(param.param.name); });

// The upgrade attention asks the city for the house's population less twice that of the level
// below, and opens the upgrade panel only when it fits; else the population limit popup shows.
// Without the level data nothing opens and the miss is logged.
TEST_F(KindViewTest, TheDwellingsUpgradeCheckAsksForItsLevelLessTwiceTheLevelBelow) {
    auto house = std::make_shared<test::FakeDwelling>();
    house->level = 2;
    // The second part of the key is the level. For this house at level 2 the request is 35 - 2 *
    // 10 = 15.
    levels->entries[{3, 1}] = std::make_shared<test::PopulationLevel>(10);
    levels->entries[{3, 2}] = std::make_shared<test::PopulationLevel>(35);
    SignalOnBuildingUpgradeAttentionTap upgradeTap;
    // Bound before the view is shown, so that the view can be given this signal and hear the
    // dispatches below.
    binder.Bind<SignalOnBuildingUpgradeAttentionTap>().ToValue(upgradeTap);
    Shown<DwellingMapObjectView>(house);

    // Room for exactly the 15 asked is enough; the next step, with 14, is one short and gets the
    // popup instead.
    population->room = 15;
    upgradeTap.Dispatch(house);
    EXPECT_EQ(population->asked, std::vector<int>{15});
    EXPECT_EQ(OpenedTypes(), std::vector<std::type_index>{typeid(IUpgradeWithProductsPanelView)});
    EXPECT_TRUE(popups->shown.empty());

    population->room = 14;
    upgradeTap.Dispatch(house);
    // The list still holds the panel from the first dispatch, so a size of 1 means the second
    // opened nothing.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(popups->shown, std::vector<std::string>{"PopulationLimitPopupView"});

    // Removing the level below leaves the house's own level data in place, so one missing entry of
    // the two is enough to stop the upgrade.
    levels->entries.erase({3, 1});
    upgradeTap.Dispatch(house);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(popups->shown.size(), 1u);
    // The two requests come from the earlier dispatches; without level data the city is not asked
    // at all.
    EXPECT_EQ(population->asked.size(), 2u);
    EXPECT_EQ(Logged("[DwellingMapObjectView] No dwelling level data"), 1);
}

}  // namespace fd::dwelling_view_tests

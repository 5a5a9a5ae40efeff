/*
 * Checks when the level-up panel grants awards, how it reveals and claims them, how it queues, and
 * how a jump of several levels is combined. The scene tests set awards by level index, raise the
 * level, which opens the panel, and then advance time with Run while tapping or hiding it. Grants
 * are read from the awards themselves, item flights and HUD changes from the fixture's listeners.
 * The parameterized test at the end calls CombineLevelUpAwards directly, without a scene.
 */
#include "player/levelup/LevelUpPanelFixture.h"

#include <gtest/gtest.h>

namespace fd::test::level_up_panel_tests {

using namespace level_up_panel_fixture;

TEST_F(LevelUpPanelTest, ProductsAreGrantedOnOpenTheOtherAwardsOnCloseAndEachFliesToItsCounter) {
    auto wood = Products(kWood, 5);
    auto coins = Coins(100);
    SetAwards(2, {wood, coins});
    // Rises from index 1 to 2, so the awards set at index 2 are the ones shown.
    RaiseLevel(1, 1);

    LevelUpPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the announcement opens the panel";
    EXPECT_EQ(panel->LevelText(), "3") << "the player sees the level index + 1";
    EXPECT_TRUE(panel->IsWaitingForTap());
    EXPECT_FALSE(panel->ClickLocked());
    EXPECT_EQ(wood->granted, (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 5}}));
    EXPECT_EQ(Grants(*coins), 0) << "coins wait for the close";
    // Opening the panel hides the bottom HUD; the matching true arrives by the time the panel has
    // closed.
    EXPECT_EQ(hudBottom, std::vector<bool>{false});

    TapRewardBox();
    EXPECT_TRUE(mediator->DidTap());
    EXPECT_EQ(panel->CurrentState(), LevelUpPanelView::kToRewardState);
    // Two items revealed (0.5 s, then 2 s apart), 4 s of waiting for a claim, the claim's second
    // before the flight and two seconds after it.
    Run(0.5 + 2 * 2.0 + 4.0 + 1.0 + 2.0 + 0.3);

    EXPECT_EQ(Panel(), nullptr) << "the panel closes once its hide has played";
    EXPECT_TRUE(mediator->DidClaim()) << "with no second tap the panel claims by itself";
    EXPECT_EQ(Grants(*wood), 1);
    EXPECT_EQ(coins->granted,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 100}}));
    // Flights follow the order of the award list, wood before coins.
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0].Target(), FlyDestinationType::Warehouse);
    EXPECT_EQ(flights[0].AmountText, "5");
    EXPECT_EQ(flights[1].Target(), FlyDestinationType::SoftCoins);
    EXPECT_EQ(flights[1].AmountText, "100");
    EXPECT_EQ(hudBottom, (std::vector<bool>{false, true}));
    EXPECT_EQ(closes, 1);
}

TEST_F(LevelUpPanelTest, ClosingWithoutATapGrantsTheOtherAwardsOnce) {
    auto wood = Products(kWood, 5);
    auto coins = Coins(100);
    auto premium = Premium(3);
    SetAwards(4, {wood, coins, premium});
    RaiseLevel(3, 1);
    ASSERT_NE(Panel(), nullptr);

    // Hides the panel before the reward box is tapped, so the coins and premium have to be granted
    // by the close itself.
    Instance<HideWindowSignal>().Dispatch(typeid(LevelUpPanelView));
    Run(0.5);
    EXPECT_EQ(Panel(), nullptr);
    // A second hide, with the panel already gone, must not grant again or count as another close.
    Instance<HideWindowSignal>().Dispatch(typeid(LevelUpPanelView));
    // Long enough for a delayed claim or flight to show up if one were still pending.
    Run(10.0);

    EXPECT_EQ(Grants(*wood), 1);
    EXPECT_EQ(Grants(*coins), 1);
    EXPECT_EQ(Grants(*premium), 1);
    EXPECT_TRUE(flights.empty()) << "nothing was revealed, so nothing flies";
    EXPECT_EQ(closes, 1);
}

TEST_F(LevelUpPanelTest, ATapBeforeTheFirstItemIsIgnoredAndATapAfterItClaimsWithEveryItemShown) {
    auto wood = Products(kWood, 5);
    auto coins = Coins(100);
    auto premium = Premium(3);
    SetAwards(2, {wood, coins, premium});
    RaiseLevel(1, 1);
    TapRewardBox();
    // The first item appears 0.5 s after the opening tap, so at 0.2 s there is nothing to claim
    // yet.
    Run(0.2);
    TapRewardBox();
    EXPECT_FALSE(mediator->DidClaim()) << "no item shown yet";

    // Brings the time since the first tap to 0.6 s: past the first item at 0.5 s, well before the
    // second at 2.5 s.
    Run(0.4);
    ASSERT_EQ(mediator->ShownItemCount(), 1u);
    TapRewardBox();
    EXPECT_TRUE(mediator->DidClaim());
    EXPECT_EQ(mediator->ShownItemCount(), 3u) << "the items left appear at once";
    EXPECT_EQ(Grants(*coins), 1) << "the claim grants the other awards";
    TapRewardBox();
    // The flight starts one second after the claim, and 1.1 s passes that point by one tick. A
    // repeated claim would show as more than three flights.
    Run(1.1);
    EXPECT_EQ(flights.size(), 3u) << "a tap after the claim changes nothing";
    // The panel closes about two seconds after the flight; together with the 1.1 s this makes 3.1
    // s since the claim.
    Run(2.0);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Grants(*wood), 1);
    EXPECT_EQ(Grants(*coins), 1);
    EXPECT_EQ(Grants(*premium), 1);
}

TEST_F(LevelUpPanelTest, AJumpOfSeveralLevelsFoldsTheSkippedCountsAndGrantsTheirOtherAwardsToo) {
    // From level 4 to 7: levels 5 and 6 are skipped.
    auto wood7 = Products(kWood, 10);
    auto coins7 = Coins(50);
    auto wood5 = Products(kWood, 3);
    auto premium5 = Premium(2);
    auto wood6 = Products(kWood, 4);
    auto stone6 = Products(kStone, 2);
    auto coins6 = Coins(20);
    // Awards can be set in any order, since each call replaces the list of one level index.
    SetAwards(7, {wood7, coins7});
    SetAwards(5, {wood5, premium5});
    SetAwards(6, {wood6, stone6, coins6});
    RaiseLevel(4, 3);
    ASSERT_NE(Panel(), nullptr);

    // Wood from levels 5 and 6 and coins from level 6 fold into level 7's awards and so are absent
    // here. What is left follows in level order: premium from 5, then stone from 6.
    EXPECT_EQ(mediator->Awards(),
              (std::vector<std::shared_ptr<IAwardAction>>{wood7, coins7, premium5, stone6}))
        << "the skipped awards of kinds level 7 lacks are listed after its own";
    // 10 of its own plus 3 and 4 carried over make 17, granted once as the panel opens.
    EXPECT_EQ(wood7->granted,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 17}}));
    EXPECT_EQ(Grants(*stone6), 1) << "another product is granted on its own";
    EXPECT_EQ(Grants(*wood5) + Grants(*wood6), 0) << "folded counts are not granted twice";

    TapRewardBox();
    Run(0.5 + 4 * 2.0 + 4.0 + 1.0 + 2.0 + 0.3);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(flights.size(), 4u) << "every award of the jump is shown and flies";
    // 50 of its own plus 20 from level 6, granted by the claim the panel makes without a second
    // tap.
    EXPECT_EQ(coins7->granted,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 70}}));
    EXPECT_EQ(premium5->granted,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::LevelUp, 2}}));
    EXPECT_EQ(Grants(*coins6), 0);

    // Reaching level 7 again grants its own counts again, not what the last jump carried.
    RaiseLevel(6, 1);
    // From 6 to 7 no level is skipped, so the carried count falls back to 0. The earlier grant of
    // 17 is still in the record, which is why the last entry is read.
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(wood7->granted.back().second, 10);
}

TEST_F(LevelUpPanelTest, ThePanelQueuesBehindAnotherQueueablePanelAndDragsWaitUntilItOpens) {
    auto wood = Products(kWood, 5);
    SetAwards(2, {wood});
    // This panel takes the place in front, so the level-up panel has to wait in the container's
    // queue.
    Instance<ShowWindowSignal>().Dispatch(typeid(QueuedPanelView), std::any{});
    ASSERT_NE(manager->GetActiveView(typeid(QueuedPanelView)), nullptr);

    RaiseLevel(1, 1);
    EXPECT_EQ(Panel(), nullptr) << "the level-up waits for the other panel";
    // Counts the waiting panel, not the one already open.
    EXPECT_EQ(container->QueuedCount(), 1u);
    EXPECT_TRUE(experience->WaitUntilLevelUpPopupOpened()) << "drags wait for the panel";
    // Products are granted when the panel opens, not when the level rises, so waiting in the queue
    // delays them too.
    EXPECT_EQ(Grants(*wood), 0);

    Instance<HideWindowSignal>().Dispatch(typeid(QueuedPanelView));
    Run(0.2);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_FALSE(experience->WaitUntilLevelUpPopupOpened()) << "drags work once it is open";
    EXPECT_EQ(Grants(*wood), 1);
}

TEST_F(LevelUpPanelTest, AHardCloseLeavesThePanelOpen) {
    EXPECT_TRUE(Filter().NeverHardClosed.contains(typeid(LevelUpPanelView)));
    EXPECT_TRUE(Filter().DefaultOnlyVisible.contains(typeid(LevelUpPanelView)));
    // No awards are set here; the panel opens for a level with an empty list as well.
    RaiseLevel(1, 1);
    ASSERT_NE(Panel(), nullptr);
    // The argument true asks for the hard close, which the NeverHardClosed entry exempts this
    // panel from.
    manager->HideAll(true);
    Run(0.2);
    EXPECT_NE(Panel(), nullptr);
}

// ---- combining the awards of a jump ----

struct CombineRow {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits or underscores.
    const char* name;
    AwardActionTypes kind;
    // Read for Resources rows alone; the other kinds have no product to compare.
    bool sameProduct;
    bool folds;
};

// The leading :: matters: inside fd, a plain testing would find the project's own fd::testing
// first.
class CombineLevelUpAwardsTest : public ::testing::TestWithParam<CombineRow> {};

TEST_P(CombineLevelUpAwardsTest, ASkippedAwardFoldsOnlyIntoACountOfTheSameThing) {
    const CombineRow& row = GetParam();
    const bool product = row.kind == AwardActionTypes::Resources;
    auto current =
        std::make_shared<TestAward>(row.kind, 10, product ? std::optional<int>(kWood) : std::nullopt);
    auto skipped = std::make_shared<TestAward>(
        row.kind, 4, product ? std::optional<int>(row.sameProduct ? kWood : kStone) : std::nullopt);
    // Indices 0 to 3, where 3 is the level reached and 2 the one skipped; the others have no
    // awards.
    std::vector<UserLevel> table(4);
    table[3].awards = {current};
    table[2].awards = {skipped};
    const MUserLevelsBalanceData levels(std::move(table), 0);

    // A rise from 1 to 3 takes in index 2. The level it starts from is not included.
    const auto awards = CombineLevelUpAwards(levels, 1, 3);

    if (row.folds) {
        EXPECT_EQ(awards, (std::vector<std::shared_ptr<IAwardAction>>{current}));
        // 10 of its own plus the 4 carried over. The folded award no longer appears in the list.
        EXPECT_EQ(current->AwardCount(), 14);
    } else {
        // The skipped award stays separate and follows the current one, whose count is left at 10.
        EXPECT_EQ(awards, (std::vector<std::shared_ptr<IAwardAction>>{current, skipped}));
        EXPECT_EQ(current->AwardCount(), 10);
    }
    // The table shares the same award objects, so this second call works on the count the first
    // one changed. Starting at 2 skips nothing, and 14 must drop back to 10.
    EXPECT_EQ(CombineLevelUpAwards(levels, 2, 3), (std::vector<std::shared_ptr<IAwardAction>>{current}))
        << "a rise of one level takes only its own awards";
    EXPECT_EQ(current->AwardCount(), 10) << "and sets the carried count anew";
}

// Coins, energy and equal products fold. A different product does not, and neither do experience
// and level-up awards, even when both levels hold the same kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CombineLevelUpAwardsTest,
    ::testing::Values(CombineRow{"Coins", AwardActionTypes::SoftCurrency, true, true},
                      CombineRow{"Energy", AwardActionTypes::Energy, true, true},
                      CombineRow{"SameProduct", AwardActionTypes::Resources, true, true},
                      CombineRow{"OtherProduct", AwardActionTypes::Resources, false, false},
                      CombineRow{"Experience", AwardActionTypes::Experience, true, false},
                      CombineRow{"LevelUp", AwardActionTypes::LevelUp, true, false}),
    [](const ::testing::TestParamInfo<CombineRow>& row) { return row.param.name; });

}  // namespace fd::test::level_up_panel_tests

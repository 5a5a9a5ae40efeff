/*
 * Checks the castle's map view against a fake castle: first what showing the view does, then what
 * a single tap does in different castle states. The tap cases are rows of a table. A row's arrange
 * step runs after the view is shown and before the tap, and the remaining fields are the expected
 * outcome, read back from what the fake and the fixture recorded. Rows set only what differs from
 * the fake's defaults, so an untouched castle counts as repaired.
 */
#include "views/mapobjects/KindViewFixture.h"

#include <gtest/gtest.h>

namespace fd::castle_view_tests {

using namespace kind_view_fixture;

// --- Castle ---

// The castle stands in the town whatever its model says, cannot be moved, starts its reward timer
// as it is shown, and logs a model without timed rewards (the view stays usable).
TEST_F(KindViewTest, TheCastleStandsInTheTownAndStartsItsRewardTimer) {
    auto castle = std::make_shared<test::FakeCastle>();
    CastleMapObjectView& view = Shown<CastleMapObjectView>(castle);
    EXPECT_EQ(castle->rewardTimers, 1);
    EXPECT_EQ(view.SectorId(), Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    EXPECT_FALSE(view.IsMovable());

    auto plain = std::make_shared<testing::ViewModel>();
    plain->sector = 3;
    CastleMapObjectView& other = Shown<CastleMapObjectView>(plain, "Other");
    // The message names the model's concrete class, so renaming or moving testing::ViewModel also
    // changes this expected text.
    EXPECT_EQ(Logged("Expected ITimedRewards but got fd::testing::ViewModel"), 1);
    EXPECT_EQ(other.SectorId(), Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
    EXPECT_TRUE(other.GetGameObject().ActiveSelf());
}

// A row gets the fixture as well as the castle and the view, because some cases depend on state
// held there: the gate, the visible panels and the build confirm.
struct CastleTapCase {
    const char* name;
    std::function<void(test::FakeCastle&, CastleMapObjectView&, KindViewTest&)> arrange;
    // What the tap does.
    bool punch;
    // Hidden and shown are separate flags because one tap can do both: with the panel already open
    // it is hidden and then opened again.
    bool panelHidden;
    bool panelShown;
    bool repairBubble;
    int skips;
    int unlocks;
};

class CastleTapTest : public KindViewTest, public ::testing::WithParamInterface<CastleTapCase> {};

TEST_P(CastleTapTest, TheCastlesRepairDecidesWhatATapDoes) {
    const CastleTapCase& tap = GetParam();
    auto castle = std::make_shared<test::FakeCastle>();
    CastleMapObjectView& view = Shown<CastleMapObjectView>(castle);
    ASSERT_TRUE(view.Appear);
    // Arranging after the view is shown means the row affects only what the tap reads, not how the
    // view was set up.
    tap.arrange(*castle, view, *this);

    view.OnMapObjectViewTap();

    EXPECT_EQ(view.ScaleTween().IsActive(), tap.punch);
    // Comparing the whole list also fails when another panel is hidden or the same one is hidden
    // twice.
    EXPECT_EQ(hidden, tap.panelHidden ? std::vector<std::type_index>{typeid(ICastlePanelView)}
                                      : std::vector<std::type_index>{});
    // This has to be an ASSERT: with an empty list the test must stop before opened[0] is read.
    ASSERT_EQ(opened.size(), tap.panelShown ? 1u : 0u);
    if (tap.panelShown) {
        EXPECT_EQ(opened[0].type, std::type_index(typeid(ICastlePanelView)));
        // any_cast matches the stored type exactly, so the panel argument must be held as a
        // shared_ptr to IMapBuilding; a shared_ptr to the concrete castle would give null here.
        const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&opened[0].argument);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->get(), static_cast<IMapBuilding*>(castle.get()));
        EXPECT_EQ(shop->tapped, &view);
    }
    EXPECT_EQ(bubbles, tap.repairBubble ? std::vector<MapObjectView*>{&view} : std::vector<MapObjectView*>{});
    EXPECT_EQ(castle->skips, tap.skips);
    if (tap.skips > 0) {
        EXPECT_EQ(castle->skippedWithCallback, std::vector<bool>{true});
    }
    EXPECT_EQ(castle->unlocks, tap.unlocks);
}

// The row names become the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, CastleTapTest,
    ::testing::Values(
        // name, arrange; punch, panel hidden, panel shown, repair bubble, skips, unlocks
        CastleTapCase{"RepairedOpensItsPanel", [](test::FakeCastle&, CastleMapObjectView&, KindViewTest&) {},
                      true, false, true, false, 0, 0},
        CastleTapCase{"RepairedWithItsPanelOpenHidesAndOpensIt",
                      [](test::FakeCastle&, CastleMapObjectView&, KindViewTest& test) {
                          test.ui->visible.insert(typeid(ICastlePanelView));
                      },
                      true, true, true, false, 0, 0},
        CastleTapCase{
            "RepairedWithTheGateClosed",
            [](test::FakeCastle&, CastleMapObjectView&, KindViewTest& test) { test.gate->open = false; },
            true, false, false, false, 0, 0},
        CastleTapCase{
            "RepairedWhileBuildConfirmIsActive",
            [](test::FakeCastle&, CastleMapObjectView&, KindViewTest& test) { test.ActivateBuildConfirm(); },
            false, false, false, false, 0, 0},
        CastleTapCase{
            "NotInteractable",
            [](test::FakeCastle&, CastleMapObjectView& view, KindViewTest&) { view.Interactable = false; },
            false, false, false, false, 0, 0},
        CastleTapCase{"RepairTimerRunning",
                      [](test::FakeCastle& castle, CastleMapObjectView&, KindViewTest&) {
                          castle.repaired = false;
                          castle.inProgress = true;
                      },
                      false, false, false, false, 1, 0},
        CastleTapCase{"RepairTimerRunOut",
                      [](test::FakeCastle& castle, CastleMapObjectView&, KindViewTest&) {
                          // With inProgress left alone, the unrepaired castle is ready, so the tap
                          // unlocks it once and skips nothing.
                          castle.repaired = false;
                          castle.readyToPickUp = true;
                      },
                      false, false, false, false, 0, 1},
        CastleTapCase{
            "UnrepairedAsksForTheRepairBubble",
            [](test::FakeCastle& castle, CastleMapObjectView&, KindViewTest&) { castle.repaired = false; },
            false, false, false, true, 0, 0}),
    [](const ::testing::TestParamInfo<CastleTapCase>& param) { return std::string(param.param.name); });

}  // namespace fd::castle_view_tests

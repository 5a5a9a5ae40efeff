/*
 * Checks where a bought building is created, what is asked on the way and what stops the purchase.
 * The first tests follow the three routes, from the camera, at the finger and at a given cell, and
 * read the doubles' records afterwards. The parameterised test then takes the camera purchase that
 * succeeds and changes one answer per row, so each row shows a single reason to stop. The last
 * test covers the silent tutorial stop and the skipped population check.
 */
#include "ui/panels/BuildingShopPurchaseFixture.h"

#include <gtest/gtest.h>

namespace fd::test::building_shop_service_purchase_tests {

using namespace building_shop_purchase_fixture;

// The search starts at (12, 7), the placement double answers (4, 6), and the building must go to
// the answer and not to the start. The building needs a population of 3 and costs 400, and each is
// asked about exactly once.
TEST_F(BuildingShopPurchaseTest, FromTheCameraTheBuildingIsCreatedAtTheFreeCellFoundNearTheCentre) {
    Buy();
    // An assertion that ends the test, because the next lines index the first element.
    ASSERT_EQ(placement->starts.size(), 1U);
    EXPECT_EQ(placement->starts[0], (engine::Vector2Int{12, 7})) << "the cell under the camera's centre";
    EXPECT_EQ(placement->sizes[0], (engine::Vector2Int{2, 2}));
    EXPECT_EQ(construction->atCell, (std::vector<engine::Vector2Int>{{4, 6}}));
    EXPECT_EQ(construction->sources, (std::vector<BuildingSource>{BuildingSource::BuyMenuClick}));
    // The pair reads construct true, autoMerge false.
    EXPECT_EQ(merge->started, (std::vector<std::pair<bool, bool>>{{true, false}}))
        << "auto-merge as HasEnoughSpace";
    EXPECT_EQ(successes, (std::vector<BuildingItem*>{&item}));
    EXPECT_EQ(shortages, 0);
    EXPECT_EQ(uiActions, (std::vector<std::string>{"Building"}));
    EXPECT_EQ(population->asked, (std::vector<int>{3}));
    EXPECT_EQ(wallet->asked, (std::vector<int>{400}));
    EXPECT_TRUE(wallet->popupAllowed);
    EXPECT_TRUE(previews.empty()) << "the preview is for a building at the finger";
    EXPECT_TRUE(wallet->paid.empty()) << "nothing is charged before the building is mounted";
}

// Two purchases share one set of records. The second is therefore read through sources.back(), and
// the empty starts at the end covers both of them.
TEST_F(BuildingShopPurchaseTest, AtTheFingerOrAtAGivenCellThePlacementSaysWhere) {
    item.ForceDrag();
    tutorials->completed = false;  // a drag buys before the opening tutorial ends
    Buy();
    ASSERT_EQ(construction->atFinger.size(), 1U);
    EXPECT_EQ(construction->sources.back(), BuildingSource::BuyMenuTooltipDrag);
    EXPECT_EQ(successes.size(), 1U);
    ASSERT_EQ(previews.size(), 1U);
    EXPECT_EQ(previews[0].Population, 3);
    EXPECT_EQ(previews[0].Experience, 12);
    ASSERT_TRUE(previews[0].Price.has_value());
    EXPECT_EQ(previews[0].Price->SoftPrice, 400);
    EXPECT_EQ(previews[0].AvaibleWorkers, 0);
    EXPECT_TRUE(previews[0].Comparative);

    // This item was never forced to drag, so the given cell decides the route and the source
    // becomes BuyMenuTooltipClick.
    BuildingItem tapped;
    tapped.CurrentBuildingItemData(mill);
    tutorials->completed = true;
    shop->BuyBuilding(tapped, {}, {}, engine::Vector2Int{9, 9});
    EXPECT_EQ(construction->atCell, (std::vector<engine::Vector2Int>{{9, 9}}));
    EXPECT_EQ(construction->sources.back(), BuildingSource::BuyMenuTooltipClick);
    EXPECT_TRUE(placement->starts.empty()) << "no search for a given cell";
}

// One reason to stop: arrange changes a single setting of a purchase that would succeed, and the
// rest is what must be seen afterwards.
struct StopRow {
    const char* name;
    std::function<void(BuildingShopPurchaseTest&)> arrange;
    int shortages;
    std::size_t popups;
    const char* logged;  // a warning the stop writes, or none
};

// The arrange functions are lambdas outside the class, so every fixture member they touch has to
// be public.
class BuildingShopPurchaseStopTest : public BuildingShopPurchaseTest,
                                     public ::testing::WithParamInterface<StopRow> {};

TEST_P(BuildingShopPurchaseStopTest, AStoppedPurchaseCallsNoSuccessAndStartsNoMerge) {
    const StopRow& row = GetParam();
    row.arrange(*this);
    // The capture begins after arrange, so only messages written during the purchase are searched.
    engine::ScopedLogCapture log;
    Buy();
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(merge->started.empty());
    EXPECT_EQ(shortages, row.shortages);
    EXPECT_EQ(popups->shown.size(), row.popups);
    // A null text means that the log is not checked, not that it must be empty. Otherwise part of
    // one message is enough to match.
    if (row.logged != nullptr) {
        const auto messages = log.PlainMessages();
        EXPECT_TRUE(
            std::any_of(messages.begin(), messages.end(),
                        [&row](const std::string& m) { return m.find(row.logged) != std::string::npos; }))
            << "expected the warning \"" << row.logged << "\"";
    }
}

// Names become test names, so they must be unique and hold only letters, digits or underscores.
// PopulationFull gives room 2 to a building of 3 and expects one popup; NotEnoughMoney expects a
// shortage but no popup, as the wallet double shows none itself.
INSTANTIATE_TEST_SUITE_P(
    Stops, BuildingShopPurchaseStopTest,
    ::testing::Values(
        StopRow{"OpeningTutorialRunning",
                [](BuildingShopPurchaseTest& fixture) { fixture.tutorials->completed = false; }, 0, 0,
                nullptr},
        StopRow{"HintTutorialActive",
                [](BuildingShopPurchaseTest& fixture) { fixture.tutorials->hint = true; }, 0, 0, nullptr},
        StopRow{"PopulationFull", [](BuildingShopPurchaseTest& fixture) { fixture.population->room = 2; }, 0,
                1, nullptr},
        StopRow{"NotEnoughMoney", [](BuildingShopPurchaseTest& fixture) { fixture.wallet->enough = false; },
                1, 0, nullptr},
        StopRow{"NoFreePosition",
                [](BuildingShopPurchaseTest& fixture) { fixture.placement->freeCell.reset(); }, 0, 0,
                "Can not build - can not find free position on Town"},
        StopRow{"NoGroundUnderTheCamera",
                [](BuildingShopPurchaseTest& fixture) {
                    // With the camera at height -50 no cell is found under its centre, so the
                    // warning is about converting the point and not about a free position.
                    fixture.cameraObject->GetTransform().SetPosition({0.0f, -50.0f, 0.0f});
                },
                0, 0, "Can not build - can not convert (0, 0) on Town"},
        StopRow{"ConstructionRefused",
                [](BuildingShopPurchaseTest& fixture) { fixture.construction->create = false; }, 0, 0,
                "the construction controller refused"}),
    [](const ::testing::TestParamInfo<StopRow>& row) { return std::string(row.param.name); });

TEST_F(BuildingShopPurchaseTest, ATutorialStopIsSilentAndABuildingWithoutPopulationSkipsTheCheck) {
    tutorials->completed = false;
    Buy();
    EXPECT_TRUE(uiActions.empty()) << "nothing happens at all";
    EXPECT_TRUE(population->asked.empty());

    tutorials->completed = true;
    mill->Instance->Population = 0;
    // With this room CanBeBuilding would refuse even 0, so the purchase can only succeed if the
    // check is skipped.
    population->room = -1;
    Buy();
    EXPECT_TRUE(population->asked.empty());
    EXPECT_EQ(successes.size(), 1U);
}

}  // namespace fd::test::building_shop_service_purchase_tests

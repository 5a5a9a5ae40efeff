/*
 * Presses the HUD's buttons and checks which window each press asks for, with which data, and that
 * a refused press leaves no trace. ShowHud comes first in every test; conditions such as a
 * tutorial block or a running shop update are set afterwards, so they must be read at the moment
 * of the press. The last group sets shop categories and sends a signal, which makes the HUD work
 * out its new-item marker again.
 */
#include "ui/hud/HudViewFixture.h"

#include <gtest/gtest.h>

namespace fd::test::hud_buttons_tests {

using namespace hud_view_fixture;

// ---- buttons ----

TEST_F(HudViewTest, TheTerrainButtonOpensTheTerrainPanelUnlessTheTutorialBlocksIt) {
    ShowHud();
    tutorial->blockRoadButton = true;
    Press(HudView::kTerrainButton);
    EXPECT_TRUE(windows.empty());
    EXPECT_TRUE(roadSwitches.empty());
    EXPECT_EQ(panelsOpened, 0);

    // Lifting the block on the same HUD is enough, so the refused press must not have disabled the
    // button.
    tutorial->blockRoadButton = false;
    Press(HudView::kTerrainButton);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IHudTerrainPanelView)));
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
    EXPECT_EQ(panelsOpened, 1);
}

struct ShopButtonRow {
    const char* name;
    bool buildingsUpdating;
    bool adornmentsUpdating;
    bool opens;
};

class HudShopButtonTest : public HudViewTest, public ::testing::WithParamInterface<ShopButtonRow> {};

TEST_P(HudShopButtonTest, TheShopButtonOpensTheShopOnlyWhileItsDataAreNotBeingRebuilt) {
    const ShopButtonRow& row = GetParam();
    ShowHud();
    shop->buildingsUpdating = row.buildingsUpdating;
    shop->adornmentsUpdating = row.adornmentsUpdating;
    Press(HudView::kBuildingShopButton);
    // A refused press must not count as a shop click, switch the roads or announce a panel, so the
    // check comes before all side effects.
    if (!row.opens) {
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(analytics->shopClicks, 0);
        EXPECT_TRUE(roadSwitches.empty());
        EXPECT_EQ(panelsOpened, 0);
        return;
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IBuildingsShopPanelView)));
    // The shop is opened without data here, so no sector is chosen in advance.
    EXPECT_FALSE(windows[0].second.has_value());
    EXPECT_EQ(analytics->shopClicks, 1);
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
    EXPECT_EQ(panelsOpened, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, HudShopButtonTest,
                         ::testing::Values(ShopButtonRow{"Idle", false, false, true},
                                           ShopButtonRow{"BuildingsUpdating", true, false, false},
                                           ShopButtonRow{"AdornmentsUpdating", false, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HudViewTest, TheOffersButtonOpensTheBankOnItsOffersTab) {
    ShowHud();
    // The offers group is switched on first, because the button has to be visible to be pressed.
    Instance<SwitchHudPanelButtonVisibleStateSignal>().Dispatch(HudType::Offers, true);
    Press(HudView::kOffersButton);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IBankView)));
    // Checked through the pointer form first; the value form in the next line would throw on a
    // wrong type.
    ASSERT_NE(std::any_cast<BankTabType>(&windows[0].second), nullptr);
    EXPECT_EQ(std::any_cast<BankTabType>(windows[0].second), BankTabType::Offers);
    EXPECT_EQ(roadSwitches, std::vector<bool>{false});
}

TEST_F(HudViewTest, TheButtonsAreDetachedWhileTheViewIsDisabled) {
    ShowHud();
    ui::Button* terrain = hud->TerrainButton();
    ASSERT_NE(terrain, nullptr);
    hud->GetGameObject().SetActive(false);
    // The click signal is sent directly, since a disabled button cannot be pressed. That shows the
    // listener itself is gone.
    terrain->OnClick().Dispatch();
    EXPECT_TRUE(windows.empty());
    hud->GetGameObject().SetActive(true);
    terrain->OnClick().Dispatch();
    // Exactly one window: a listener attached twice on enabling would open two.
    EXPECT_EQ(windows.size(), 1u);
}

// ---- the shop button's new-item marker ----

struct NewItemRow {
    const char* name;
    std::map<BuildingsCategories, bool> hasNewItems;
    // Whether the marker should be visible after the signal.
    bool marker;
};

class HudNewItemTest : public HudViewTest, public ::testing::WithParamInterface<NewItemRow> {};

TEST_P(HudNewItemTest, TheMarkerShowsWhetherAnAllowedCategoryHasNewItems) {
    const NewItemRow& row = GetParam();
    ShowHud();
    for (const auto& [category, hasNew] : row.hasNewItems) {
        // Indexing creates the category's entry when it is missing, so the shop knows just the
        // categories of the row.
        shop->byCategory[category].HasNewItems = hasNew;
    }
    Instance<SignalEnableNewItemOnHudShopButton>().Dispatch();
    EXPECT_EQ(hud->NewItemMarker()->ActiveSelf(), row.marker);

    // Removes every category and not just the flags, so the second signal must also cope with an
    // empty shop.
    shop->byCategory.clear();
    Instance<SignalEnableNewItemOnHudShopButton>().Dispatch();
    EXPECT_FALSE(hud->NewItemMarker()->ActiveSelf()) << "the marker goes with the new items";
}

// The third row has Animals without and Factories with new items, so the search must go on past
// the first allowed category. Roads and Energy have new items too but are not on the allowed list,
// so they do not show the marker.
INSTANTIATE_TEST_SUITE_P(
    Rows, HudNewItemTest,
    ::testing::Values(
        NewItemRow{"NoCategories", {}, false},
        NewItemRow{"AnimalsNew", {{BuildingsCategories::Animals, true}}, true},
        NewItemRow{"FactoriesNewBehindOthers",
                   {{BuildingsCategories::Animals, false}, {BuildingsCategories::Factories, true}},
                   true},
        NewItemRow{"OnlyCategoriesOutsideTheList",
                   {{BuildingsCategories::Roads, true}, {BuildingsCategories::Energy, true}},
                   false},
        NewItemRow{"AllowedWithoutNewItems",
                   {{BuildingsCategories::Residential, false}, {BuildingsCategories::Crops, false}},
                   false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace fd::test::hud_buttons_tests

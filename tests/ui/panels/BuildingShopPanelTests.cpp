/*
 * Checks the panel as a whole: which entries it lists and in what order, how sectors, pages and
 * opening arguments choose what is shown, and what buying does to the panel. A test fills the fake
 * shop, opens the panel, picks a category through the mediator, a button or an argument, and
 * compares what is shown with what it put in. Signals and sounds recorded by the fixture show what
 * happens around opening and closing.
 */
#include "ui/panels/BuildingShopPanelFixture.h"

#include <gtest/gtest.h>

namespace fd::test::building_shop_panel_tests {

using namespace building_shop_panel_fixture;

TEST_F(BuildingShopPanelTest, AvailableItemsComeFirstByLevelDescendingThenTheOthersAscending) {
    struct Row {
        int id;
        int level;
        bool available;
    };
    // The expected order is ids 2, 1, 5 for the available rows and then 4, 3 for the others. Ids 1
    // and 5 share level 5 and are kept apart by other rows, so the result also shows that equal
    // levels are not swapped.
    const std::vector<Row> rows{{1, 5, true}, {2, 12, true}, {3, 30, false}, {4, 8, false}, {5, 5, true}};
    for (const Row& row : rows) {
        shop->Add(BuildingsCategories::Residential, row.id, row.level, row.available);
    }
    Open();
    ASSERT_NE(Panel(), nullptr);
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    ASSERT_NE(Panel()->BuildingsContainer(), nullptr);
    EXPECT_TRUE(Panel()->BuildingsContainer()->IsInstantiateed());
    EXPECT_EQ(Panel()->BuildingsContainer()->Count(), 5u);
    EXPECT_EQ(mediator->CurrentCategory(), BuildingsCategories::Residential);
    EXPECT_EQ(Panel()->BuildingItems().size(), 5u);
    EXPECT_EQ(ListedIds(), (std::vector<int>{2, 1, 5, 4, 3}))
        << "levels 12, 5, 5, 8, 30; equal levels keep their order";
    EXPECT_EQ(mediator->CurrentSector(), BusinessSectorsTypes::Town);
    EXPECT_EQ(mediator->CurrentActiveView(), BuildingsShopPanelMediator::ActiveView::ItemsContainer);
}

TEST_F(BuildingShopPanelTest, StoredCopiesAreListedAsFreeRestoreItemsAfterTheirType) {
    auto& house = shop->Add(BuildingsCategories::Residential, 7, 3, true);
    house->FreeBuildingsList = {{501, 2}, {502, 4}};
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    const std::vector<BuildingItem*> items = Panel()->BuildingItems();
    ASSERT_EQ(items.size(), 3u) << "the type three times";
    EXPECT_EQ(items[0]->CurrentBuildingItemData(), house) << "the shop entry itself first";
    EXPECT_FALSE(items[0]->CurrentBuildingItemData()->RestoreBuilding);
    for (std::size_t i = 1; i < 3; ++i) {
        const auto& copy = items[i]->CurrentBuildingItemData();
        EXPECT_TRUE(copy->RestoreBuilding);
        EXPECT_EQ(copy->Id, 7);
        EXPECT_EQ(items[i]->BuildingMapId(), house->FreeBuildingsList[i - 1].Id);
        EXPECT_EQ(copy->Instance->BuildingLevel, house->FreeBuildingsList[i - 1].Level);
        // Each copy needs an instance of its own: its level and zero price must not reach the shop
        // entry, which still costs 100 + 7 = 107.
        EXPECT_EQ(copy->Instance->Price.GetPriceValue(), 0);
        EXPECT_EQ(TextOf(items[i]->GetGameObject(), BuildingItem::kPriceText), "FREE_LABEL");
    }
    EXPECT_EQ(house->Instance->Price.SoftPrice, 107) << "the entry keeps its price";
    EXPECT_EQ(TextOf(items[0]->GetGameObject(), BuildingItem::kPriceText), "107");

    // The signal carries the map id of one copy. The type id 7 would not do, as all three items
    // share it.
    Instance<SignalRemoveShopItem>().Dispatch(501);
    EXPECT_EQ(Panel()->BuildingItems().size(), 2u) << "a placed stored copy leaves the list";
}

TEST_F(BuildingShopPanelTest, ItemsAtLevel99NeverShowAndACategoryOfOnlySuchItemsHidesItsButton) {
    shop->Add(BuildingsCategories::Residential, 1, 4, true);
    shop->Add(BuildingsCategories::Residential, 2, 99, true);
    shop->Add(BuildingsCategories::Residential, 3, 120, false);
    shop->Add(BuildingsCategories::Factories, 4, 99, false);
    // Set before Add, which finds the existing category record and leaves the flag as it is.
    shop->categories[BuildingsCategories::Crops].HasNewItems = true;
    shop->Add(BuildingsCategories::Crops, 5, 1, true);
    Open();
    // The only entry here is at level 99, so nothing could be listed. The button is hidden but
    // still found by SectorButton.
    EXPECT_FALSE(SectorButton(BuildingsCategories::Factories)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(SectorButton(BuildingsCategories::Residential)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(SectorButton(BuildingsCategories::Animals)->GetGameObject().ActiveSelf()) << "no shop data";
    EXPECT_TRUE(SectorButton(BuildingsCategories::Crops)->IsNew());
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    EXPECT_EQ(ListedIds(), (std::vector<int>{1}));
}

TEST_F(BuildingShopPanelTest, ASectorButtonWithNewItemsClearsItsMarkerAndListsItsCategory) {
    shop->categories[BuildingsCategories::Crops].HasNewItems = true;
    shop->Add(BuildingsCategories::Crops, 5, 1, true);
    // Residential has no new items, so once Crops is seen the panel's own marker has no reason
    // left to show.
    shop->Add(BuildingsCategories::Residential, 1, 1, true);
    Open();
    ASSERT_TRUE(SectorButton(BuildingsCategories::Crops)->IsNew());
    EXPECT_TRUE(
        shop::FindPart(Panel()->GetGameObject(), BuildingsShopPanelView::kNewItemsMarker)->ActiveSelf());
    ASSERT_TRUE(events.Click(*SectorButton(BuildingsCategories::Crops)->Button()));
    EXPECT_FALSE(SectorButton(BuildingsCategories::Crops)->IsNew());
    EXPECT_EQ(mediator->CurrentSector(), BusinessSectorsTypes::Farm);
    EXPECT_EQ(ListedIds(), (std::vector<int>{5}));
    ASSERT_TRUE(events.Click(*Panel()->CloseButton()));
    ASSERT_EQ(Panel(), nullptr);
    Open();
    EXPECT_FALSE(
        shop::FindPart(Panel()->GetGameObject(), BuildingsShopPanelView::kNewItemsMarker)->ActiveSelf())
        << "no other category has new items";
}

TEST_F(BuildingShopPanelTest, TheEighthOfTenItemsOnFourPagesIsOnPageTwo) {
    for (int id = 1; id <= 10; ++id) {
        shop->Add(BuildingsCategories::Residential, id, 1, true);
    }
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    ui::ScrollSnap* snap = Panel()->ScrollSnap();
    // Three per page puts indices 0-2, 3-5, 6-8 and 9 on four pages. The eighth item has index 7,
    // and 7 / 3 = 2 in whole numbers, so it is on page 2 counted from 0. The positions are updated
    // before the page count is read.
    snap->SetItemsPerPage(3);
    snap->UpdateListItemsPositions();
    ASSERT_EQ(snap->PageCount(), 4);
    Panel()->ScrollTo(Panel()->BuildingItems()[7]);
    EXPECT_EQ(snap->CurrentPage(), 2);
    Panel()->ScrollTo(nullptr);
    EXPECT_EQ(snap->CurrentPage(), 0) << "an item that is not listed goes to page 0";
}

TEST_F(BuildingShopPanelTest, AnOpeningWhileTheShopUpdatesWaitsCancelsThePlacementThenOpens) {
    shop->Add(BuildingsCategories::Residential, 1, 1, true);
    shop->updating = true;
    Open();
    EXPECT_EQ(Panel(), nullptr);
    // A second opening during the wait must not lead to a second cancel.
    Open();
    EXPECT_TRUE(mediator->IsWaitingForShopData());
    shop->updating = false;
    // Starts as true, so the check below also fails if the cancel never comes.
    bool openAtCancel = true;
    listeners +=
        Instance<SignalOnCancelConstractInView>().AddListener([&] { openAtCancel = Panel() != nullptr; });
    Instance<OnUpdateBuildingShopDataSignal>().Dispatch();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"cancel"})) << "one cancel for the two openings";
    EXPECT_FALSE(openAtCancel) << "the placement is cancelled before the panel opens";
    EXPECT_FALSE(mediator->IsWaitingForShopData());
}

TEST_F(BuildingShopPanelTest, ArgumentsChooseWhereThePanelLands) {
    shop->Add(BuildingsCategories::Crops, 5, 1, true);
    // An int 0 lands on Farm with its Crops listed, an int 1 on the main view with nothing listed,
    // and a BuildingShopData for decorations on the decoration themes.
    Open(0);
    EXPECT_EQ(mediator->CurrentSector(), BusinessSectorsTypes::Farm);
    EXPECT_EQ(mediator->CurrentCategory(), BuildingsCategories::Crops);
    EXPECT_EQ(ListedIds(), (std::vector<int>{5}));
    Panel()->Hide();
    Open(1);
    EXPECT_EQ(mediator->CurrentActiveView(), BuildingsShopPanelMediator::ActiveView::Main);
    EXPECT_TRUE(Panel()->BuildingItems().empty());
    Panel()->Hide();
    Open(BuildingShopData(BusinessSectorsTypes::Town, BuildingsCategories::Decorations));
    EXPECT_TRUE(Panel()->DecorThemes()->ActiveSelf());
    EXPECT_FALSE(Panel()->ResidentThemes()->ActiveSelf());
    Panel()->Hide();
    // Three openings and three hides give six values: false as the bar goes, true as it returns.
    EXPECT_EQ(hudBottom, (std::vector<bool>{false, true, false, true, false, true}));
}

// A tap on a buildable item buys it: the shop's callback closes the panel with its sound.
TEST_F(BuildingShopPanelTest, ATapBuysAndTheSuccessClosesThePanel) {
    auto& house = shop->Add(BuildingsCategories::Residential, 7, 1, true);
    house->IsNew = true;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    BuildingItem* item = Panel()->BuildingItems().at(0);
    const auto centre = item->GetComponent<ui::RectTransform>()->ScreenRect().Center();
    events.PointerDown(centre);
    events.PointerUp(centre);
    ASSERT_EQ(shop->bought.size(), 1u);
    EXPECT_EQ(shop->bought[0], house);
    EXPECT_EQ(shop->spaceAsked.at(0).second, (engine::Vector2Int{2, 2}));
    EXPECT_FALSE(house->IsNew);
    // The item belongs to a closed panel from here on and is not read again.
    EXPECT_EQ(Panel(), nullptr) << "the panel closes";
    ASSERT_FALSE(sounds->effects.empty());
    EXPECT_EQ(sounds->effects.back(),
              std::make_pair(SfxSoundTypes::ChangeBuildingmenu, SoundChannel::SoundFX));
    EXPECT_FALSE(Instance<IBuildConfirmPanelModel>().IsQuickBuild()) << "hiding ends the quick build";
}

TEST_F(BuildingShopPanelTest, ARefusedPurchaseLeavesThePanelOpenInQuickBuild) {
    shop->Add(BuildingsCategories::Residential, 7, 1, true);
    // The fake shop calls neither callback then, so the panel gets no answer and stays as it is,
    // in quick build.
    shop->succeed = false;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    ASSERT_TRUE(events.Click(*Panel()->BuildingItems().at(0)->BuyBuildingButton()));
    ASSERT_EQ(shop->bought.size(), 1u);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_TRUE(Instance<IBuildConfirmPanelModel>().IsQuickBuild());
    // Other sounds may play; the one ruled out is the menu sound heard when a purchase closes the
    // panel.
    for (const auto& effect : sounds->effects) {
        EXPECT_NE(effect.first, SfxSoundTypes::ChangeBuildingmenu);
    }
}

}  // namespace fd::test::building_shop_panel_tests

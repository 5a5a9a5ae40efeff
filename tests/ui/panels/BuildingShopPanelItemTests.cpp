/*
 * Checks how one shop item answers touches and what its tooltip tells. The gesture cases send
 * pointer events to the centre of a listed item and compare the purchases the fake shop recorded
 * with the row. The tooltip tests either select an item on the panel or pass data straight to the
 * tooltip, then read its parts and the balance counter signals it sends. Where items are listed,
 * the shop is filled before the panel opens and a category is chosen before its items are read.
 */
#include "ui/panels/BuildingShopPanelFixture.h"

#include <gtest/gtest.h>

namespace fd::test::building_shop_panel_item_tests {

using namespace building_shop_panel_fixture;

// Gestures on one item, through the event system: the purchases they ask for and the drag flag
// the purchase flow reads while it is asked.
struct GestureCase {
    const char* name;
    bool hasSpace;
    float holdSeconds;            // between press and release (no drag)
    engine::Vector2 drag;         // from the press point; none: a tap
    std::vector<bool> purchases;  // the drag flag of each purchase asked
    bool selected;                // selected before the release
};

class BuildingItemGestureTest : public BuildingShopPanelTest,
                                public ::testing::WithParamInterface<GestureCase> {};

TEST_P(BuildingItemGestureTest, AsksToBuyAsTheGestureSays) {
    const GestureCase& row = GetParam();
    shop->Add(BuildingsCategories::Residential, 7, 1, true);
    shop->hasSpace = row.hasSpace;
    // A successful purchase would close the panel, and the item is still read after the release.
    shop->succeed = false;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    BuildingItem* item = Panel()->BuildingItems().at(0);
    EXPECT_EQ(shop::FindPart(item->GetGameObject(), BuildingItem::kNoFreeLandLabel)->ActiveSelf(),
              !row.hasSpace);
    const auto start = item->GetComponent<ui::RectTransform>()->ScreenRect().Center();
    events.PointerDown(start);
    bool selectedBeforeRelease = false;
    if (row.drag.x != 0.0f || row.drag.y != 0.0f) {
        // The drag is sent as four equal moves, so 31 up arrives as 7.75, 15.5, 23.25 and 31.
        // Several moves past the threshold, as with 200 (50, 100, 150, 200), must not ask to buy
        // again.
        for (int step = 1; step <= 4; ++step) {
            const float f = static_cast<float>(step) / 4.0f;
            events.PointerMove({start.x + row.drag.x * f, start.y + row.drag.y * f});
        }
        selectedBeforeRelease = item->IsSelected();
        events.PointerUp({start.x + row.drag.x, start.y + row.drag.y});
    } else {
        // The hold is turned into frames of 0.1 s: 0.1 gives one frame and 0.7 gives seven. Rows
        // with a drag do not use it.
        for (float held = 0.0f; held < row.holdSeconds; held += 0.1f) {
            engine.Tick(0.1f);
        }
        // Taken before the release, which deselects the item and would hide the difference between
        // a long and a short press.
        selectedBeforeRelease = item->IsSelected();
        events.PointerUp(start);
    }
    EXPECT_EQ(shop->dragFlags, row.purchases);
    EXPECT_EQ(selectedBeforeRelease, row.selected);
    EXPECT_FALSE(item->IsSelected()) << "the release deselects";
    if (!row.purchases.empty()) {
        EXPECT_FALSE(item->IsDragNow()) << "asking to buy clears the flag";
    }
}

// The rows sit on both sides of the limits. A drag of 29 up asks for nothing and one of 31 does;
// the sideways row also covers about 31 units but points 80 degrees away from straight up, so
// distance alone is not enough. Missing room stops a tap, yet a drag still asks.
INSTANTIATE_TEST_SUITE_P(
    Gestures, BuildingItemGestureTest,
    ::testing::Values(GestureCase{"ShortTapBuys", true, 0.1f, {0, 0}, {false}, false},
                      GestureCase{"LongTapSelectsAndDoesNotBuy", true, 0.7f, {0, 0}, {}, true},
                      GestureCase{"ShortTapWithoutRoomDoesNotBuy", false, 0.1f, {0, 0}, {}, false},
                      GestureCase{"Drag31UpBuysOnceWithTheDragFlag", true, 0.0f, {0, 31}, {true}, false},
                      GestureCase{"Drag31UpWithoutRoomStillBuys", false, 0.0f, {0, 31}, {true}, false},
                      GestureCase{"Drag29UpDoesNotBuy", true, 0.0f, {0, 29}, {}, false},
                      GestureCase{"Drag31At80DegreesScrollsOnly", true, 0.0f, {30.53f, 5.38f}, {}, false},
                      GestureCase{"Drag200UpAsksOnlyOnce", true, 0.0f, {0, 200}, {true}, false}),
    [](const ::testing::TestParamInfo<GestureCase>& row) { return std::string(row.param.name); });

TEST_F(BuildingShopPanelTest, AnUnavailableEntryShowsItsUnlockLevelAndCannotBeBought) {
    // Unavailable entries are listed by rising level, so 11 comes first and 12 second; the checks
    // below rely on that order.
    shop->Add(BuildingsCategories::Residential, 7, 11, false);
    auto& discoverable = shop->Add(BuildingsCategories::Residential, 8, 12, false);
    discoverable->Discoverable = true;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    const std::vector<BuildingItem*> items = Panel()->BuildingItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->BuildingState(), BuildingState::UnlockAt);
    EXPECT_TRUE(items[0]->IsGrayscale());
    EXPECT_EQ(TextOf(items[0]->GetGameObject(), BuildingItem::kRequiredLevelText),
              "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL");
    EXPECT_EQ(TextOf(items[1]->GetGameObject(), BuildingItem::kRequiredLevelText),
              "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_DISCOVERY");
    EXPECT_FALSE(shop::FindPart(items[0]->GetGameObject(), BuildingItem::kPriceObject)->ActiveSelf());
    // The press and release have no frame between them, so this is a short tap, which on an
    // available item with room would buy.
    const auto centre = items[0]->GetComponent<ui::RectTransform>()->ScreenRect().Center();
    events.PointerDown(centre);
    events.PointerUp(centre);
    EXPECT_TRUE(shop->bought.empty());
}

// The properties tooltip of a long-pressed item: what it shows, and how touches close it.
TEST_F(BuildingShopPanelTest, ALongPressShowsTheTooltipAndATouchOnItDoesNotCloseIt) {
    std::vector<CounterInfo> counters;
    listeners += Instance<SetBalanceCounterSignal>().AddListener(
        [&](const CounterInfo& info) { counters.push_back(info); });
    auto& house = shop->Add(BuildingsCategories::Residential, 7, 1, true);
    house->Instance->Size = {2.0f, 3.0f};
    // Zero time, zero happiness and no products leave the matching tooltip parts hidden; the
    // second item gets 4 and 90 to bring two of them back.
    house->Instance->ConstructionTime = 0;
    house->Instance->Happiness = 0;
    house->Instance->Population = 6;
    auto& other = shop->Add(BuildingsCategories::Residential, 8, 1, true);
    other->Instance->Happiness = 4;
    other->Instance->ConstructionTime = 90;
    Open();
    mediator->OnSectorChangedByButton(BuildingsCategories::Residential);
    BuildingPropertiesTooltip* tooltip = Panel()->BuildingTooltip();
    ASSERT_NE(tooltip, nullptr);
    // Holds until the item reports itself selected, within the limit of 10, instead of for a fixed
    // time, so the helper does not repeat the exact length of a long press.
    const auto press = [&](BuildingItem* item) {
        const auto centre = item->GetComponent<ui::RectTransform>()->ScreenRect().Center();
        events.PointerDown(centre);
        TickUntil([&] { return item->IsSelected(); }, 10);
        events.PointerUp(centre);
    };
    BuildingItem* first = Panel()->BuildingItems().at(0);
    BuildingItem* second = Panel()->BuildingItems().at(1);
    // Selected directly, without a press, so no release follows that would deselect it while the
    // tooltip is read.
    first->IsSelected(true);
    EXPECT_TRUE(tooltip->Visible());
    EXPECT_EQ(tooltip->TargetItem(), first);
    EXPECT_EQ(TextOf(tooltip->GetGameObject(), BuildingPropertiesTooltip::kDimensions), "2X3");
    EXPECT_FALSE(
        shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kTimeRequierments)->ActiveSelf());
    EXPECT_FALSE(
        shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kHappiness)->ActiveSelf());
    EXPECT_FALSE(shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kProductsContainer)
                     ->ActiveSelf());
    ASSERT_FALSE(counters.empty());
    EXPECT_EQ(counters.back().ElementType, BalancePanelElement::Population);
    EXPECT_EQ(counters.back().Value, 6);

    second->IsSelected(true);
    EXPECT_FALSE(first->IsSelected()) << "selecting another item deselects the first";
    EXPECT_TRUE(tooltip->Visible());
    EXPECT_EQ(tooltip->TargetItem(), second);
    EXPECT_TRUE(
        shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kHappiness)->ActiveSelf());
    EXPECT_TRUE(
        shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kTimeRequierments)->ActiveSelf());

    // A pointer down on the tooltip shields it from one touch. The first OnTouch uses that up, the
    // second closes the tooltip and deselects its item.
    ui::PointerEventData data;
    tooltip->OnPointerDown(data);
    tooltip->OnTouch();
    EXPECT_TRUE(tooltip->Visible()) << "a touch that starts on the tooltip does not close it";
    tooltip->OnTouch();
    EXPECT_FALSE(tooltip->Visible());
    EXPECT_FALSE(second->IsSelected());

    press(first);
    EXPECT_FALSE(tooltip->Visible()) << "the release after a long press deselects and hides";
    EXPECT_TRUE(shop->bought.empty()) << "a long press buys nothing";
}

// The experience figure of placing a building: its prototype's first Placing grant at the
// instance's level (level 0 looked up as 1), shown only when above 0.
TEST_F(BuildingShopPanelTest, TheTooltipPreviewsThePlacingExperienceOfThePrototype) {
    // Entries are keyed by type id and level. For id 7 the Merging grant is passed over and the
    // first Placing grant, 12, is taken, not 40 and not the sum of 52.
    mapObjects->entries[{7, 1}] =
        std::make_shared<GrantingBuilding>(std::vector<ExperienceData>{{ExperienceType::Merging, "", 5},
                                                                       {ExperienceType::Placing, "", 12},
                                                                       {ExperienceType::Placing, "", 40}});
    mapObjects->entries[{8, 1}] =
        std::make_shared<GrantingBuilding>(std::vector<ExperienceData>{{ExperienceType::Placing, "", 0}});
    mapObjects->entries[{9, 2}] =
        std::make_shared<GrantingBuilding>(std::vector<ExperienceData>{{ExperienceType::Merging, "", 5}});
    struct Row {
        int id;
        int level;
        std::optional<int> experience;
    };
    Open();
    BuildingPropertiesTooltip* tooltip = Panel()->BuildingTooltip();
    ASSERT_NE(tooltip, nullptr);
    // Level 0 of id 7 finds the entry of level 1 and gives 12, while level 2 has no entry and
    // gives no counter.
    for (const Row& row : {Row{7, 0, 12}, Row{7, 1, 12}, Row{7, 2, std::nullopt}, Row{8, 1, std::nullopt},
                           Row{9, 2, std::nullopt}}) {
        // A new list and connection for each row keep the counters of earlier rows out of the
        // search below.
        std::vector<CounterInfo> counters;
        signals::ScopedConnection listening = Instance<SetBalanceCounterSignal>().AddListener(
            [&](const CounterInfo& info) { counters.push_back(info); });
        auto data = std::make_shared<BuildingItemData>();
        data->Id = row.id;
        data->Instance = std::make_shared<BuildingInstanceData>();
        data->Instance->BuildingLevel = row.level;
        tooltip->UpdateData(data);
        const auto experience = std::find_if(counters.begin(), counters.end(), [](const CounterInfo& info) {
            return info.ElementType == BalancePanelElement::Experience;
        });
        if (row.experience.has_value()) {
            ASSERT_NE(experience, counters.end()) << row.id << " at level " << row.level;
            EXPECT_EQ(experience->Value, *row.experience);
        } else {
            EXPECT_EQ(experience, counters.end()) << row.id << " at level " << row.level;
        }
    }
}

TEST_F(BuildingShopPanelTest, TheTooltipShowsAsManyProductsAsItHasSlots) {
    Open();
    BuildingPropertiesTooltip* tooltip = Panel()->BuildingTooltip();
    auto data = std::make_shared<BuildingItemData>();
    data->Instance = std::make_shared<BuildingInstanceData>();
    // Five products are more than the three slots, so two get no icon.
    data->Instance->Products = {1, 2, 3, 4, 5};
    tooltip->UpdateData(data);
    EXPECT_TRUE(shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kProductsContainer)
                    ->ActiveSelf());
    EXPECT_EQ(tooltip->SpawnedProducts().size(), 3u) << "three slots";
    // The same data object is changed and passed again. One icon, not four, shows that the old
    // three were removed.
    data->Instance->Products = {6};
    tooltip->UpdateData(data);
    EXPECT_EQ(tooltip->SpawnedProducts().size(), 1u) << "the icons of the last time are gone";
    data->Instance->Products.clear();
    tooltip->UpdateData(data);
    EXPECT_FALSE(shop::FindPart(tooltip->GetGameObject(), BuildingPropertiesTooltip::kProductsContainer)
                     ->ActiveSelf());
}

}  // namespace fd::test::building_shop_panel_item_tests

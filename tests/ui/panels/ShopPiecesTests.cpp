/*
 * Checks the small parts of the shop panel: the page indicator, the item data text, the filter
 * toggles, and the press, bounce and pointer animations of an item. The fixtures build their
 * objects in an engine of their own, drive them through toggles, signals or direct calls, and read
 * back active flags, sprite names, positions and recorded callbacks. In the filter and animator
 * tests the object stays inactive while its fields are filled, because activation is the moment
 * the component starts with them. Animated values are read after the engine has been ticked
 * through a fixed span of time.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingItemAnimator.h"
#include "ui/panels/shop/BuildingsShopItemDataText.h"
#include "ui/panels/shop/PagesContainerView.h"
#include "ui/panels/shop/ShopFilters.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace shop_pieces_tests {

// Sets nothing but the name, which is enough for a test to tell one sprite from another.
ui::Sprite Named(const std::string& name) {
    ui::Sprite sprite;
    sprite.name = name;
    return sprite;
}

// A page indicator with its icon template.
class PagesContainerViewTest : public ::testing::Test {
protected:
    PagesContainerViewTest() {
        engine::GameObject& prototype = engine.CreateGameObject("PageIcon");
        prototype.AddComponent<ui::RectTransform>();
        prototype.AddComponent<ui::Image>();
        prototype.AddComponent<PageIconView>();
        // The template is switched off so that it does not show as an icon itself; the icons that
        // PageIcons() counts are separate from it, three of them for three pages.
        prototype.SetActive(false);
        pages = &engine.CreateGameObject("Pages").AddComponent<PagesContainerView>();
        pages->PageTemplate = &prototype;
        // These two names are what Lit() tells apart, so a change here has to be made there as
        // well.
        pages->SelectedPage = Named("on");
        pages->DeselectedPage = Named("off");
    }

    // The lit icon, or -1 when none or several are.
    int Lit() const {
        // Sprites off, on, off give 1. With on, on, off the second match returns -1 at once, so a
        // stale lit icon fails a comparison with a page index instead of passing as the first one
        // found.
        int lit = -1;
        for (std::size_t i = 0; i < pages->PageIcons().size(); ++i) {
            const auto& sprite = pages->PageIcons()[i]->Icon()->GetSprite();
            if (sprite.has_value() && sprite->name == "on") {
                if (lit != -1) {
                    return -1;
                }
                lit = static_cast<int>(i);
            }
        }
        return lit;
    }

    engine::Engine engine;
    PagesContainerView* pages = nullptr;
};

TEST_F(PagesContainerViewTest, PagesAreTheWholeVisibleCountsPlusOne) {
    struct Row {
        int items;
        int visible;
        int pages;
    };
    // The division drops the remainder: 8 / 4 is 2, plus one gives 3; 7 / 3 is also 2 and gives 3;
    // 2 / 4 is 0 and gives 1. A visible count of zero cannot be divided by and is expected to give
    // a single page.
    for (const Row& row : {Row{8, 4, 3}, Row{7, 3, 3}, Row{2, 4, 1}, Row{5, 0, 1}}) {
        pages->UpdatePages(row.items, row.visible);
        EXPECT_EQ(pages->PageCount(), row.pages) << row.items << " / " << row.visible;
        // UpdatePages alone lights the first page, with no SetCurrentPage before it. The rows
        // share one indicator, so this also holds when the page count shrinks from 3 to 1.
        EXPECT_EQ(Lit(), 0);
    }
}

TEST_F(PagesContainerViewTest, FewerPagesHideTheSurplusIconsAndMakeNone) {
    pages->UpdatePages(8, 4);
    ASSERT_EQ(pages->PageIcons().size(), 3u);
    // Offset 1.0 lights the last of the three icons, so the shrink that follows has a lit icon to
    // put out.
    pages->SetCurrentPage(1.0f);
    pages->UpdatePages(2, 4);
    // Icons are kept and switched off instead of removed, so the size of PageIcons() may exceed
    // PageCount().
    ASSERT_EQ(pages->PageIcons().size(), 3u) << "no icon made";
    EXPECT_TRUE(pages->PageIcons()[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(pages->PageIcons()[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(pages->PageIcons()[2]->GetGameObject().ActiveSelf());
    EXPECT_EQ(Lit(), 0) << "the old last page is no longer lit";
}

TEST_F(PagesContainerViewTest, TheEndPagesAreLitOnlyAtTheVeryEnds) {
    struct Row {
        int items;  // with 4 visible
        float offset;
        int page;
    };
    // With 4 visible, 8 items make three pages, 4 items make two and 2 items make one. On three
    // pages 0.005 still counts as the start and 0.02 is already the middle, which lasts past 0.8.
    // Two pages have no middle, so 0.6 and 0.99 stay on page 0 until 1.0 is reached. A single page
    // stays at 0 whatever the offset.
    const std::vector<Row> rows{{8, 0.0f, 0},  {8, 0.005f, 0}, {8, 0.02f, 1}, {8, 0.5f, 1},
                                {8, 0.8f, 1},  {8, 1.0f, 2},   {4, 0.0f, 0},  {4, 0.6f, 0},
                                {4, 0.99f, 0}, {4, 1.0f, 1},   {2, 0.5f, 0},  {2, 1.0f, 0}};
    for (const Row& row : rows) {
        pages->UpdatePages(row.items, 4);
        pages->SetCurrentPage(row.offset);
        EXPECT_EQ(pages->SelectedIndex(), row.page) << pages->PageCount() << " pages at " << row.offset;
        EXPECT_EQ(Lit(), row.page);
    }
}

TEST(BuildingsShopItemDataTest, ToStringReportsTheCountsAndTheirDelta) {
    BuildingsShopItemData data;
    data.UnlockLevel = 4;
    data.CurrentBuildingsCount = 3;
    data.LimitBuildingCount = 5;
    // MaxCount prints LimitBuildingCount, and Delta is that limit less the current count: 5 - 3 =
    // 2.
    EXPECT_EQ(ToString(data), "Id: [] Name:[] UnlockLevel: [4] CurrentCount: [3] MaxCount: [5] Delta: [2]");
}

// Toggles under one object, for the filters.
class ShopFiltersTest : public ::testing::Test {
protected:
    // Gives a toggle on its own child of the root. It is put in the off state before it joins a
    // group, so joining never brings a lit toggle into the group.
    ui::Toggle& MakeToggle(ui::ToggleGroup* group = nullptr) {
        engine::GameObject& object = root.CreateChild("Toggle");
        object.AddComponent<ui::RectTransform>();
        ui::Toggle& toggle = object.AddComponent<ui::Toggle>();
        toggle.SetIsOn(false, false);
        if (group != nullptr) {
            toggle.SetGroup(group);
        }
        return toggle;
    }

    engine::Engine engine;
    // Initialised from the engine, so it has to be declared after it: members are built in the
    // order of their declaration.
    engine::GameObject& root = engine.CreateGameObject("Filters");
};

TEST_F(ShopFiltersTest, CategoryFilterReportsOnlyTogglesSwitchedOn) {
    ui::Toggle& residential = MakeToggle();
    ui::Toggle& crops = MakeToggle();
    engine::GameObject& object = engine.CreateGameObject("Filter");
    // The filter wakes only after its toggle list and the listener are in place, so a report made
    // on activation would land in the list of changes too.
    object.SetActive(false);
    auto& filter = object.AddComponent<BuildingsFilter>();
    filter.Filters = {{BuildingsCategories::Residential, &residential}, {BuildingsCategories::Crops, &crops}};
    std::vector<BuildingsCategories> changes;
    filter.BuildingFilterChanged
        .AddListener([&](BuildingsCategories category) { changes.push_back(category); })
        .Forget();
    object.SetActive(true);
    engine.Tick(0.1f);
    // Neither activation nor the first frame picks a category by itself.
    EXPECT_EQ(filter.CurrentSelectedCategory(), BuildingsCategories::None);
    crops.SetIsOn(true);
    crops.SetIsOn(false);
    residential.SetIsOn(true);
    // Three switches give two reports: turning crops off adds nothing. The exact comparison also
    // shows that activation reported nothing.
    EXPECT_EQ(changes, (std::vector<BuildingsCategories>{BuildingsCategories::Crops,
                                                         BuildingsCategories::Residential}));
    EXPECT_EQ(filter.CurrentSelectedCategory(), BuildingsCategories::Residential);

    auto& dependencies = engine.CreateGameObject("Sector").AddComponent<SectorDependencies>();
    dependencies.CategoriesFilter = &filter;
    // With false, the toggles of the other categories are hidden and the named one is left alone.
    // Residential is hidden although it is the category selected at this point.
    dependencies.SetActiveFilters(false, BuildingsCategories::Crops);
    EXPECT_FALSE(residential.GetGameObject().ActiveSelf());
    EXPECT_TRUE(crops.GetGameObject().ActiveSelf()) << "the excluded category stays";
}

TEST_F(ShopFiltersTest, SectorFilterReportsEachNewSectorOnce) {
    // The toggles share no group, so both town toggles can be on together, which the checks below
    // rely on.
    ui::Toggle& town = MakeToggle();
    ui::Toggle& farm = MakeToggle();
    ui::Toggle& town2 = MakeToggle();
    engine::GameObject& object = engine.CreateGameObject("Sectors");
    object.SetActive(false);
    auto& filter = object.AddComponent<ShopSectorsFilter>();
    filter.SectorsFilterList = {{&town, BusinessSectorsTypes::Town},
                                {&farm, BusinessSectorsTypes::Farm},
                                {&town2, BusinessSectorsTypes::Town}};
    int reports = 0;
    filter.SignalOnFilterChanged.AddListener([&](ShopSectorsFilter*) { ++reports; }).Forget();
    object.SetActive(true);
    EXPECT_EQ(filter.CurrentSelectedCategory(), BusinessSectorsTypes::Unsupported);
    // The first call finds town off and switches it on. The second finds town already on, goes on
    // to town2, and leaves the sector as it was, so no second report follows.
    filter.CurrentSelectedCategory(BusinessSectorsTypes::Town);
    filter.CurrentSelectedCategory(BusinessSectorsTypes::Town);
    EXPECT_TRUE(town.IsOn());
    EXPECT_TRUE(town2.IsOn()) << "the first town toggle that is off";
    EXPECT_EQ(reports, 1) << "the same sector twice reports once";
    // Switching everything off and then turning farm on add one report between them, taking the
    // count from 1 to 2.
    filter.DisableAllFilters();
    farm.SetIsOn(true);
    EXPECT_EQ(reports, 2);
}

TEST_F(ShopFiltersTest, SwitchingOffTheCurrentSubCategoryLeavesNoneAndReportsThatToggle) {
    engine::GameObject& object = engine.CreateGameObject("SubCategories");
    object.SetActive(false);
    auto& group = object.AddComponent<ui::ToggleGroup>();
    // Lets the only lit toggle of the group be switched off, which the test does to first further
    // down.
    group.SetAllowSwitchOff(true);
    ui::Toggle& first = MakeToggle(&group);
    ui::Toggle& second = MakeToggle(&group);
    engine::GameObject& firstImage = root.CreateChild("FirstSelected");
    auto& view = object.AddComponent<SubCategoryFilterView>();
    view.Group = &group;
    // The test needs just two different subcategories, so it makes them from numbers instead of
    // picking named ones.
    const auto a = static_cast<BuildingSubCategories>(1);
    const auto b = static_cast<BuildingSubCategories>(2);
    // The second entry has no selected image, so the view has to accept a filter without one.
    view.Filters = {{a, &first, &firstImage}, {b, &second, {}}};
    std::vector<BuildingSubCategories> changes;
    view.SubCategoryChanged = [&](BuildingSubCategories sub) { changes.push_back(sub); };
    object.SetActive(true);
    engine.Tick(0.1f);
    first.SetIsOn(true);
    EXPECT_EQ(view.CurrentSubCategory(), a);
    EXPECT_TRUE(firstImage.ActiveSelf());
    first.SetIsOn(false);
    EXPECT_EQ(view.CurrentSubCategory(), BuildingSubCategories::None);
    EXPECT_FALSE(firstImage.ActiveSelf());
    // The report carries the subcategory of the toggle that changed, both when it goes on and when
    // it goes off. A listener that needs the current choice has to read CurrentSubCategory(),
    // which is None after the second report.
    EXPECT_EQ(changes, (std::vector<BuildingSubCategories>{a, a}));
    // The current subcategory is None already, yet InitCategory still reports it: the last entry
    // changes from a to None.
    view.InitCategory(BuildingSubCategories::None);
    EXPECT_EQ(changes.back(), BuildingSubCategories::None);
}

// The animator on an item with its picture, on a tweener of the engine's frames.
class BuildingItemAnimatorTest : public ::testing::Test {
protected:
    // The picture child has to carry the name kTarget, and the tweener has to be assigned, before
    // the object is activated again with its animator.
    BuildingItemAnimatorTest() {
        object.AddComponent<ui::RectTransform>();
        item = &object.AddComponent<BuildingItem>();
        engine::GameObject& picture = object.CreateChild(std::string(BuildingItemAnimator::kTarget));
        target = &picture.AddComponent<ui::RectTransform>();
        // The resting height is 40, and the heights in the tests are measured from it.
        target->SetAnchoredPosition({5.0f, 40.0f});
        object.SetActive(false);
        animator = &object.AddComponent<BuildingItemAnimator>();
        animator->Tweener = &tweener;
        object.SetActive(true);
    }

    // Advances time in frames of 0.05 s. The small margin absorbs rounding in the summed float, so
    // 0.35 s takes 7 frames and not an eighth.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            engine.Tick(0.05f);
        }
    }

    engine::Engine engine;
    // Built on the engine, so it is declared after it and destroyed before it.
    tween::Tweener tweener{engine};
    engine::GameObject& object = engine.CreateGameObject("Item");
    BuildingItem* item = nullptr;
    ui::RectTransform* target = nullptr;
    BuildingItemAnimator* animator = nullptr;
};

TEST_F(BuildingItemAnimatorTest, APressGrowsAndRaisesThePictureAndTheReleaseBounces) {
    item->SignalOnPointerDown.Dispatch();
    // By 0.35 s the press has finished: scale 1.25 both ways and 20 units up, from 40 to 60.
    Run(0.35f);
    EXPECT_NEAR(target->GetTransform().LocalScale().x, 1.25f, 1e-3);
    EXPECT_NEAR(target->GetTransform().LocalScale().y, 1.25f, 1e-3);
    EXPECT_NEAR(target->AnchoredPosition().y, 60.0f, 1e-3);
    item->SignalOnPointerUp.Dispatch();
    // Read before any frame has passed, so the height returns at once while the scale is left to
    // the bounce.
    EXPECT_NEAR(target->AnchoredPosition().y, 40.0f, 1e-3) << "back at the recorded position";
    EXPECT_TRUE(animator->IsBouncing());
    // At 0.2 s the bounce has the picture wide and flat, 1.2 by 0.85; after 0.25 s more it is back
    // at scale 1 and finished.
    Run(0.2f);
    EXPECT_NEAR(target->GetTransform().LocalScale().x, 1.2f, 1e-2);
    EXPECT_NEAR(target->GetTransform().LocalScale().y, 0.85f, 1e-2);
    Run(0.25f);
    EXPECT_FALSE(animator->IsBouncing());
    EXPECT_NEAR(target->GetTransform().LocalScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(target->GetTransform().LocalScale().y, 1.0f, 1e-3);
}

TEST_F(BuildingItemAnimatorTest, AReleaseInTheMiddleOfThePressStopsItsTweens) {
    item->SignalOnPointerDown.Dispatch();
    Run(0.1f);
    // Makes sure the press has really begun to move the picture; otherwise the checks on stopping
    // it would prove nothing.
    ASSERT_GT(target->AnchoredPosition().y, 40.0f);
    item->SignalOnPointerUp.Dispatch();
    // The scale is exactly 1 before the next frame, so the bounce starts from the normal size and
    // not from the half-grown one.
    EXPECT_EQ(target->GetTransform().LocalScale().x, 1.0f);
    // Half a second outlasts the rest of the press and the whole bounce, so a press tween left
    // running would show as a height away from 40.
    Run(0.5f);
    EXPECT_NEAR(target->AnchoredPosition().y, 40.0f, 1e-3) << "the press offset no longer runs";
    EXPECT_NEAR(target->GetTransform().LocalScale().x, 1.0f, 1e-3);
    int completed = 0;
    item->PlayBounceAnimation([&] { ++completed; });
    Run(0.45f);
    EXPECT_EQ(completed, 1);
    item->OnBuyBuildingSuccess();
    EXPECT_FALSE(target->GetGameObject().ActiveSelf()) << "a bought item hides its picture";
}

TEST_F(BuildingItemAnimatorTest, ThePointerLoopWaitsForThePointerToFinish) {
    animator->StopItemAnimation();  // before any loop: nothing
    // The done callbacks are stored instead of called, which lets the test decide when the pointer
    // finishes.
    std::vector<std::function<void()>> finished;
    animator->PlayItemAnimation(
        [&](PointerMode mode, std::function<void()> done) {
            EXPECT_EQ(mode, PointerMode::Drag);
            finished.push_back(std::move(done));
        },
        PointerMode::Drag);
    // Enough time for three bounces of 0.45 s, so a single pointer call shows that the loop waits
    // for done and does not run on a timer.
    Run(1.5f);
    ASSERT_EQ(finished.size(), 1u) << "one bounce, then it waits for ever";
    finished.front()();
    Run(1.0f);
    EXPECT_EQ(finished.size(), 2u) << "the pointer finished: the next bounce and pointer";
    // The second done callback is called after the stop. It must start nothing, so the count stays
    // at 2 and the loop does not come back.
    animator->StopItemAnimation();
    finished.back()();
    Run(1.0f);
    EXPECT_EQ(finished.size(), 2u);
    EXPECT_FALSE(animator->IsLooping());
}

}  // namespace shop_pieces_tests
}  // namespace fd::test

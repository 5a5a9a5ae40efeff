/*
 * Checks three trade widgets, each on a small object tree built by hand: a filter over several
 * toggles, a have/need counter card and a new-slot entry with two buttons. The tests act through
 * the widgets' own methods or by dispatching button clicks, then read the result from the toggles,
 * images and labels underneath. Children are created before the component that works on them, and
 * the filter goes on the root after all its entries. Signal listeners are held in scoped
 * connections that end with the test.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQueries.h"
#include "trade/TradeItemViews.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace trade_item_views_tests {

// A filter over a shop, a market and a second shop toggle, none on.
class TradeFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = engine.CreateGameObject("Filter");
        // Order matters to the tests: index 0 is a shop, 1 the market, 2 the second shop. The name
        // takes the vector's size before the push, giving Toggle0, Toggle1 and Toggle2.
        for (TradeType category : {TradeType::Shop, TradeType::Market, TradeType::Shop}) {
            engine::GameObject& entry = root.CreateChild("Toggle" + std::to_string(filters.size()));
            entry.AddComponent<ui::Toggle>();
            entry.CreateChild("Icon").AddComponent<ui::Image>();
            TradeToggleFilter& entryFilter = entry.AddComponent<TradeToggleFilter>();
            entryFilter.TradeCategory = category;
            filters.push_back(&entryFilter);
        }
        filter = &root.AddComponent<TradeFilter>();
    }

    engine::Engine engine;
    std::vector<TradeToggleFilter*> filters;
    TradeFilter* filter = nullptr;
};

// With no toggle on the category is Unsupported; choosing a category switches on its first toggle
// that is off, and each change of a toggle is reported with its filter.
TEST_F(TradeFilterTest, TheCategoryIsTheFirstToggleOnAndChoosingOneSwitchesItsFirstOff) {
    // Declared before the connection, so the listener is disconnected before the vector it writes
    // to is destroyed.
    std::vector<TradeToggleFilter*> changed;
    const signals::ScopedConnection listening =
        filter->SignalOnFilterChanged().AddListener([&](TradeToggleFilter* f) { changed.push_back(f); });
    EXPECT_EQ(filter->CurrentSelectedCategory(), TradeType::Unsupported);

    // With an argument the overload switches a toggle on; without one it reads the category back.
    filter->CurrentSelectedCategory(TradeType::Shop);
    EXPECT_TRUE(filters[0]->Toggle()->IsOn());
    EXPECT_FALSE(filters[2]->Toggle()->IsOn());
    EXPECT_EQ(filter->CurrentSelectedCategory(), TradeType::Shop);
    // Toggle 0 is already on, so the same request moves on to toggle 2 instead of doing nothing.
    filter->CurrentSelectedCategory(TradeType::Shop);
    EXPECT_TRUE(filters[2]->Toggle()->IsOn()) << "the first of the category still off";

    // Both shops go off first: with toggle 0 still on, the category would read Shop even after the
    // market was switched on.
    filters[0]->Toggle()->SetIsOn(false);
    filters[2]->Toggle()->SetIsOn(false);
    filter->CurrentSelectedCategory(TradeType::Market);
    EXPECT_EQ(filter->CurrentSelectedCategory(), TradeType::Market);
    // Switching off is reported like switching on: 0 on, 2 on, 0 off, 2 off, 1 on.
    EXPECT_EQ(changed,
              (std::vector<TradeToggleFilter*>{filters[0], filters[2], filters[0], filters[2], filters[1]}));
}

// A disabled filter takes no input and shows its icon half transparent in the grey look.
TEST_F(TradeFilterTest, ADisabledFilterIsGreyHalfTransparentAndTakesNoInput) {
    // The market's filter is used throughout; the checks before the first call fix the starting
    // look that enabling must bring back.
    ui::Image* icon = filters[1]->Icon();
    EXPECT_TRUE(filters[1]->Toggle()->Interactable());
    EXPECT_EQ(icon->MaterialName(), TradeFilter::kNormalMaterial);
    filter->SetFilterEnabled(false, *filters[1]);
    EXPECT_FALSE(filters[1]->Toggle()->Interactable());
    EXPECT_FLOAT_EQ(icon->GetColor().a, 0.5f);
    EXPECT_EQ(icon->MaterialName(), TradeFilter::kGrayScaleMaterial);
    // Enabling has to undo both parts of the grey look, the alpha from 0.5 to 1 and the material.
    filter->SetFilterEnabled(true, *filters[1]);
    EXPECT_FLOAT_EQ(icon->GetColor().a, 1.0f);
    EXPECT_EQ(icon->MaterialName(), TradeFilter::kNormalMaterial);
}

// An empty leaf class that lets the test add the card as a component; the UpdateProduct under test
// is inherited.
class RequiredCard final : public engine::CloneableComponent<RequiredCard, ReqiredItemCard> {};

// The have/need counter shows both counts, its background below the need and from it.
TEST(ReqiredItemCardTest, TheCounterShowsHaveAndNeedAndItsBackgroundComparesThem) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateGameObject("Card");
    root.CreateChild("RequirementsCounter").AddComponent<ui::TextLabel>();
    ui::Image& back = root.CreateChild("RequirementsCounterBack").AddComponent<ui::Image>();
    RequiredCard& card = root.AddComponent<RequiredCard>();
    // Only a count strictly below the need takes the "less" background: 3 of 5 does, 5 of 5 does
    // not. A need of 0 still prints both numbers, "0/0", and counts as met.
    const struct {
        int current;
        int needed;
        const char* text;
        bool less;
    } rows[] = {{3, 5, "3/5", true}, {5, 5, "5/5", false}, {7, 5, "7/5", false}, {0, 0, "0/0", false}};
    for (const auto& row : rows) {
        card.UpdateProduct(row.current, row.needed);
        EXPECT_EQ(ui::ShownText(*ui::FindDescendant(root, "RequirementsCounter")), row.text);
        ASSERT_TRUE(back.GetSprite().has_value());
        // The expected name comes from the card's own sprite fields, so the test does not depend
        // on what the sprites are called.
        EXPECT_EQ(back.GetSprite()->name,
                  row.less ? card.LessThanRequiredBackgr.name : card.EqualToRequiredBackgr.name)
            << row.text;
    }
}

// A new slot's two buttons both ask for the slot and both wait for the server together.
TEST(NewSlotViewTest, BothButtonsAskForTheSlotAndWaitForTheServerTogether) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateGameObject("NewSlot");
    root.CreateChild("NewSlotPrice").AddComponent<ui::TextLabel>();
    ui::Button& big = root.CreateChild("NewSlotButton").AddComponent<ui::Button>();
    ui::Button& small = root.CreateChild("NewSlotButtonSmall").AddComponent<ui::Button>();
    NewSlotView& view = root.AddComponent<NewSlotView>();
    int asked = 0;
    const signals::ScopedConnection listening = view.AddNewSlotSignal().AddListener([&] { ++asked; });
    // One click on each button must give a total of two, so each is wired to the signal exactly
    // once.
    big.OnClick().Dispatch();
    small.OnClick().Dispatch();
    EXPECT_EQ(asked, 2);
    view.UpdateItem(15);
    EXPECT_EQ(ui::ShownText(*ui::FindDescendant(root, "NewSlotPrice")), "15");
    // Both buttons are locked by the one call, so neither can send a second request while the
    // first is pending.
    view.WaitForServer(true);
    EXPECT_FALSE(big.Interactable());
    EXPECT_FALSE(small.Interactable());
    view.WaitForServer(false);
    EXPECT_TRUE(big.Interactable());
}

}  // namespace trade_item_views_tests
}  // namespace fd::test

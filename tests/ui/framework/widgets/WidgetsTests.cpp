/*
 * Builds small label and list widgets by hand and checks what they show after each change of
 * state. A test adds the component to an object of its own engine, hands it the child labels,
 * images and objects it drives, calls its setters and then reads those children back. Several
 * tests run a table of rows through one update call, with the expected visibility and colours
 * beside the inputs. Signals are tested by counting calls in a listener, before and after the
 * widget should stop passing them on.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "city/mapobjects/Product.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/TranslationTable.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/widgets/LabelWidgets.h"
#include "ui/framework/widgets/ListItemWidgets.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace widgets_tests {

// The three colours differ from one another, so a comparison tells which rule picked the colour.
// White is what an item's back shows when it is neither locked nor current.
const engine::Color kLocked{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kCurrent{1.0f, 0.9f, 0.2f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// GoogleTest makes a new fixture object for each test, so no game object carries over from one
// test to the next.
class WidgetsTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

// A price of 0 shows the free label when it is wanted; any other price, or 0 without it, its
// digits. A click is passed on only while the component is enabled.
TEST_F(WidgetsTest, APriceButtonShowsItsPriceOrFreeAndPassesClicksWhileEnabled) {
    localization::TranslationTable table;
    engine::GameObject& object = engine.CreateGameObject("Buy");
    auto& button = object.AddComponent<ui::Button>();
    auto& price = object.AddComponent<PriceButton>();
    price.jTranslationTable = &table;
    auto& label = object.CreateChild("Price").AddComponent<ui::TextLabel>();
    // Handing over the label already fills it in: no price has been set yet, and the text is there
    // on the next line.
    price.PriceLabel(&label);
    // Compared with what Localize gives for the same table, not with a fixed word, so the check
    // does not depend on the table holding a translation.
    EXPECT_EQ(label.Text(), LocalizationUtils::Localize(table, "FREE_LABEL")) << "0 with the free label";
    price.ShowFreeLabel(false);
    EXPECT_EQ(label.Text(), "0");
    price.Price(250);
    EXPECT_EQ(label.Text(), "250");
    // The free label is wanted again, but the price is 250, so the digits stay.
    price.ShowFreeLabel(true);
    EXPECT_EQ(label.Text(), "250");

    int clicks = 0;
    signals::ScopedConnection heard = price.SignalOnButtonClick.AddListener([&](ui::Button* clicked) {
        EXPECT_EQ(clicked, &button);
        ++clicks;
    });
    button.OnClick().Dispatch();
    // This disables the PriceButton and not the ui::Button, which still dispatches its click; the
    // second click is stopped in the PriceButton.
    price.SetEnabled(false);
    button.OnClick().Dispatch();
    EXPECT_EQ(clicks, 1);
}

// The counter reads current/need and shows its check mark from need on; the product requirement
// switches its two lists the same way.
TEST_F(WidgetsTest, RequirementCountersShowEnoughFromTheNeedOn) {
    engine::GameObject& object = engine.CreateGameObject("Requirement");
    auto& counter = object.AddComponent<RequiermentsCounter>();
    auto& text = object.CreateChild("Counter").AddComponent<ui::TextLabel>();
    engine::GameObject& check = object.CreateChild("Check");
    counter.Counter(&text);
    counter.EnoughtCheckmark(&check);
    // The requirement is given the counter, so one UpdateRequierments call has to reach the
    // counter's text and check mark as well as the requirement's own two lists.
    auto& requirement = object.AddComponent<ProductRequierment>();
    requirement.Counter(&counter);
    requirement.ProductIcon(&object.CreateChild("Icon").AddComponent<ui::Image>());
    engine::GameObject& enough = object.CreateChild("Enough");
    engine::GameObject& short1 = object.CreateChild("Short");
    requirement._enoughtCheckmarks.emplace_back(&enough);
    requirement._notEnoughtCheckmarks.emplace_back(&short1);

    struct Row {
        int current;
        int need;
        const char* text;
        bool enough;
    };
    // 5 of 5 is the boundary and already counts as enough. 7 of 5 shows that the text keeps the
    // real amount and is not cut down to the need. The last row goes back to not enough, so the
    // marks must also switch off again.
    for (const Row& row :
         {Row{2, 5, "2/5", false}, Row{5, 5, "5/5", true}, Row{7, 5, "7/5", true}, Row{0, 1, "0/1", false}}) {
        requirement.UpdateRequierments(12, ui::Sprite{"wood", 10.0f, 10.0f, {}}, row.current, row.need);
        EXPECT_EQ(text.Text(), row.text);
        EXPECT_EQ(check.ActiveSelf(), row.enough) << row.text;
        EXPECT_EQ(enough.ActiveSelf(), row.enough) << row.text;
        EXPECT_EQ(short1.ActiveSelf(), !row.enough) << row.text;
    }
    EXPECT_EQ(requirement.ProductId(), 12);
}

// The three flags after the name are the inputs to UpdateProductView, the rest is what must be
// visible afterwards. The arrow needs two expected columns because both arrows can be hidden at
// once, while of the two counters exactly one is shown.
struct ItemRow {
    const char* name;
    bool discovered;
    bool current;
    bool arrow;
    bool activeCounter;
    bool activeArrow;
    bool inactiveArrow;
    engine::Color back;
};

// A merge chain's item: discovered ones show the active counter and arrow, locked ones are tinted
// and show the inactive ones; the current one gets its back colour and frame. Back in the pool it
// drops its icon and its listeners.
TEST_F(WidgetsTest, AMergeableItemShowsItsStateAndForgetsItInThePool) {
    // Being current wins over being locked for the back colour: the last row is locked, yet
    // expects kCurrent and not kLocked. The second row asks for no arrow, so neither arrow shows
    // even though the item is discovered.
    const ItemRow rows[] = {
        {"discovered", true, false, true, true, true, false, kWhite},
        {"discovered, current", true, true, false, true, false, false, kCurrent},
        {"locked", false, false, true, false, false, true, kLocked},
        {"locked, current", false, true, true, false, false, true, kCurrent},
    };
    for (const ItemRow& row : rows) {
        // A new item for each row, since the end of the loop body restores the item and would
        // otherwise affect the next row.
        engine::GameObject& object = engine.CreateGameObject("Item");
        auto& item = object.AddComponent<MergeableItem>();
        item._lockedColor = kLocked;
        item._currentColor = kCurrent;
        item.parts.itemIcon = &object.CreateChild("Icon").AddComponent<ui::Image>();
        item.parts.itemBackImage = &object.CreateChild("Back").AddComponent<ui::Image>();
        item.parts.activeFrame = &object.CreateChild("Frame");
        item.parts.specialArrowActiveImage = &object.CreateChild("ArrowOn");
        item.parts.mapCounterActive = &object.CreateChild("CountOn").AddComponent<ui::TextLabel>();
        item.parts.specialArrowInactiveImage = &object.CreateChild("ArrowOff");
        item.parts.mapCounterInactive = &object.CreateChild("CountOff").AddComponent<ui::TextLabel>();

        item.UpdateProductView(ui::Sprite{"statue", 10.0f, 10.0f, {}}, 3, row.discovered, row.current,
                               row.arrow);
        // Both counters receive the number whatever the state; the state decides which of them is
        // visible.
        EXPECT_EQ(item.parts.mapCounterActive->Text(), "3") << row.name;
        EXPECT_EQ(item.parts.mapCounterInactive->Text(), "3") << row.name;
        EXPECT_EQ(item.parts.mapCounterActive->GetGameObject().ActiveSelf(), row.activeCounter) << row.name;
        EXPECT_EQ(item.parts.mapCounterInactive->GetGameObject().ActiveSelf(), !row.activeCounter)
            << row.name;
        EXPECT_EQ(item.parts.specialArrowActiveImage->ActiveSelf(), row.activeArrow) << row.name;
        EXPECT_EQ(item.parts.specialArrowInactiveImage->ActiveSelf(), row.inactiveArrow) << row.name;
        EXPECT_EQ(item.parts.activeFrame->ActiveSelf(), row.current) << row.name;
        EXPECT_EQ(item.parts.itemBackImage->GetColor(), row.back) << row.name;

        int presses = 0;
        signals::Connection kept = item.SignalOnPointerDown.AddListener([&] { ++presses; });
        item.OnPointerDown({});
        item.Restore();
        // This press comes after Restore() and must not be heard: the count stays at 1 instead of
        // reaching 2.
        item.OnPointerDown({});
        EXPECT_EQ(presses, 1) << row.name << ": the pool drops the listeners";
        EXPECT_FALSE(item.parts.itemIcon->GetSprite().has_value()) << row.name;
    }
}

// A template icon is spawned under the hidden icon image and replaced by the next view.
TEST_F(WidgetsTest, AMergeableItemSpawnsATemplateIconOnce) {
    engine::GameObject& object = engine.CreateGameObject("Item");
    auto& item = object.AddComponent<MergeableItem>();
    auto& icon = object.CreateChild("Icon").AddComponent<ui::Image>();
    item.parts.itemIcon = &icon;
    // A local object that does not come from the engine; the item has to put an icon of its own
    // under the image.
    engine::GameObject iconTemplate("Animated");
    item.UpdateProductView(iconTemplate, 1, true, false, false);
    engine::GameObject* first = item.SpawnedIcon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), &icon.GetGameObject());
    // The Image component is off, not its object. The spawned icon is a child of that object and
    // would disappear along with it.
    EXPECT_FALSE(icon.IsEnabled());
    item.UpdateProductView(ui::Sprite{"plain", 1.0f, 1.0f, {}}, 1, true, false, false);
    // The earlier pointer is not read again, as the spawned icon may no longer exist after the new
    // view.
    EXPECT_EQ(item.SpawnedIcon(), nullptr);
    EXPECT_TRUE(icon.IsEnabled());
}

// A product item needs a product and an icon; a long press shows the check mark until the
// pointer is lifted.
TEST_F(WidgetsTest, AProductItemNeedsItsProductAndIcon) {
    engine::GameObject& object = engine.CreateGameObject("Product");
    auto& item = object.AddComponent<ProductItem>();
    item.parts.productIcon = &object.CreateChild("Icon").AddComponent<ui::Image>();
    engine::GameObject& check = object.CreateChild("Check");
    // Off at the start, so finding it on later can only come from the long press.
    check.SetActive(false);
    item.parts.checkMark = &check;
    const auto product = std::make_shared<Product>();
    const ui::Sprite wood{"wood", 1.0f, 1.0f, {}};
    // Caught by hand because the message matters as well as the type: it names the argument that
    // was missing. ADD_FAILURE is reached when nothing is thrown.
    try {
        item.SetProduct(nullptr, wood);
        ADD_FAILURE() << "no product";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "product");
    }
    try {
        item.SetProduct(product, std::nullopt);
        ADD_FAILURE() << "no icon";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "icon");
    }
    // The second call had a valid product and failed on the icon, so the product must not be
    // stored before both arguments are checked.
    EXPECT_EQ(item.Product(), nullptr) << "nothing changed";
    item.SetProduct(product, wood);
    EXPECT_EQ(item.Product(), product);

    int longPresses = 0;
    signals::Connection kept = item.OnLongPress.AddListener([&](ProductItem* pressed) {
        EXPECT_EQ(pressed, &item);
        ++longPresses;
    });
    // Called directly, so the test needs no frames to hold the pointer down.
    item.LongPress();
    EXPECT_EQ(longPresses, 1);
    EXPECT_TRUE(check.ActiveSelf());
    item.OnPointerUp({});
    EXPECT_FALSE(check.ActiveSelf());
}

// The label takes the toggle's colours, from when it wakes and on each change.
TEST_F(WidgetsTest, AToggleColoursItsLabel) {
    engine::GameObject& object = engine.CreateGameObject("Tab");
    // Kept off while the label and colours are handed over, so that they are in place when the
    // component wakes.
    object.SetActive(false);
    auto& toggle = object.AddComponent<ui::Toggle>();
    // Turned on before ToggleTextColor exists. The first colour must therefore come from reading
    // the toggle at wake-up, as there is no later change to hear.
    toggle.SetIsOn(true, false);
    auto& colour = object.AddComponent<ToggleTextColor>();
    auto& label = object.CreateChild("Text").AddComponent<ui::TextLabel>();
    colour.Text(&label);
    colour.ActiveColor = kCurrent;
    colour.InactiveColor = kLocked;
    object.SetActive(true);
    EXPECT_EQ(label.GetColor(), kCurrent);
    toggle.SetIsOn(false);
    EXPECT_EQ(label.GetColor(), kLocked);
}

}  // namespace widgets_tests
}  // namespace fd::test

/*
 * Drives a ProductItemView through the properties of its model and checks what its child objects
 * then show. The fixture builds the object tree, adds the view last, and each test pushes values
 * through Model() and reads sprites, text and active flags back by child path. Time moves only
 * when a test calls engine.Tick, so a running tween can be looked at half way. A fresh view is
 * inactive, so the tests of its content switch it active first.
 */
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "trade/ProductItemView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace product_item_view_tests {

// A view with every part, over an engine whose frames the test ticks.
class ProductItemViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = engine.CreateGameObject("Ingredient");
        root.CreateChild("ProductImage").AddComponent<ui::Image>();
        engine::GameObject& back = root.CreateChild("CounterBack");
        back.AddComponent<ui::Image>();
        back.CreateChild("Counter").AddComponent<ui::TextLabel>();
        root.CreateChild("CheckMark");
        root.CreateChild("ItemButton").AddComponent<ui::Button>();
        // The view is added once its children exist, and its tweener is set by hand because no
        // injection runs in this fixture.
        view = &root.AddComponent<ProductItemView>();
        view->jTweener = &tweener;
    }

    // The path must name a part built in SetUp, since the result is dereferenced at once; nested
    // parts use a slash, as in "CounterBack/Counter".
    engine::GameObject& Part(std::string_view path) {
        return *ui::FindDescendant(view->GetGameObject(), path);
    }
    // An image without a sprite reads as "none", so a mismatch prints a readable name and no empty
    // optional is dereferenced.
    std::string CounterSprite() {
        const std::optional<ui::Sprite>& sprite = Part("CounterBack").GetComponent<ui::Image>()->GetSprite();
        return sprite ? sprite->name : std::string("none");
    }
    // Between the two calls the model holds the new current count with the previous row's
    // requirement, so expectations belong after both.
    void Counts(int current, int required) {
        view->Model().CurrentCountProperty.SetValueAndForceNotify(current);
        view->Model().RequiredCountProperty.SetValueAndForceNotify(required);
    }

    engine::Engine engine;
    // Built from the engine, so it must be declared after it: members are constructed in this
    // order and destroyed in reverse.
    tween::Tweener tweener{engine};
    ProductItemView* view = nullptr;
};

TEST_F(ProductItemViewTest, AFreshViewHidesItselfUntilItsOwnerShowsIt) {
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    view->Model().IsActiveProperty.SetValueAndForceNotify(true);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    view->Model().IsActiveProperty.SetValueAndForceNotify(false);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

TEST_F(ProductItemViewTest, TheCounterJudgesTheNeedWithoutCapping) {
    struct Row {
        const char* name;
        int current;
        int required;
        std::string text;
        std::string sprite;
        bool checkMark;
    };
    // A surplus stays visible, so 7 held of 5 reads "7/5". A requirement of 0 drops the slash and
    // picks the default background, yet the check mark shows, as for any need that is met. The
    // rows share one view, so each also proves that the previous row's look is replaced.
    const std::vector<Row> rows = {
        {"short", 3, 5, "3/5", "ProductItemCounterNotEnough", false},
        {"exactly enough", 5, 5, "5/5", "ProductItemCounterEnough", true},
        {"more than needed", 7, 5, "7/5", "ProductItemCounterEnough", true},
        {"no need", 3, 0, "3", "ProductItemCounterDefault", true},
        {"no need and none held", 0, 0, "0", "ProductItemCounterDefault", true},
    };
    view->Model().IsActiveProperty.SetValueAndForceNotify(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Counts(row.current, row.required);
        EXPECT_EQ(view->CounterText(), row.text);
        EXPECT_EQ(CounterSprite(), row.sprite);
        EXPECT_EQ(Part("CheckMark").ActiveSelf(), row.checkMark);
        EXPECT_TRUE(Part("CounterBack/Counter").ActiveSelf());
    }
}

TEST_F(ProductItemViewTest, ANewIconPunchesTheImageAndComesBackToItsScale) {
    view->Model().IsActiveProperty.SetValueAndForceNotify(true);
    engine::Transform& icon = Part("ProductImage").GetTransform();
    ui::Sprite soup;
    soup.name = "20_soup";
    view->Model().ProductSpriteProperty.SetValueAndForceNotify(soup);
    EXPECT_EQ(Part("ProductImage").GetComponent<ui::Image>()->GetSprite()->name, "20_soup");
    EXPECT_TRUE(view->ImageTween().IsActive());
    engine.Tick(0.1f);
    EXPECT_NE(icon.LocalScale(), engine::Vector3::One()) << "the punch runs";
    // The first punch is still running here. The scale must be back at one before any further
    // tick; otherwise the second punch would start from a displaced scale and settle on it.
    view->Model().ProductSpriteProperty.SetValueAndForceNotify(soup);
    EXPECT_EQ(icon.LocalScale(), engine::Vector3::One()) << "a second punch starts from the icon's own scale";
    // 30 frames of 1/60 s make half a second, enough for the second punch to end.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Tick(1.0f / 60.0f);
    }
    EXPECT_FALSE(view->ImageTween().IsActive());
    EXPECT_EQ(icon.LocalScale(), engine::Vector3::One());
}

TEST_F(ProductItemViewTest, AClickAsksForTheProductsGoToTooltipAtTheButton) {
    view->Model().IsActiveProperty.SetValueAndForceNotify(true);
    view->Model().RequiredIdProperty.SetValueAndForceNotify(23);
    std::vector<TooltipData> asked;
    signals::ScopedConnection heard = view->Model().ShowProductTooltip.AddListener(
        [&asked](const TooltipData& data) { asked.push_back(data); });
    Part("ItemButton").GetComponent<ui::Button>()->OnClick().Dispatch();
    // Fatal on failure, because the lines below index the first entry; the null check on Product
    // guards its dereference likewise.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Type, TooltipType::ProductItems);
    ASSERT_NE(asked[0].Product, nullptr);
    EXPECT_EQ(asked[0].Product->ProductTypeID.Value(), 23);
    EXPECT_EQ(asked[0].Amount, 0);
    EXPECT_EQ(asked[0].Anchor, &Part("ItemButton"));
}

}  // namespace product_item_view_tests
}  // namespace fd::test

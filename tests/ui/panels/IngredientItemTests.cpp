/*
 * Checks how an ingredient card shows the held and needed amounts, and how it handles its icon and
 * its click. The fixture builds the card by hand from named children; each test fills a
 * ProductCountCardInitData, passes it to Initialize and reads the labels, the icon or the click
 * count back.
 */
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/panels/items/IngredientItem.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace ingredient_item_tests {

class IngredientItemTest : public ::testing::Test {
protected:
    // The tests find the children by these names, so a renamed child has to be renamed there too.
    IngredientItemTest() {
        engine::GameObject& root = engine.CreateGameObject("Ingredient");
        root.AddComponent<ui::Button>();
        root.CreateChild("ProductRoot");
        root.CreateChild("CountHave").AddComponent<ui::TextLabel>();
        root.CreateChild("CountDontHave").AddComponent<ui::TextLabel>();
        root.CreateChild("ItemImage").AddComponent<ui::Image>();
        item = &root.AddComponent<IngredientItem>();
        // The template stands outside the card, so it does not count among the children of
        // ProductRoot.
        iconTemplate = &engine.CreateGameObject("WheatIcon");
    }

    // The name must belong to a child with a text label, as both lookups are dereferenced
    // directly.
    ui::TextLabel& Label(std::string_view name) {
        return *ui::FindDescendant(item->GetGameObject(), name)->GetComponent<ui::TextLabel>();
    }

    engine::Engine engine;
    IngredientItem* item = nullptr;
    engine::GameObject* iconTemplate = nullptr;
};

TEST_F(IngredientItemTest, ShowsHeldOverNeededOnTheLabelOfItsState) {
    struct Case {
        std::optional<int> have;
        std::optional<int> need;
        const char* text;
        bool enough;
    };
    // Equal amounts count as enough, and two absent amounts read as 0/0, also enough. Both labels
    // get the same text; only the enabled one tells the state.
    for (const Case& row : {Case{3, 5, "3/5", false}, Case{7, 5, "7/5", true}, Case{5, 5, "5/5", true},
                            Case{std::nullopt, std::nullopt, "0/0", true}}) {
        ProductCountCardInitData data;
        data.CurrentProductsCount = row.have;
        data.NeedProductsCount = row.need;
        item->Initialize(data, nullptr);
        EXPECT_EQ(Label("CountHave").Text(), row.text);
        EXPECT_EQ(Label("CountDontHave").Text(), row.text);
        EXPECT_EQ(Label("CountHave").IsEnabled(), row.enough) << row.text;
        EXPECT_EQ(Label("CountDontHave").IsEnabled(), !row.enough) << row.text;
    }
}

TEST_F(IngredientItemTest, ReplacesItsIconAndHandsItselfToTheCallbackOnAClick) {
    ProductCountCardInitData data;
    data.ProductTemplate = iconTemplate;
    int clicks = 0;
    item->Initialize(data, [&](IngredientItem& clicked) {
        EXPECT_EQ(&clicked, item);
        ++clicks;
    });
    engine::GameObject* first = item->SpawnedProduct();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), ui::FindDescendant(item->GetGameObject(), "ProductRoot"));
    item->UpdateView();
    // UpdateView makes a new icon even though the data did not change.
    EXPECT_NE(item->SpawnedProduct(), first);
    // The replaced icon has to be gone only after a frame, so the tick must come before the count.
    engine.Tick(0.0f);
    EXPECT_EQ(ui::FindDescendant(item->GetGameObject(), "ProductRoot")->ChildCount(), 1u);

    item->GetGameObject().GetComponent<ui::Button>()->OnClick().Dispatch();
    EXPECT_EQ(clicks, 1);
}

}  // namespace ingredient_item_tests
}  // namespace fd::test

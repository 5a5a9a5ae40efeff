/*
 * Checks the panel that shows what a good needs: its size, its texts, its place beside the good's
 * card and its behaviour with a wrong card template. The fixture builds a panel and a card under
 * one canvas and lets them share a player profile and a product catalogue. A test changes the
 * profile, the card or its position first and calls InitRequirements afterwards, mostly through
 * ShowRecipe, because that call makes the panel read the card again. Expected sizes and positions
 * are worked out by hand from the template's measures.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProductionPanelKit.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/ProductionPanelTemplates.h"
#include "city/production/panels/RequirmentPanel.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "trade/ProductCountCard.h"
#include "ui/framework/ItemContainer.h"
#include "ui/panels/items/IngredientItem.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace requirment_panel_tests {

using engine::Vector2;

// A 1080 x 1920 screen with the requirement panel of the game's template and a good card whose
// recipe the test sets. A card of the template is 80 wide with 8 between cards (c = 88); the panel
// adds 40 of borders and is at least 260 wide.
class RequirmentPanelTest : public ::testing::Test {
protected:
    RequirmentPanelTest() {
        // The templates are registered before the registry is asked to build them by the same
        // names further down.
        registry.Register("RequirmentPanel", &BuildRequirmentPanel);
        registry.Register("ProductCard", &BuildProductCard);
        engine::GameObject& canvasObject = engine.CreateGameObject("Canvas");
        canvasObject.AddComponent<ui::Canvas>().SetPixelSize({1080, 1920});
        canvasObject.AddComponent<ui::GraphicRaycaster>();
        canvasObject.AddComponent<ui::RectTransform>();
        panel = engine::Instantiate(*registry.Build("RequirmentPanel"), &canvasObject)
                    ->GetComponent<RequirmentPanel>();
        panel->jPlayerProfile = &profile;
        panel->jProductsData = &products;
        panel->jProductionService = &production;
        card = engine::Instantiate(*registry.Build("ProductCard"), &canvasObject)
                   ->GetComponent<DraggableProductItem>();
        card->jPlayerProfile = &profile;
        card->jProductsData = &products;
        // Products 1 to 20 unlock at level 0, so at level 5 they are all open. A test that needs a
        // locked good adds one with a higher unlock level.
        profile.level = 5;
        for (int id = 1; id <= 20; ++id) {
            products.Add(id, 0);
        }
    }

    // The card's recipe: product 1 from `ingredients` (ids 2, 3, ... one each).
    void ShowRecipe(int ingredients, float seconds = 60.0f) {
        std::vector<std::pair<int, int>> incoming;
        // Three ingredients give the ids 2, 3 and 4. The largest recipe here has seven, ids 2 to
        // 8, which stays inside the twenty products of the catalogue. Zero gives an empty list.
        for (int i = 0; i < ingredients; ++i) {
            incoming.emplace_back(2 + i, 1);
        }
        // The card must have its product before InitRequirements, which takes the recipe from the
        // card.
        card->SetProduct(KitRecipe(1, std::move(incoming), seconds), true, false);
        panel->InitRequirements(*card);
    }
    void PlaceCard(Vector2 screenPoint) {
        // This moves only the card. The panel follows at the next InitRequirements, so place the
        // card before calling ShowRecipe.
        card->GetGameObject().GetComponent<ui::RectTransform>()->SetPivotScreenPoint(screenPoint);
    }
    Vector2 PanelPosition() const {
        return panel->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition();
    }

    engine::Engine engine;
    assets::TemplateRegistry registry;
    KitPlayerProfile profile;
    KitProductsData products;
    KitProductionService production;
    RequirmentPanel* panel = nullptr;
    DraggableProductItem* card = nullptr;
};

TEST_F(RequirmentPanelTest, TheWidthFollowsTheIngredientsInRowsOfFive) {
    struct Case {
        int ingredients;
        float width;
        float productsHeight;  // the default 96, a second row adds a card and the spacing
        int rows;
    };
    // Three cards give 3 * 88 + 40 = 304. One card would give 128 and is raised to the minimum of
    // 260. Seven cards stop at five columns, 480 wide, and wrap the other two into a second row,
    // which makes the height 96 + 96 + 8 = 200.
    for (const Case& row : {Case{0, 260, 96, 0}, Case{1, 260, 96, 1}, Case{3, 3 * 88 + 40, 96, 1},
                            Case{5, 5 * 88 + 40, 96, 1}, Case{7, 5 * 88 + 40, 96 + 96 + 8, 2}}) {
        ShowRecipe(row.ingredients);
        EXPECT_EQ(panel->Cards().size(), static_cast<std::size_t>(row.ingredients));
        EXPECT_FLOAT_EQ(panel->Width(), row.width) << row.ingredients;
        EXPECT_FLOAT_EQ(panel->ProductsHeight(), row.productsHeight) << row.ingredients;
        EXPECT_EQ(panel->PartShown(RequirmentPanel::kRequirements), row.ingredients > 0);
        EXPECT_EQ(panel->IsNeedToShowProducts(), row.ingredients > 0);
        // With no ingredients the area is hidden, so there are no rows to count.
        if (row.rows > 0) {
            engine::GameObject* area =
                ui::FindDescendant(panel->GetGameObject(), RequirmentPanel::kRequirements);
            ui::FlowLayoutGroup* flow = area->GetComponent<ui::FlowLayoutGroup>();
            // The layout is rebuilt by hand because no engine tick runs between showing the recipe
            // and counting its rows.
            flow->Rebuild();
            EXPECT_EQ(flow->RowCount(), row.rows) << row.ingredients;
        }
    }
}

TEST_F(RequirmentPanelTest, IngredientCardsShowTheStockAgainstTheNeed) {
    // Product 1 is the good itself, and its 4 pieces feed the warehouse counter. Products 2 and 3
    // are the ingredients, one with more than enough in stock and one with none.
    profile.stockResources.stock = {{1, 4}, {2, 7}, {3, 0}};
    card->SetProduct(KitRecipe(1, {{2, 5}, {3, 2}}, 85.7f), true, false);
    panel->InitRequirements(*card);
    const std::vector<ProductCountCard*> cards = panel->Cards();
    ASSERT_EQ(cards.size(), 2u);
    // The stock of 7 is capped at the need of 5, so the card reads 5/5 and not 7/5.
    EXPECT_EQ(cards[0]->CounterText(), "5/5");
    EXPECT_TRUE(cards[0]->IsEnough());
    EXPECT_EQ(cards[1]->CounterText(), "0/2");
    EXPECT_FALSE(cards[1]->IsEnough());
    EXPECT_EQ(panel->Text(RequirmentPanel::kWarehouseCounter), "4");
    // 85.7 s is shown as 85 s.
    EXPECT_EQ(panel->Text(RequirmentPanel::kProductionTimeText),
              UiUtilities::GetFormattedTimeFromSecondsShorted(85));
    // 85.7 / 2 = 42.85, which is shown as 42 s: the fraction is cut off, not rounded. The panel
    // takes up the new boost only because InitRequirements is called again.
    production.boost = 2.0f;  // a happier city produces faster
    panel->InitRequirements(*card);
    EXPECT_EQ(panel->Text(RequirmentPanel::kProductionTimeText),
              UiUtilities::GetFormattedTimeFromSecondsShorted(42));
}

TEST_F(RequirmentPanelTest, ALockedGoodShowsItsUnlockLevelAndNoIngredients) {
    // Unlock level 7 is above the player's level 5, so the good is locked. The panel shows 8, one
    // more than the stored level.
    products.Add(30, 7);
    // The recipe does have two ingredients. The empty card list below therefore comes from the
    // lock and not from an empty recipe.
    card->SetProduct(KitRecipe(30, {{2, 1}, {3, 1}}), false, false);
    panel->InitRequirements(*card);
    EXPECT_TRUE(panel->Cards().empty());
    EXPECT_FALSE(panel->PartShown(RequirmentPanel::kRequirements));
    EXPECT_TRUE(panel->PartShown(RequirmentPanel::kUnlockLevel));
    EXPECT_FALSE(panel->PartShown(RequirmentPanel::kProductionTime));
    EXPECT_EQ(panel->Text(RequirmentPanel::kUnlockLevelText), "8");
    // With no cards to make room for, the width falls to its minimum.
    EXPECT_FLOAT_EQ(panel->Width(), 260.0f);
}

TEST_F(RequirmentPanelTest, ThePanelStandsBesideTheCardInsideTheScreen) {
    struct Case {
        const char* name;
        Vector2 card;  // on the screen; the canvas centre (540, 960) is anchored position 0
        bool asksLeft;
        int ingredients;
        Vector2 expected;
        bool onLeft;
        bool top;
    };
    // Three cards: w = 304, h = 304 / 2 + 20 * 3 = 212.
    for (const Case& row : {
             // Expected x is the card's offset from the canvas centre plus or minus 212. At 1000
             // the card is 460 right of the centre; a panel on its right would end at 460 + 212 +
             // 152 = 824, past the edge at 540, so it goes left to 460 - 212 = 248. At 100 the
             // same sum on the left gives -804, past -540, so the wish for the left is overruled.
             Case{"right of a centred card", {540, 960}, false, 3, {212, 0}, false, false},
             Case{"left when asked", {540, 960}, true, 3, {-212, 0}, true, false},
             Case{"left near the right edge", {1000, 960}, false, 3, {460 - 212, 0}, true, false},
             Case{"right when the left has no room", {100, 960}, true, 3, {-440 + 212, 0}, false, false},
             // Seven cards: w = 480, h = 300; 300 + 240 leaves the screen on the right.
             Case{"held at the top with two rows", {540, 1500}, false, 7, {-300, 300}, true, true},
             Case{"not held with one row", {540, 1500}, false, 3, {212, 540}, false, false},
         }) {
        // The position and the wanted side are set before ShowRecipe, since the panel is placed
        // while it reads the card.
        PlaceCard(row.card);
        card->ShowRequirementsOnLeft = row.asksLeft;
        ShowRecipe(row.ingredients);
        EXPECT_FLOAT_EQ(PanelPosition().x, row.expected.x) << row.name;
        EXPECT_FLOAT_EQ(PanelPosition().y, row.expected.y) << row.name;
        // Exactly one of the four corners shows. It lies on the side facing the card, so a panel
        // to the left of the card shows a right corner. The top pair replaces the plain pair when
        // the panel is held at the top.
        EXPECT_EQ(panel->PartShown(RequirmentPanel::kRightCorner), row.onLeft && !row.top) << row.name;
        EXPECT_EQ(panel->PartShown(RequirmentPanel::kLeftCorner), !row.onLeft && !row.top) << row.name;
        EXPECT_EQ(panel->PartShown(RequirmentPanel::kTopLeftCorner), !row.onLeft && row.top) << row.name;
        EXPECT_EQ(panel->PartShown(RequirmentPanel::kTopRightCorner), row.onLeft && row.top) << row.name;
    }
}

TEST_F(RequirmentPanelTest, ACardTemplateOfAnotherKindLogsAndLeavesThePanelAsItWas) {
    // An empty recipe sets the width to 260. Three ingredients would make it 304, so an unchanged
    // width at the end shows that the panel stopped before resizing.
    ShowRecipe(0);
    const float width = panel->Width();
    engine::GameObject& other = engine.CreateGameObject("NotACard");
    IngredientItem& wrong = other.AddComponent<IngredientItem>();
    // Gives the container a template that is no product card, with a count of 0, so the wrong kind
    // is first met when ShowRecipe(3) asks for cards.
    panel->Requirements()->InstaniteContainer(&wrong, 0);
    // The capture starts after the swap, so that only messages from the next ShowRecipe are
    // counted.
    engine::ScopedLogCapture capture;
    ShowRecipe(3);
    std::size_t errors = 0;
    for (const engine::LogEntry& entry : capture.Entries()) {
        errors += entry.type == engine::LogType::Error && entry.message == RequirmentPanel::kWrongCardTemplate
                      ? 1
                      : 0;
    }
    // Exactly one error for three ingredients: the panel gives up once and does not log for each
    // card.
    EXPECT_EQ(errors, 1u);
    EXPECT_FLOAT_EQ(panel->Width(), width);
}

TEST_F(RequirmentPanelTest, ShowingIsNoError) {
    // Opened before ShowRecipe, so that errors from filling the panel count as well as those from
    // showing it.
    engine::ScopedLogCapture capture;
    ShowRecipe(2);
    panel->Show();
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    for (const engine::LogEntry& entry : capture.Entries()) {
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
    }
    panel->Hide();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

}  // namespace requirment_panel_tests
}  // namespace fd::test

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiQueries.h"
#include "trade/ProductCountCard.h"
#include "trade/ProductCountCardTemplate.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace product_count_card_tests {

// A card of the shared template with the special looks assigned, over an engine.
class ProductCountCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = engine.CreateGameObject("Card");
        BuildProductCountCard(root);
        card = root.GetComponent<ProductCountCard>();
        ASSERT_NE(card, nullptr);
        card->_specialBgSprite = ProductCountCard::NamedSprite("Special");
        card->_specialInnerBgSprite = ProductCountCard::NamedSprite("SpecialInner");
        card->_specialCounterSprite = ProductCountCard::NamedSprite("SpecialCounter");
    }

    static std::shared_ptr<Product> Good(int sector) {
        auto product = std::make_shared<Product>();
        product->SectorID = Id<IBusinessSector>(sector);
        return product;
    }
    std::string SpriteOf(std::string_view path) const {
        engine::GameObject* part = ui::FindDescendant(card->GetGameObject(), path);
        const ui::Image* image = part != nullptr ? part->GetComponent<ui::Image>() : nullptr;
        return image != nullptr && image->GetSprite().has_value() ? image->GetSprite()->name : "none";
    }
    bool Shown(std::string_view path) const {
        engine::GameObject* part = ui::FindDescendant(card->GetGameObject(), path);
        return part != nullptr && part->ActiveSelf();
    }

    engine::Engine engine;
    ProductCountCard* card = nullptr;
};

// What a card shows for its counts: never more held than needed, the mark and the enough looks
// exactly when enough is held, a plain count with the not-enough looks; a product of the business
// sector keeps its special backgrounds, while its counter still shows the shortfall.
TEST_F(ProductCountCardTest, TheCountsDecideTheLabelTheMarkAndTheLooks) {
    struct Row {
        const char* name;
        int sector;
        std::optional<int> plain;
        std::optional<int> held;
        std::optional<int> needed;
        const char* label;
        bool mark;
        const char* background;
        const char* inner;
        const char* counter;
    };
    const std::vector<Row> rows = {
        {"need 5 have 7",
         3,
         {},
         7,
         5,
         "5/5",
         true,
         "ProductCardEnough",
         "ProductCardInnerEnough",
         "ProductCardCounterEnough"},
        {"need 5 have 3",
         3,
         {},
         3,
         5,
         "3/5",
         false,
         "ProductCardNormal",
         "ProductCardInnerNormal",
         "ProductCardCounterNotEnough"},
        {"a plain count",
         3,
         12,
         {},
         {},
         "12",
         false,
         "ProductCardNormal",
         "ProductCardInnerNormal",
         "ProductCardCounterNormal"},
        {"special, enough", 0, {}, 5, 5, "5/5", true, "Special", "SpecialInner", "SpecialCounter"},
        {"special, short",
         0,
         {},
         1,
         5,
         "1/5",
         false,
         "Special",
         "SpecialInner",
         "ProductCardCounterNotEnough"},
        {"special, plain", 0, 2, {}, {}, "2", false, "Special", "SpecialInner", "SpecialCounter"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProductCountCardInitData data;
        data.ProductObject = Good(row.sector);
        data.ShowOnlySimpleTools = false;
        data.ProductsCount = row.plain;
        data.CurrentProductsCount = row.held;
        data.NeedProductsCount = row.needed;
        data.IsCountNeed = true;
        card->Initialize(data);
        EXPECT_EQ(card->CounterText(), row.label);
        EXPECT_EQ(Shown(ProductCountCard::kReadyMark), row.mark);
        EXPECT_EQ(SpriteOf(ProductCountCard::kBackground), row.background);
        EXPECT_EQ(SpriteOf(ProductCountCard::kInnerBackground), row.inner);
        EXPECT_EQ(SpriteOf(ProductCountCard::kCounterBack), row.counter);
    }
}

// A need without a held count shows the need and keeps the looks it had; selecting draws the active
// looks (a special product too), deselecting the looks of its counts again.
TEST_F(ProductCountCardTest, ANeedAloneKeepsTheLooksAndTheSelectionComesAndGoes) {
    ProductCountCardInitData data;
    data.ProductObject = Good(0);
    data.ShowOnlySimpleTools = false;
    data.CurrentProductsCount = 7;
    data.NeedProductsCount = 5;
    data.IsCountNeed = true;
    card->Initialize(data);
    data.CurrentProductsCount.reset();
    data.NeedProductsCount = 4;
    card->Initialize(data);
    EXPECT_EQ(card->CounterText(), "4");
    EXPECT_TRUE(Shown(ProductCountCard::kReadyMark));
    EXPECT_EQ(SpriteOf(ProductCountCard::kCounterBack), "SpecialCounter");

    card->OnSelected();
    EXPECT_EQ(SpriteOf(ProductCountCard::kBackground), "ProductCardActive");
    EXPECT_EQ(SpriteOf(ProductCountCard::kInnerBackground), "ProductCardInnerActive");
    card->OnDeselected();
    EXPECT_EQ(SpriteOf(ProductCountCard::kBackground), "Special");
    EXPECT_EQ(SpriteOf(ProductCountCard::kInnerBackground), "SpecialInner");
}

// A click shows the tooltip only while the card is interactable; a press always asks to hide any
// open one. A product card's tooltip names the product and the need.
TEST_F(ProductCountCardTest, AClickAsksForTheTooltipOnlyWhileInteractable) {
    std::vector<TooltipData> shown;
    int hides = 0;
    const signals::ScopedConnection selecting =
        card->SignalOnSelected.AddListener([&](const TooltipData& data) { shown.push_back(data); });
    const signals::ScopedConnection hiding = card->SignalOnHideTooltip.AddListener([&] { ++hides; });
    ProductCountCardInitData data;
    data.ProductObject = Good(3);
    data.ShowOnlySimpleTools = true;
    data.CurrentProductsCount = 1;
    data.NeedProductsCount = 5;
    data.IsCountNeed = true;
    data.Type = TooltipProductType::Product;
    card->Initialize(data);

    const ui::PointerEventData event;
    card->OnPointerDown(event);
    card->OnPointerUp(event);
    card->OnPointerClick(event);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(shown[0].Type, TooltipType::ProductItems);
    EXPECT_EQ(shown[0].Product, data.ProductObject);
    EXPECT_EQ(shown[0].Amount, 5);
    EXPECT_TRUE(shown[0].ShowOnlySimpleTool);
    EXPECT_EQ(shown[0].Anchor, ui::FindDescendant(card->GetGameObject(), ProductCountCard::kBackground));

    card->Interactable = false;
    card->OnPointerDown(event);
    card->OnPointerClick(event);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(hides, 3);
}

}  // namespace product_count_card_tests
}  // namespace fd::test

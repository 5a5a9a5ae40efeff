/*
 * Checks how a warehouse requirement card shows its model and answers its buttons. The fixture
 * builds the card with BuildWarehouseRequiredItemCard; the tests feed it models through
 * UpdateProduct, change its state with Select, Deselect, SetEnough and Clear, and read the result
 * from child objects found by path. Expected backgrounds are taken from the card's own sprite
 * fields, so the tests do not depend on particular sprite names.
 */
#include <memory>
#include <string>

#include "city/mapobjects/Product.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/panels/warehouse/WarehousePanelMediator.h"
#include "ui/panels/warehouse/WarehouseRequiredItemCard.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace warehouse_required_item_card_tests {

using Card = WarehouseRequiredItemCard;

// One card of the panel's own template, in a live scene.
class WarehouseRequiredItemCardTest : public ::testing::Test {
protected:
    // The builder puts the card component on the root, from where it is fetched. The icon is an
    // object outside the card and serves as the template that models point to.
    WarehouseRequiredItemCardTest() {
        engine::GameObject& root = engine.CreateGameObject("Card");
        BuildWarehouseRequiredItemCard(root);
        card = root.GetComponent<Card>();
        icon = &engine.CreateGameObject("WheatIcon");
    }

    // The path has to name an existing descendant, because the result is dereferenced at once.
    engine::GameObject& Part(std::string_view path) const {
        return *ui::FindDescendant(card->GetGameObject(), path);
    }
    // Gives an empty string for an image without a sprite; the part itself must have an Image.
    std::string Sprite(std::string_view path) const {
        const auto& sprite = Part(path).GetComponent<ui::Image>()->GetSprite();
        return sprite ? sprite->name : std::string();
    }
    WarehouseRequiredItemModel Model(int required, int actual, int cost) const {
        WarehouseRequiredItemModel model;
        model.ID = 1;
        model.Product = std::make_shared<Product>();
        model.IconTemplate = icon;
        model.RequiredCount = required;
        model.ActualCount = actual;
        // Goes negative when more is held than required: 3 required and 5 held give -2.
        model.MissingAmount = required - actual;
        model.ItemCost = cost;
        return model;
    }

    engine::Engine engine;
    Card* card = nullptr;
    engine::GameObject* icon = nullptr;
};

// Enough held: the check mark and the enough look, no missing amount; short: the opposite, with
// the price shown only when there is one.
TEST_F(WarehouseRequiredItemCardTest, ShowsTheEnoughOrShortLookOfItsModel) {
    struct Row {
        const char* name;
        int required, actual, cost;
        bool enough;
        bool costShown;
    };
    // Holding the required count or more is enough, so 3 of 3 and 5 of 3 both pass. The price
    // shows only for a short card with a cost above zero; the surplus row's -2 and the free row's
    // 0 both keep it hidden.
    const Row rows[] = {
        {"exactly held", 3, 3, 0, true, false},
        {"held in surplus", 3, 5, -2, true, false},
        {"short, priced", 3, 1, 2, false, true},
        {"short, free", 3, 1, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same card takes all the rows in turn, so the short rows also prove that the enough
        // look of the row before is undone.
        card->UpdateProduct(Model(row.required, row.actual, row.cost), nullptr);
        EXPECT_EQ(card->IsEnough(), row.enough);
        EXPECT_EQ(ui::ShownText(Part(Card::kRequirementsCounter)),
                  std::to_string(row.actual) + "/" + std::to_string(row.required));
        EXPECT_EQ(Part(Card::kCheckMark).ActiveSelf(), row.enough);
        EXPECT_EQ(Part(Card::kAmount).ActiveSelf(), !row.enough);
        EXPECT_EQ(Part(Card::kEqualToRequired).ActiveSelf(), row.enough);
        EXPECT_EQ(Part(Card::kLessThanRequired).ActiveSelf(), !row.enough);
        EXPECT_EQ(Sprite(Card::kBackground),
                  row.enough ? card->EnoughBackground.name : card->NormalBackground.name);
        EXPECT_EQ(Sprite(Card::kInnerBackground),
                  row.enough ? card->InnerEnoughBackground.name : card->InnerNormalBackground.name);
        // The price is hidden by disabling its label, not by clearing it: the text is still
        // written, even "-2" for the surplus row.
        EXPECT_EQ(Part(Card::kCost).GetComponent<ui::Label>()->IsEnabled(), row.costShown);
        EXPECT_EQ(Part(Card::kCost).GetComponent<ui::Label>()->Text(), std::to_string(row.cost));
        // One icon at a time under the product root.
        ASSERT_NE(card->SpawnedProduct(), nullptr);
        EXPECT_EQ(card->SpawnedProduct()->Parent(), &Part(Card::kProductRoot));
    }
    // A frame passes before the count, which gives the icons replaced by later rows time to go.
    // After four updates one child is left.
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Part(Card::kProductRoot).ChildCount(), 1u);
}

// Selecting swaps in the active backgrounds and deselecting puts back the look of the state;
// SetEnough turns a short card complete.
TEST_F(WarehouseRequiredItemCardTest, SelectionAndSetEnoughChangeTheLook) {
    // One of three is held, so the card starts short and Deselect has to return to the normal
    // background.
    card->UpdateProduct(Model(3, 1, 2), nullptr);
    card->Select();
    EXPECT_EQ(Sprite(Card::kBackground), card->ActiveBackground.name);
    EXPECT_EQ(Sprite(Card::kInnerBackground), card->ActiveInnerBackground.name);
    card->Deselect();
    EXPECT_EQ(Sprite(Card::kBackground), card->NormalBackground.name);

    card->SetEnough();
    EXPECT_TRUE(card->IsEnough());
    EXPECT_TRUE(Part(Card::kCheckMark).ActiveSelf());
    EXPECT_FALSE(Part(Card::kAmount).ActiveSelf());
    EXPECT_EQ(Sprite(Card::kRequirementsCounterBack), card->EqualToRequiredBackgr.name);
    // The same round trip now ends on EnoughBackground, so Deselect follows the state set by
    // SetEnough although no new model was given.
    card->Select();
    card->Deselect();
    EXPECT_EQ(Sprite(Card::kBackground), card->EnoughBackground.name);
}

// The buy button raises the card's buy event until Clear; the ask-friend button runs the help
// callback when there is one.
TEST_F(WarehouseRequiredItemCardTest, ButtonsRaiseTheBuyEventUntilClearAndRunTheHelpCallback) {
    int helped = 0;
    // The help callback comes in with the model, while the buy event is a signal that listeners
    // join separately.
    card->UpdateProduct(Model(3, 1, 2), [&] { ++helped; });
    int bought = 0;
    auto connection = card->OnBuyItemClicked.AddListener([&](Card* clicked) {
        EXPECT_EQ(clicked, card);
        ++bought;
    });
    const auto pressBoth = [this] {
        for (std::string_view button : {Card::kBuyButton, Card::kAskFriendButton}) {
            Part(button).GetComponent<ui::Button>()->OnClick().Dispatch();
        }
    };
    pressBoth();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(helped, 1);

    // The test leaves its listener connected, so the unchanged counts come from the card and not
    // from a lost subscription. Clear also drops the model.
    card->Clear();
    pressBoth();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(helped, 1);
    EXPECT_FALSE(card->Model().has_value());
}

}  // namespace warehouse_required_item_card_tests
}  // namespace fd::test

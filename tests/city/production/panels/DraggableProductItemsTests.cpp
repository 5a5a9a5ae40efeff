/*
 * Checks how product, factory and animal food cards judge their recipe, show locks and counters,
 * report presses and carry out drags. The fixture registers two card templates, creates a card in
 * a slot of its own and fills in its profile, catalogue, UI manager and event system. Some tests
 * send pointer events through the event system, others call the card's handlers directly where the
 * exact sequence matters. A drop on the shared target raises one counter, which keeps growing
 * through a test, so the order of drags affects the expected values.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProductionPanelKit.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/ProductionPanelTemplates.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace draggable_product_items_tests {

using engine::Vector2;

// A 1080 x 1920 screen with an overlay canvas, a drop target over (700..900, 700..900) and cards
// of the game's templates at (200, 200).
class ProductCardTest : public ::testing::Test {
protected:
    ProductCardTest() {
        registry.Register("ProductCard", &BuildProductCard);
        registry.Register("FactoryProductCard", &BuildFactoryProductCard);
        canvas = &MakeCanvas("Canvas", 0);
        // The overlay sorts at 10 against 0 for the main canvas, so what is placed on it is drawn
        // above the cards and the target.
        ui.overlay = MakeCanvas("Overlay", 10).GetComponent<ui::RectTransform>();
        engine::GameObject& target = canvas->CreateChild("Target");
        ui::RectTransform& rect = target.AddComponent<ui::RectTransform>();
        // A size of 200 around the pivot (800, 800) covers 700 to 900 on both axes, so a release
        // at (800, 800) lands in the middle.
        rect.SetSizeDelta({200, 200});
        rect.SetPivotScreenPoint({800, 800});
        target.AddComponent<ui::Image>();
        receiver = &target.AddComponent<DragReceiver>();
        // Counts drops and ignores who made them, so tests tell success from refusal by whether
        // the number moved.
        receiver->jSignalOnDragObjectPutted.AddListener([this](IDraggableItem*, DragReceiver*) { ++puts; })
            .Forget();
        for (int id = 1; id <= 5; ++id) {
            // Product 5 differs from the others in its second value and is the one the tests use
            // for an unavailable card. Ids outside 1 to 5 are unknown to this catalogue.
            products.Add(id, id == 5 ? 9 : 0);
        }
    }

    // The canvases share one pixel size, so a screen point means the same place on both. Each has
    // its own raycaster and thus can receive pointer events.
    engine::GameObject& MakeCanvas(const std::string& name, int order) {
        engine::GameObject& object = engine.CreateGameObject(name);
        ui::Canvas& c = object.AddComponent<ui::Canvas>();
        c.SetPixelSize({1080, 1920});
        c.SetSortingOrder(order);
        object.AddComponent<ui::GraphicRaycaster>();
        object.AddComponent<ui::RectTransform>();
        return object;
    }
    // Builds the template registered under the given name, instantiates it below a fresh slot and
    // fills in the services before a caller can set a product. Slots share the point (200, 200),
    // so two cards made in one test lie on top of each other.
    template <typename Card>
    Card& Make(const char* kind) {
        engine::GameObject& slot = canvas->CreateChild(std::string("Slot") + kind);
        slot.AddComponent<ui::RectTransform>().SetPivotScreenPoint({200, 200});
        Card& card = *engine::Instantiate(*registry.Build(kind), &slot)->GetComponent<Card>();
        card.jPlayerProfile = &profile;
        card.jProductsData = &products;
        card.jUiManager = &ui;
        card.jEventSystem = &events;
        return card;
    }
    // Answers "none" for a card without an image, which keeps that case apart from an image whose
    // material name is empty, as the tables below expect for ordinary icons.
    static std::string IconMaterial(const DraggableProductItem& card) {
        return card.ItemImage.Get() != nullptr ? card.ItemImage->MaterialName() : "none";
    }

    engine::Engine engine;
    ui::EventSystem events;
    assets::TemplateRegistry registry;
    KitUiManager ui;
    KitPlayerProfile profile;
    KitProductsData products;
    engine::GameObject* canvas = nullptr;
    DragReceiver* receiver = nullptr;
    // Not reset between the drags of one test.
    int puts = 0;
};

// Each ingredient must be covered by the stock, and an equal amount is enough: 3 of product 2
// passes against 3 held and 4 fails. One shortage fails the whole recipe, as with 2 of product 3
// when 1 is held, and a recipe without ingredients passes.
TEST_F(ProductCardTest, ACardJudgesItsIngredientsAgainstTheWarehouse) {
    DraggableProductItem& card = Make<DraggableProductItem>("ProductCard");
    profile.stockResources.stock = {{2, 3}, {3, 1}};
    struct Case {
        std::vector<std::pair<int, int>> incoming;
        bool enough;
    };
    for (const Case& row : {Case{{}, true}, Case{{{2, 3}}, true}, Case{{{2, 3}, {3, 1}}, true},
                            Case{{{2, 3}, {3, 2}}, false}, Case{{{2, 4}}, false}}) {
        // The rows share one card, so the verdict has to be worked out anew with each recipe; the
        // last two rows must turn an earlier true into false.
        card.SetProduct(KitRecipe(1, row.incoming), true, false);
        EXPECT_EQ(card.IsProductsEnoughtForProduction, row.enough) << row.incoming.size();
        EXPECT_EQ(card.IsNeedToShowProducts(), row.enough);
    }
}

// Runs both kinds of card through one table by their common base. They differ in two places: with
// nothing held the product card takes the "less" background while the factory card keeps the
// "equal" one, and when locked the product card alone fades its icon to 0.5 and turns it grey.
TEST_F(ProductCardTest, LocksCountersAndLooksFollowTheKindOfCard) {
    DraggableProductItem& product = Make<DraggableProductItem>("ProductCard");
    DraggableFactoryProductItem& factory = Make<DraggableFactoryProductItem>("FactoryProductCard");
    profile.stockResources.stock = {{1, 4}};
    // The counter text and background are compared just where a counter is expected, so the locked
    // rows leave them empty.
    struct Case {
        const char* name;
        DraggableProductItem* card;
        int output;
        bool available;
        bool lock;
        bool counter;
        std::string counterText;
        std::string background;
        float iconAlpha;
        std::string material;
    };
    const std::string equal = "ProductCounterEqual";
    const std::string less = "ProductCounterLess";
    for (const Case& row : {
             Case{"product in stock", &product, 1, true, false, true, "4", equal, 1.0f, ""},
             Case{"product none held", &product, 2, true, false, true, "0", less, 1.0f, ""},
             Case{"product locked", &product, 5, false, true, false, "", "", 0.5f, "UIGrayscale"},
             Case{"factory none held", &factory, 2, true, false, true, "0", equal, 1.0f, ""},
             Case{"factory locked", &factory, 5, false, true, false, "", "", 1.0f, ""},
         }) {
        row.card->SetProduct(KitRecipe(row.output), row.available, false);
        EXPECT_TRUE(row.card->GetGameObject().ActiveSelf()) << row.name;
        EXPECT_EQ(row.card->IsAvailable, row.available) << row.name;
        EXPECT_EQ(row.card->IsLockShown(), row.lock) << row.name;
        EXPECT_EQ(row.card->IsCounterShown(), row.counter) << row.name;
        if (row.counter) {
            EXPECT_EQ(row.card->CounterText(), row.counterText) << row.name;
            EXPECT_EQ(row.card->CounterBackground(), row.background) << row.name;
        }
        ASSERT_NE(row.card->ItemImage.Get(), nullptr);
        EXPECT_FLOAT_EQ(row.card->ItemImage->GetColor().a, row.iconAlpha) << row.name;
        EXPECT_EQ(IconMaterial(*row.card), row.material) << row.name;
    }
    // Emptying a card switches its object off and drops the recipe, so a caller must expect a null
    // item afterwards.
    product.SetEmpty();
    EXPECT_FALSE(product.GetGameObject().ActiveSelf());
    EXPECT_EQ(product.ProducingItemData(), nullptr);
}

// A recipe of a product the catalogue does not know leaves either kind of card empty, logged;
// the next known recipe fills it again.
TEST_F(ProductCardTest, AnOutputTheCatalogueLacksLeavesTheCardEmpty) {
    DraggableProductItem& product = Make<DraggableProductItem>("ProductCard");
    DraggableFactoryProductItem& factory = Make<DraggableFactoryProductItem>("FactoryProductCard");
    // The cast gives both list elements one pointer type; the loop could not deduce its list type
    // from two different ones.
    for (DraggableProductItem* card : {&product, static_cast<DraggableProductItem*>(&factory)}) {
        // The card is filled first, so that being empty later proves it was cleared rather than
        // never set.
        card->SetProduct(KitRecipe(1), true, false);
        ASSERT_TRUE(card->GetGameObject().ActiveSelf());
        // Opened inside the loop and after the known recipe, so each card's errors are counted
        // from zero.
        engine::ScopedLogCapture log;
        card->SetProduct(KitRecipe(77), true, false);
        EXPECT_FALSE(card->GetGameObject().ActiveSelf());
        EXPECT_EQ(card->ProducingItemData(), nullptr);
        std::size_t errors = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            // The condition adds 0 or 1, and entries of another type or text do not count.
            // Expecting exactly one catches a missing message as well as a repeated one.
            errors += entry.type == engine::LogType::Error &&
                      entry.message.find("no product 77") != std::string::npos;
        }
        EXPECT_EQ(errors, 1u);
        card->SetProduct(KitRecipe(2), true, false);
        EXPECT_TRUE(card->GetGameObject().ActiveSelf());
        ASSERT_NE(card->ProducingItemData(), nullptr);
        EXPECT_EQ(card->ProducingItemData()->OutcomingProducts(), 2);
    }
}

TEST_F(ProductCardTest, PressingShowsTheRequirementsUntilTheReleaseOrTheExit) {
    DraggableProductItem& card = Make<DraggableProductItem>("ProductCard");
    card.SetProduct(KitRecipe(1, {{2, 1}}), true, false);
    engine.Tick(0.0f);  // Start hides the highlight
    std::vector<std::string> record;
    // Both signals write into one list, which checks the order between them and not just how often
    // each is sent.
    card.ShowRequirementsPanel.AddListener([&](DraggableProductItem*) { record.push_back("show"); }).Forget();
    card.HideRequirementsPanel.AddListener([&](DraggableProductItem*) { record.push_back("hide"); }).Forget();
    events.PointerDown({200, 200});
    EXPECT_TRUE(card.BackGroundHighLight()->ActiveSelf());
    events.PointerUp({200, 200});
    EXPECT_FALSE(card.BackGroundHighLight()->ActiveSelf());
    EXPECT_EQ(record, (std::vector<std::string>{"show", "hide"}));

    // Leaving the card while pressed hides them; coming back shows them again.
    record.clear();
    // The handlers are called directly here, which fixes the sequence of press, exit and enter
    // without depending on what lies under the pointer.
    card.OnPointerDown(ui::PointerEventData{});
    card.OnBackgroundExit();
    card.OnBackgroundEnter();
    EXPECT_EQ(record, (std::vector<std::string>{"show", "hide", "show"}));
    // A card switched off closes its panel.
    record.clear();
    // The step before ended with the requirements shown and the press still on. Switching the
    // object off must therefore send a single hide, though no release arrives.
    card.GetGameObject().SetActive(false);
    EXPECT_EQ(record, std::vector<std::string>{"hide"});
}

TEST_F(ProductCardTest, OnlyAnAvailableCardIsDraggedOntoATarget) {
    DraggableProductItem& card = Make<DraggableProductItem>("ProductCard");
    int started = 0;
    card.DragStarted.AddListener([&](DraggableItem*) { ++started; }).Forget();
    // The refused drag comes first because the counters add up: they stay at 0 for the unavailable
    // card and reach 1 for the available one. In the other order the refused drag would begin at
    // 1.
    for (const bool available : {false, true}) {
        card.SetProduct(KitRecipe(available ? 1 : 5), available, false);
        events.Drag({200, 200}, {800, 800});
        EXPECT_EQ(started, available ? 1 : 0);
        EXPECT_EQ(puts, available ? 1 : 0);
        // After either attempt the card must take rays again, or the next press would pass through
        // it.
        EXPECT_TRUE(card.TargetGraphic()->RaycastTarget());
    }
}

// Here the panel's part is played by the test: it begins and ends the drag by calling the card,
// and between these calls the card has to find the pointer itself in each engine tick.
TEST_F(ProductCardTest, AFactoryCardFollowsThePointerEveryFrameOnceThePanelStartsItsDrag) {
    DraggableFactoryProductItem& card = Make<DraggableFactoryProductItem>("FactoryProductCard");
    card.SetProduct(KitRecipe(1), true, false);
    // The press lands on what lies below the card (it takes no rays), as on a wheel's slot.
    engine::GameObject& below = canvas->CreateChild("Below");
    below.AddComponent<ui::RectTransform>().SetPivotScreenPoint({200, 200});
    below.AddComponent<ui::Image>();
    // First among the siblings means drawn beneath the card's slot, which was created earlier.
    below.GetComponent<ui::RectTransform>()->GetGameObject().SetSiblingIndex(0);
    events.PointerDown({200, 200});
    // This is a copy, so later pointer moves do not change it; the release position is written
    // into it by hand before the drag ends.
    ui::PointerEventData data = *events.Pointer(ui::EventSystem::kMousePointerId);
    card.OnBeginDrag(data);
    EXPECT_TRUE(card.IsDragging());
    events.PointerMove({500, 600});  // no drag event reaches the card
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(card.GetGameObject().GetComponent<ui::RectTransform>()->PivotScreenPoint(),
              (Vector2{500, 600}));
    events.PointerMove({800, 800});
    engine.Tick(1.0f / 60.0f);
    // The target under the pointer is found during the tick, so the move alone would not be enough
    // for this check.
    EXPECT_EQ(card.LastHoverTarget(), receiver);
    events.PointerUp({800, 800});
    data.position = {800, 800};
    card.OnEndDrag(data);
    EXPECT_FALSE(card.IsDragging());
    EXPECT_EQ(puts, 1);
    // A successful drop does not leave the card on the target: it returns to its slot at (200,
    // 200).
    EXPECT_EQ(card.GetGameObject().GetComponent<ui::RectTransform>()->PivotScreenPoint(),
              (Vector2{200, 200}));
}

// Needs no canvas or registry, since the card's handlers are called directly on a hand-made
// object. It covers the refusal before the card is available and the way home after a cancelled
// drag.
TEST(FoodForAnimalTest, DragsOnlyWhileAvailableAndGoesHomeToItsOrigin) {
    engine::Engine engine;
    engine::GameObject& home = engine.CreateGameObject("Home");
    home.AddComponent<ui::RectTransform>();
    engine::GameObject& food = home.CreateChild("Food");
    food.AddComponent<ui::RectTransform>().SetAnchoredPosition({30, 40});
    DraggableFoodForAnimal& card = food.AddComponent<DraggableFoodForAnimal>();
    int started = 0;
    card.DragStarted.AddListener([&](DraggableItem*) { ++started; }).Forget();
    ui::PointerEventData data;
    // The card has not been made available yet, so the drag must be refused without a start
    // signal.
    card.OnBeginDrag(data);
    EXPECT_EQ(started, 0);
    card.IsAvailable = true;
    card.OnPointerDown(data);
    card.OnBeginDrag(data);
    EXPECT_EQ(started, 1);
    card.CancelDrag();
    EXPECT_EQ(food.Parent(), &home);
    // Home means the parent's origin: the card began at (30, 40) but comes back to (0, 0), not to
    // the offset it had before the drag.
    EXPECT_EQ(food.GetComponent<ui::RectTransform>()->AnchoredPosition(), (Vector2{0, 0}));
}

}  // namespace draggable_product_items_tests
}  // namespace fd::test

/*
 * Builds the object trees of the production panels in code. Each builder fills an object it is
 * given with images, labels, buttons and groups, and takes most child names from constants of the
 * view classes, which look their parts up by those names. The large panels are put together from
 * the smaller builders: the factory and animals panels share one function for their wheel,
 * ingredients panel and slot row, while the mine panel has a flat row of cards and its own kind of
 * slot. A panel's view goes on after its parts. At the end, the three panel builders are entered
 * in the template registry under the names of their view interfaces.
 */
#include "city/production/panels/ProductionPanelTemplates.h"

#include <string>
#include <string_view>

#include "city/production/panels/Carousel.h"
#include "city/production/panels/DraggableCropItem.h"
#include "city/production/panels/DraggableProductItems.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/MinePanel.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "city/production/panels/RequirmentPanel.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "trade/DraggableItem.h"
#include "trade/DraggableProductItemAnimator.h"
#include "trade/ProductCountCard.h"
#include "ui/framework/ItemContainer.h"
#include "ui/panels/items/BuildingHeaderViews.h"
#include "ui/panels/items/IngredientItem.h"
#include "ui/popups/PopupTemplateParts.h"

namespace fd {

using namespace popup_templates;

namespace {

// The width and height of the requirement row are derived from this size, and RequirmentPanel
// reads it back from the card template's rect when it trims itself, so a change here also changes
// the row and the width of the open panel.
constexpr engine::Vector2 kIngredientCardSize{80.0f, 96.0f};
constexpr engine::Vector2 kProductCardSize{120.0f, 120.0f};

// Returns the new child so that the caller can switch it off or hang more parts on it. The image
// takes no rays, so a decorative part laid over a card or a button leaves the press to what lies
// beneath it.
engine::GameObject& AddPanelImage(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                                  engine::Vector2 size) {
    engine::GameObject& child = AddGroup(parent, std::string(name), position, size);
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kToggle);
    image.SetRaycastTarget(false);
    return child;
}

// The background of a panel or card, in the panels' colour.
ui::Image& PanelImage(engine::GameObject& object) {
    // The raycast setting is left as the component brings it; a caller whose background must let
    // presses through switches it off on the returned image.
    auto& image = object.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kPanel);
    return image;
}

// The parts of a good card; the card component follows.
void AddProductCardParts(engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>().SetSizeDelta(kProductCardSize);
    PanelImage(root);
    // Larger than the card by 20 in each direction, 140 by 140 against 120 by 120, so that a rim
    // of it shows around the card.
    AddPanelImage(root, DraggableProductItem::kHighlight, {0.0f, 0.0f},
                  kProductCardSize + engine::Vector2(20, 20));
    engine::GameObject& counter =
        AddPanelImage(root, DraggableProductItem::kCounter, {30.0f, -45.0f}, {60.0f, 30.0f});
    AddLabel(counter, "Text", {0.0f, 0.0f});
    // Hidden in the template, so a fresh card shows no lock until this child is switched on.
    AddPanelImage(root, DraggableProductItem::kLock, {0.0f, 0.0f}, {50.0f, 50.0f}).SetActive(false);
}

}  // namespace

void BuildIngredientCountCard(engine::GameObject& card) {
    using Card = ProductCountCard;
    card.AddComponent<ui::RectTransform>().SetSizeDelta(kIngredientCardSize);
    PanelImage(card);
    // Here the component goes on before the children, so it can't count on finding them at the
    // moment it is added.
    card.AddComponent<Card>();
    engine::GameObject& background =
        AddPanelImage(card, Card::kBackground, {0.0f, 0.0f}, kIngredientCardSize);
    // Comes to 70 by 76 and sits 6 units up, which leaves about 4 units of the background visible
    // at the top and 16 at the bottom, where the counter strip lies.
    AddPanelImage(background, "Inner", {0.0f, 6.0f}, kIngredientCardSize - engine::Vector2(10, 20));
    AddGroup(card, std::string(Card::kProductRoot), {0.0f, 10.0f}, {56.0f, 56.0f});
    engine::GameObject& counterBack =
        AddPanelImage(card, Card::kCounterBack, {0.0f, -36.0f}, {kIngredientCardSize.x, 24.0f});
    AddLabel(counterBack, "Counter", {0.0f, 0.0f});
    AddPanelImage(card, Card::kReadyMark, {30.0f, 38.0f}, {20.0f, 20.0f}).SetActive(false);
    AddPanelImage(card, Card::kSpecialOrder, {-30.0f, 38.0f}, {20.0f, 20.0f});
    // The card is a template to copy from, so it must not show up itself.
    card.SetActive(false);
}

void BuildRequirmentPanel(engine::GameObject& root) {
    using Panel = RequirmentPanel;
    root.AddComponent<ui::RectTransform>().SetSizeDelta({260.0f, 260.0f});
    // The panel opens next to product cards; with rays on, its background would take presses meant
    // for whatever it covers.
    PanelImage(root).SetRaycastTarget(false);
    AddLabel(root, std::string(Panel::kProductName), {0.0f, 100.0f});
    // The production time and the unlock level stand on the same spot.
    // RequirmentPanel::InitRequirements shows exactly one of them, depending on whether the
    // player's level reaches the product's.
    engine::GameObject& time =
        AddGroup(root, std::string(Panel::kProductionTime), {0.0f, 60.0f}, {200.0f, 30.0f});
    AddLabel(time, "Text", {0.0f, 0.0f});
    engine::GameObject& unlock =
        AddGroup(root, std::string(Panel::kUnlockLevel), {0.0f, 60.0f}, {200.0f, 30.0f});
    AddLabel(unlock, "Text", {0.0f, 0.0f});
    AddLabel(root, std::string(Panel::kWarehouseCounter), {80.0f, 100.0f});
    // Room for five cards with their gaps, 5 * (80 + 8) = 440 wide, and one card high. The height
    // counts as that of a single row: RequirmentPanel::Awake stores it, and a second row is added
    // on top of it.
    engine::GameObject& cards = AddGroup(root, std::string(Panel::kRequirements), {0.0f, -40.0f},
                                         {5.0f * (kIngredientCardSize.x + 8.0f), kIngredientCardSize.y});
    ui::FlowLayoutGroup& flow = cards.AddComponent<ui::FlowLayoutGroup>();
    flow.SetSpacingX(8.0f);
    flow.SetSpacingY(8.0f);
    flow.SetChildAlignment(ui::TextAnchor::UpperCenter);
    cards.AddComponent<ItemContainer>().SetContainer(&cards);
    // The template is a child of the root and not of the row, so the flow layout never reserves a
    // place for it among the real cards.
    BuildIngredientCountCard(root.CreateChild(std::string(Panel::kCardTemplate)));
    // Two pairs of markers, one at the sides and one along the top. RequirmentPanel::SetOffsets
    // leaves a single marker on, and it also uses the width of the left one, 20, to work out the
    // gap between panel and card.
    AddPanelImage(root, Panel::kLeftCorner, {-140.0f, 0.0f}, {20.0f, 30.0f});
    AddPanelImage(root, Panel::kRightCorner, {140.0f, 0.0f}, {20.0f, 30.0f});
    AddPanelImage(root, Panel::kTopLeftCorner, {-100.0f, 140.0f}, {20.0f, 30.0f});
    AddPanelImage(root, Panel::kTopRightCorner, {100.0f, 140.0f}, {20.0f, 30.0f});
    // Added last because Awake looks for the requirement row and the card template by name.
    root.AddComponent<Panel>();
}

void BuildProductCard(engine::GameObject& root) {
    AddProductCardParts(root);
    root.AddComponent<DraggableProductItem>();
}

void BuildFactoryProductCard(engine::GameObject& root) {
    AddProductCardParts(root);
    // Takes rays only while it is dragged: the wheel's slot takes the presses.
    root.GetComponent<ui::Image>()->SetRaycastTarget(false);
    // The image's flag concerns the root image alone, while the group covers the card together
    // with its children.
    ui::CanvasGroup& group = root.AddComponent<ui::CanvasGroup>();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    root.AddComponent<DraggableFactoryProductItem>();
}

void BuildCropCardSlot(engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>().SetSizeDelta(kProductCardSize);
    // The card is a child and not the slot itself, so it can be animated or dragged while the slot
    // keeps its place in the carousel.
    engine::GameObject& card = root.CreateChild("Card");
    AddProductCardParts(card);
    // The states the carousel plays as the card enters and leaves its arc.
    card.AddComponent<engine::Animator>();
    card.AddComponent<DraggableCropItem>();
}

// The slot has no DragReceiver and its background takes no rays: drops on the row are received by
// the production lane of the panel. What is left to press are the skip and collect buttons.
void BuildFactoryProduceSlotView(engine::GameObject& root) {
    using View = FactoryProduceSlotView;
    root.AddComponent<ui::RectTransform>().SetSizeDelta({150.0f, 150.0f});
    PanelImage(root).SetRaycastTarget(false);
    // The states behind the parameters: idle, producing, produced, waiting, the preview and the
    // first start of a slot filled by a drop.
    root.AddComponent<engine::Animator>();
    AddPanelImage(root, View::kProductIcon, {0.0f, 10.0f}, {90.0f, 90.0f});
    AddLabel(root, std::string(View::kTime), {0.0f, 95.0f});
    engine::GameObject& skip =
        AddButtonAt(root, std::string(View::kSkipButton), {0.0f, -95.0f}, {140.0f, 50.0f});
    AddLabel(skip, "Cost", {0.0f, 0.0f});
    // As large as the slot, so a press anywhere on the slot collects while this button is on. The
    // icon beneath takes no rays and doesn't get in the way.
    AddButtonAt(root, std::string(View::kCollectButton), {0.0f, 0.0f}, {150.0f, 150.0f});
    root.AddComponent<View>();
}

// Unlike the factory's slot, this one receives drops itself, through the DragReceiver on its root,
// and therefore doesn't switch off the rays of its background.
void BuildProduceSlotView(engine::GameObject& root) {
    using View = ProduceSlotView;
    root.AddComponent<ui::RectTransform>().SetSizeDelta({150.0f, 150.0f});
    PanelImage(root);
    root.AddComponent<DragReceiver>();
    // The layers all have the slot's full size and lie on the same spot. They are created switched
    // on, so it is up to the view to choose which of them is seen.
    for (const std::string_view part :
         {View::kIdle, View::kProduction, View::kProduced, View::kProductSlotBG}) {
        AddPanelImage(root, part, {0.0f, 0.0f}, {150.0f, 150.0f});
    }
    AddPanelImage(root, View::kProductIcon, {0.0f, 10.0f}, {90.0f, 90.0f});
    AddPanelImage(root, View::kArrow, {0.0f, 0.0f}, {40.0f, 40.0f});
    engine::GameObject& time =
        AddGroup(root, std::string(View::kTimeElement), {0.0f, 95.0f}, {140.0f, 40.0f});
    AddLabel(time, "Text", {0.0f, 0.0f});
    AddLabel(root, std::string(View::kTime), {0.0f, 95.0f});
    engine::GameObject& skip =
        AddButtonAt(root, std::string(View::kSkipButton), {0.0f, -95.0f}, {140.0f, 50.0f});
    AddLabel(skip, "Cost", {0.0f, 0.0f});
    AddButtonAt(root, std::string(View::kCollectButton), {0.0f, 0.0f}, {150.0f, 150.0f});
    root.AddComponent<View>();
}

// The flag decides who takes the press. With food, the row gets an image and a drag component, and
// the items give up their rays so that a press on one of them reaches the row. Without food, the
// row has neither and the items take the rays themselves.
void BuildIngredientsPanel(engine::GameObject& root, bool withFood) {
    using Panel = IngredientsPanel;
    root.AddComponent<ui::RectTransform>().SetSizeDelta({420.0f, 220.0f});
    PanelImage(root).SetRaycastTarget(false);
    AddLabel(root, std::string(Panel::kProductName), {0.0f, 80.0f});
    AddLabel(root, std::string(Panel::kTime), {0.0f, 40.0f});
    engine::GameObject& cards =
        AddGroup(root, std::string(Panel::kRequirements), {0.0f, -40.0f}, {400.0f, 110.0f});
    ui::HorizontalLayoutGroup& row = cards.AddComponent<ui::HorizontalLayoutGroup>();
    row.SetSpacing(8.0f);
    row.SetChildAlignment(ui::TextAnchor::MiddleCenter);
    cards.AddComponent<ItemContainer>();
    if (withFood) {
        // The whole row of the animals' food is what the player drags onto the building.
        cards.AddComponent<ui::Image>();
        cards.AddComponent<DraggableFoodForAnimal>();
    }
    // Kept under the root, beside the row, so that the horizontal layout doesn't count the
    // template as an item.
    engine::GameObject& item =
        AddGroup(root, std::string(Panel::kIngredientTemplate), {0.0f, 0.0f}, {90.0f, 100.0f});
    auto& itemImage = item.AddComponent<ui::Image>();
    itemImage.SetColor(ui_colors::kToggle);
    itemImage.SetRaycastTarget(!withFood);
    item.AddComponent<ui::Button>();
    AddGroup(item, std::string(IngredientItem::kProductRoot), {0.0f, 10.0f}, {60.0f, 60.0f});
    // Both count labels stand on the same spot, so showing the two at once would print one over
    // the other.
    AddLabel(item, std::string(IngredientItem::kCountHave), {0.0f, -38.0f});
    AddLabel(item, std::string(IngredientItem::kCountDontHave), {0.0f, -38.0f});
    AddPanelImage(item, IngredientItem::kItemImage, {0.0f, 10.0f}, {60.0f, 60.0f});
    item.AddComponent<IngredientItem>();
    item.SetActive(false);
    root.AddComponent<Panel>();
    // The panel starts hidden. Inside a factory or animals panel it stays so until this root is
    // switched on.
    root.SetActive(false);
}

namespace {

// Gives both the number of slots and the angle between them, so the slots go exactly once round
// the circle whatever the number is.
constexpr int kWheelSlots = 6;

// The parts both panels share; the view (added last, so that it finds its parts) follows.
void BuildFactoryPanelParts(engine::GameObject& root, bool animals) {
    using View = FactoryPanelView;
    // The `animals` flag has a single effect further down, on the ingredients panel; everything
    // else here is the same for both panels.
    Stretch(root);
    root.AddComponent<ui::CanvasGroup>();
    // Over the building, which the camera puts in the middle of the screen; it takes rays only
    // while a good is dragged.
    engine::GameObject& drop = AddGroup(root, std::string(View::kDropArea), {0.0f, 150.0f}, {420.0f, 420.0f});
    auto& dropImage = drop.AddComponent<ui::Image>();
    dropImage.SetColor(ui_colors::kDropTarget);
    dropImage.SetRaycastTarget(false);
    drop.AddComponent<DragReceiver>();
    AddLabel(root, std::string(View::kQueueFullMessage), {0.0f, 420.0f}).SetActive(false);
    AddPanelImage(root, View::kRightArrow, {480.0f, -480.0f}, {60.0f, 60.0f}).SetActive(false);
    // The title strip: the name, its description and the arrows to the buildings of its kind.
    using Header = BuildingNameInfoPanelView;
    engine::GameObject& header =
        AddGroup(root, std::string(View::kHeaderPanel), {0.0f, 860.0f}, {700.0f, 100.0f});
    AddPanelImage(header, Header::kSmallBackground, {0.0f, 0.0f}, {700.0f, 100.0f});
    AddLabel(header, std::string(Header::kName), {0.0f, 0.0f});
    engine::GameObject& inner =
        AddGroup(header, std::string(Header::kInfoInner), {0.0f, -100.0f}, {700.0f, 100.0f});
    AddLabel(inner, std::string(Header::kDescription), {0.0f, 0.0f});
    // The description starts closed. It hangs 100 units below the strip, the strip's own height,
    // so opening it doesn't cover the name.
    inner.SetActive(false);
    AddButtonAt(header, std::string(Header::kInfoButton), {300.0f, 0.0f}, {60.0f, 60.0f});
    AddButtonAt(header, std::string(Header::kLeftArrow), {-400.0f, 0.0f}, {80.0f, 80.0f});
    AddButtonAt(header, std::string(Header::kRightArrow), {400.0f, 0.0f}, {80.0f, 80.0f});
    header.AddComponent<Header>();
    AddLabel(root, std::string(View::kNameText), {0.0f, 780.0f});
    AddButtonAt(root, std::string(View::kUpgradeButton), {-440.0f, -860.0f}, {80.0f, 80.0f})
        .AddComponent<BuildingUpgradeButtonView>();
    AddButtonAt(root, std::string(View::kInfoButton), {440.0f, 760.0f}, {80.0f, 80.0f});
    AddButtonAt(root, std::string(View::kBuyNewSlotButton), {440.0f, -860.0f}, {80.0f, 80.0f});
    // At 1 by 1 and switched off it draws nothing, but the name is there for the view to find.
    AddPanelImage(root, View::kPodium, {0.0f, 0.0f}, {1.0f, 1.0f}).SetActive(false);

    // Built from the inside out: background, ring with its slots, the two buttons, and the scroll
    // view last, once all the parts of the wheel exist.
    engine::GameObject& wheel =
        AddGroup(root, std::string(View::kCarousel), {-290.0f, -420.0f}, {480.0f, 480.0f});
    // A canvas group of its own lets the background fade independently of the slots, which carry
    // their own groups.
    AddPanelImage(wheel, CarouselScrollView::kBackground, {0.0f, 0.0f}, {480.0f, 480.0f})
        .AddComponent<ui::CanvasGroup>();
    // The slots get a parent of their own because the radial layout places its children on the
    // circle; the background and the buttons, as children of the wheel, keep their positions.
    engine::GameObject& ring = AddGroup(wheel, "Ring", {0.0f, 0.0f}, {480.0f, 480.0f});
    ui::RadialLayoutGroup& layout = ring.AddComponent<ui::RadialLayoutGroup>();
    // The radius plus half a slot, 170 + 70 = 240, is half the wheel's width, so the slots reach
    // just to the edge of the background.
    layout.SetRadius(170.0f);
    // The current slot stands on the right of the wheel, towards the building; slot 5 is the one
    // before slot 0.
    layout.SetFitToCircle(false);
    // With six slots the step is -60 degrees. Slot 5 lands at -300, which is the same place as
    // +60, so it is the neighbour of slot 0 on the other side from slot 1. The float literal keeps
    // the fraction for a count that doesn't divide 360.
    layout.SetAngleStep(-360.0f / kWheelSlots);
    for (int i = 0; i < kWheelSlots; ++i) {
        engine::GameObject& slot = AddGroup(ring, "Slot" + std::to_string(i), {0.0f, 0.0f}, {140.0f, 140.0f});
        // This image is what the player presses, since the card inside is built with its rays off.
        // The slot, at 140, is also a little larger than the card, at 120.
        slot.AddComponent<ui::Image>();
        slot.AddComponent<ui::CanvasGroup>();
        slot.AddComponent<CarouselItemView>();
        BuildFactoryProductCard(slot.CreateChild("Card"));
    }
    AddButtonAt(wheel, std::string(CarouselScrollView::kButtonUp), {0.0f, 260.0f}, {80.0f, 60.0f});
    AddButtonAt(wheel, std::string(CarouselScrollView::kButtonDown), {0.0f, -260.0f}, {80.0f, 60.0f});
    wheel.AddComponent<CarouselScrollView>();

    // For the animals panel this turns the row of ingredients into one draggable food item.
    BuildIngredientsPanel(
        AddGroup(root, std::string(View::kIngredientsPanel), {250.0f, -320.0f}, {420.0f, 220.0f}), animals);
    // Over the row of slots: a good dropped there starts like one dropped on the building.
    engine::GameObject& lane =
        AddGroup(root, std::string(View::kProductionLane), {0.0f, -760.0f}, {1000.0f, 180.0f});
    auto& laneImage = lane.AddComponent<ui::Image>();
    laneImage.SetColor(ui_colors::kDropTarget);
    laneImage.SetRaycastTarget(false);
    lane.AddComponent<DragReceiver>();
    // Shares its centre with the lane, which is 20 units taller and so reaches 10 units past the
    // row above and below.
    engine::GameObject& slots =
        AddGroup(root, std::string(View::kSlotViews), {0.0f, -760.0f}, {1000.0f, 160.0f});
    ui::HorizontalLayoutGroup& row = slots.AddComponent<ui::HorizontalLayoutGroup>();
    // Entries are 150 wide, the button for a new slot included. Six of them need 6 * 150 + 5 * 10
    // = 950 of the 1000 units; seven would need 1110.
    row.SetSpacing(10.0f);
    row.SetChildAlignment(ui::TextAnchor::MiddleCenter);
    // As a child of the row the button is placed by the layout together with the slots, so the
    // position given here doesn't last.
    engine::GameObject& add = AddButtonAt(slots, "AddNewSlotButton", {0.0f, 0.0f}, {150.0f, 150.0f});
    AddLabel(add, "SkipSlotPrice", {0.0f, -50.0f});
    BuildFactoryProduceSlotView(root.CreateChild(std::string(View::kSlotTemplate)));
    // The slot template is reached as the root's last child. Nothing may be added to the root
    // between the line above and this one, or the wrong object is switched off and the template
    // stays visible.
    root.GetChild(root.ChildCount() - 1).SetActive(false);
}

}  // namespace

void BuildFactoryPanel(engine::GameObject& root) {
    BuildFactoryPanelParts(root, false);
    root.AddComponent<FactoryPanelView>();
}

// The shared parts are named by FactoryPanelView and the two arrows by AnimalsPanelView; both sets
// have to be in place before the view goes on.
void BuildAnimalsPanel(engine::GameObject& root) {
    BuildFactoryPanelParts(root, true);
    AddButtonAt(root, std::string(AnimalsPanelView::kArrowLeft), {-480.0f, 150.0f}, {80.0f, 120.0f});
    AddButtonAt(root, std::string(AnimalsPanelView::kArrowRight), {480.0f, 150.0f}, {80.0f, 120.0f});
    root.AddComponent<AnimalsPanelView>();
}

// There is no wheel, ingredients panel or production lane here: the products lie in a flat row,
// and a card can be dropped on the building or straight on a slot, each with its own DragReceiver.
void BuildMinePanel(engine::GameObject& root) {
    using View = MinePanelView;
    Stretch(root);
    root.AddComponent<ui::CanvasGroup>();
    // Over the building; it takes rays only while a card is dragged.
    engine::GameObject& drop = AddGroup(root, std::string(View::kDropArea), {0.0f, 150.0f}, {420.0f, 420.0f});
    ui::Image& dropImage = drop.AddComponent<ui::Image>();
    dropImage.SetRaycastTarget(false);
    dropImage.SetColor(ui_colors::kDropTarget);
    drop.AddComponent<DragReceiver>();
    AddLabel(root, std::string(View::kQueueFullMessage), {0.0f, 420.0f}).SetActive(false);
    AddButtonAt(root, std::string(View::kUpgradeButton), {-440.0f, -860.0f}, {80.0f, 80.0f})
        .AddComponent<BuildingUpgradeButtonView>();
    AddButtonAt(root, std::string(View::kBuyNewSlotButton), {440.0f, -860.0f}, {80.0f, 80.0f});
    // The mine's products, one card each, above the slots.
    engine::GameObject& cards = AddGroup(root, std::string(View::kCards), {0.0f, -420.0f}, {1000.0f, 140.0f});
    ui::HorizontalLayoutGroup& cardRow = cards.AddComponent<ui::HorizontalLayoutGroup>();
    cardRow.SetSpacing(20.0f);
    cardRow.SetChildAlignment(ui::TextAnchor::MiddleCenter);
    // Four cards take 4 * 120 + 3 * 20 = 540 of the row's 1000 units. The number is fixed when the
    // template is built.
    constexpr int kMineCards = 4;
    for (int i = 0; i < kMineCards; ++i) {
        engine::GameObject& card = cards.CreateChild("Card" + std::to_string(i));
        // The card takes the presses through a backdrop of its own: its image is switched off
        // while a product's icon copy stands in for it.
        AddGroup(card, "Backdrop", {0.0f, 0.0f}, kProductCardSize).AddComponent<ui::Image>();
        // Runs after the backdrop is added, so that the backdrop is the first child and the
        // highlight, counter and lock come after it.
        BuildProductCard(card);
        card.AddComponent<DraggableProductItemAnimator>();
    }
    engine::GameObject& slots =
        AddGroup(root, std::string(View::kSlotViews), {0.0f, -700.0f}, {1000.0f, 160.0f});
    ui::HorizontalLayoutGroup& row = slots.AddComponent<ui::HorizontalLayoutGroup>();
    row.SetSpacing(10.0f);
    row.SetChildAlignment(ui::TextAnchor::MiddleCenter);
    engine::GameObject& add = AddButtonAt(slots, "AddNewSlotButton", {0.0f, 0.0f}, {150.0f, 150.0f});
    AddLabel(add, "SkipSlotPrice", {0.0f, -50.0f});
    engine::GameObject& slotTemplate = root.CreateChild(std::string(View::kSlotTemplate));
    BuildProduceSlotView(slotTemplate);
    // Only copies of the template are meant to be seen in the slot row.
    slotTemplate.SetActive(false);
    root.AddComponent<View>();
}

void RegisterProductionPanelTemplates(assets::TemplateRegistry& registry) {
    // A name that is already taken is left alone. A second call therefore changes nothing, and a
    // template registered earlier under the same name stays in force.
    const auto registerOnce = [&registry](const std::string& name, void (*build)(engine::GameObject&)) {
        if (!registry.Has(name)) {
            registry.Register(name, build);
        }
    };
    // The key is the short type name of the view's interface, not of the class the builder adds,
    // so a lookup has to form its name from the interface in the same way.
    registerOnce(ioc::ShortTypeName(typeid(IFactoryPanelView)), &BuildFactoryPanel);
    registerOnce(ioc::ShortTypeName(typeid(IAnimalsPanelView)), &BuildAnimalsPanel);
    registerOnce(ioc::ShortTypeName(typeid(IMinePanelView)), &BuildMinePanel);
}

}  // namespace fd

/*
 * Builds the food supply panel's object tree in code and registers the builder under the name of
 * the panel's view interface. The root gets its view component first, then the bar with its tips,
 * the tab toggles, the two tabs, and finally the parts that lie over them. The views find these
 * parts by name, so names and nesting here are a contract with their lookups, and a part that is
 * not found is mostly skipped without a message. Later children lie over earlier ones, which makes
 * the order of the calls matter. Parts that show a passing state start switched off.
 */
#include "city/production/panels/FoodSupplyPanelTemplates.h"

#include <string>
#include <typeinfo>

#include "city/production/panels/FoodSupplyCookingPanel.h"
#include "city/production/panels/FoodSupplyFeedingPanel.h"
#include "city/production/panels/FoodSupplyPanelView.h"
#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "trade/ProductItemView.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/HudRewardsTooltip.h"
#include "ui/popups/PopupTemplateParts.h"

namespace fd {

using namespace popup_templates;

namespace {

// These counts also set the layout: the rows below are spaced for four entries around the centre,
// so another count needs new start positions and steps as well.
constexpr int kCookingPositions = 4;
constexpr int kIngredientCards = 4;
constexpr int kFeedingSlots = 4;
// Shared by both tabs and the overlay, so that the overlay covers exactly the area in which a tab
// is shown.
constexpr engine::Vector2 kTabArea{1000.0f, 1100.0f};
constexpr engine::Vector2 kTabAreaPosition{0.0f, -200.0f};
// Used for the bar, its effect and its tips, and for the expected progress bar on the feeding tab,
// so that equal shares have equal lengths on both bars.
constexpr float kBarWidth = 800.0f;

// A picture that takes no pointer rays.
engine::GameObject& AddPicture(engine::GameObject& parent, std::string name, engine::Vector2 position,
                               engine::Vector2 size) {
    engine::GameObject& child = AddGroup(parent, std::move(name), position, size);
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kToggle);
    // Pictures are often laid over a button of the same place; if they took rays, they would
    // swallow the taps meant for the button.
    image.SetRaycastTarget(false);
    return child;
}

// A fill picture (a bar or a button's in-progress face) starting empty.
engine::GameObject& AddFill(engine::GameObject& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::GameObject& child = AddGroup(parent, std::move(name), position, size);
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kButton);
    image.SetRaycastTarget(false);
    image.SetType(ui::ImageType::Filled);
    image.SetFillMethod(ui::FillMethod::Horizontal);
    image.SetFillAmount(0.0f);
    return child;
}

// For parts that appear only in some state; they exist from the start so that the views can find
// them by name and need only switch them on.
engine::GameObject& AddInactiveGroup(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                     engine::Vector2 size) {
    engine::GameObject& child = AddGroup(parent, std::move(name), position, size);
    child.SetActive(false);
    return child;
}

// Builds the one tip that FoodSupplyPanelView::InstantiateTip copies for each percentage. The
// parts carry the names that FoodSupplyRewardItem looks up below itself, so every copy brings a
// complete set of its own.
void AddRewardTipTemplate(engine::GameObject& tips) {
    engine::GameObject& tip = AddGroup(tips, "TipTemplate", {0.0f, 60.0f}, {100.0f, 100.0f});
    // A tap on a tip shows its rewards.
    tip.AddComponent<FoodSupplyRewardItem>()._disableTip = false;
    // The button lies below the icon and still gets the tap, because the pictures over it take no
    // rays.
    AddButtonAt(tip, std::string(FoodSupplyRewardItem::kTipButton), {0.0f, 0.0f}, {100.0f, 100.0f});
    AddPicture(tip, std::string(FoodSupplyRewardItem::kIcon), {0.0f, 0.0f}, {60.0f, 60.0f});
    AddLabel(tip, std::string(FoodSupplyRewardItem::kCoinsText), {0.0f, -40.0f});
    AddPicture(tip, std::string(FoodSupplyRewardItem::kCheckMark), {0.0f, 0.0f}, {50.0f, 50.0f})
        .SetActive(false);
    AddInactiveGroup(tip, std::string(FoodSupplyRewardItem::kReceivedEffect), {0.0f, 0.0f}, {100.0f, 100.0f});
    AddInactiveGroup(tip, std::string(FoodSupplyRewardItem::kApproachEffect), {0.0f, 0.0f}, {100.0f, 100.0f});
    // The template itself is never a reward, so it stays hidden and only its copies are meant to
    // be seen.
    tip.SetActive(false);
}

// The hint, the effect and the tips are children of the bar, so they move with it. Its fill amount
// cuts only the bar's own picture, not these children.
void AddProgressBar(engine::GameObject& root) {
    engine::GameObject& bar =
        AddFill(root, std::string(FoodSupplyPanelView::kProgressBar), {0.0f, 700.0f}, {kBarWidth, 60.0f});
    AddLabel(bar, "CaloriesHint", {0.0f, 0.0f});
    AddInactiveGroup(bar, "StatusEffectVFX", {0.0f, 0.0f}, {kBarWidth, 60.0f});
    // The tips are placed from the bar's left edge.
    engine::GameObject& tips = AddGroup(bar, "RewardTips", {0.0f, 0.0f}, {kBarWidth, 60.0f});
    auto& rect = *tips.GetComponent<ui::RectTransform>();
    // With the pivot on the left edge the rectangle would reach from the centre to 800 on the
    // right. Moving it by half the bar's width, to -400, lays it over the bar again, from -400 to
    // 400.
    rect.SetPivot({0.0f, 0.5f});
    rect.SetAnchoredPosition({-kBarWidth / 2.0f, 0.0f});
    AddRewardTipTemplate(tips);
}

// Both tabs start hidden. A toggle does not show its tab by itself: the panel view only reports
// the chosen controller through TabToggleSelected, and whoever listens has to switch the tab on.
engine::GameObject& AddTab(engine::GameObject& root, std::string_view name) {
    engine::GameObject& tab = AddGroup(root, std::string(name), kTabAreaPosition, kTabArea);
    tab.SetActive(false);
    return tab;
}

void AddTabToggles(engine::GameObject& root) {
    engine::GameObject& tabs =
        AddGroup(root, std::string(FoodSupplyPanelView::kTabs), {0.0f, 500.0f}, {1000.0f, 120.0f});
    auto& group = tabs.AddComponent<ui::ToggleGroup>();
    // FoodSupplyPanelView looks the toggles up by name in Awake and skips a pair with a missing
    // half, so a changed name here leaves that tab without a working toggle.
    const std::string_view names[] = {"CookingTab", "FeedingTab"};
    float x = -200.0f;
    for (const std::string_view name : names) {
        engine::GameObject& toggle = AddToggle(tabs, std::string(name), {x, 0.0f});
        // HideToggles makes the toggle of the open tab transparent through this group; without it
        // the toggle would stay visible.
        toggle.AddComponent<ui::CanvasGroup>();
        // The common group keeps the toggles exclusive: turning one on turns the other off. The
        // first stands at x -200, the second at 200.
        toggle.GetComponent<ui::Toggle>()->SetGroup(&group);
        x += 400.0f;
    }
}

void AddCookingItem(engine::GameObject& items, int index) {
    // The positions are centred on the row: indexes 0 to 3 give x -375, -125, 125 and 375. At a
    // width of 220 this leaves a gap of 30 between neighbours. Names count from one, so index 0 is
    // Item1.
    engine::GameObject& item =
        AddGroup(items, "Item" + std::to_string(index + 1),
                 {-375.0f + 250.0f * static_cast<float>(index), 0.0f}, {220.0f, 220.0f});
    item.AddComponent<FoodSupplyCookingItemView>();
    engine::GameObject& container = AddGroup(item, "Container", {0.0f, 0.0f}, {220.0f, 220.0f});
    // The select button comes before the picture that covers most of it; the picture lets the taps
    // through.
    AddButtonAt(container, "SelectButton", {0.0f, 0.0f}, {200.0f, 200.0f});
    AddPicture(container, "ProductImage", {0.0f, 0.0f}, {160.0f, 160.0f});
    AddInactiveGroup(container, "SelectedVFX", {0.0f, 0.0f}, {220.0f, 220.0f});
    AddInactiveGroup(container, "SelectedBackgroundVFX", {0.0f, 0.0f}, {220.0f, 220.0f});
    engine::GameObject& cooking = AddInactiveGroup(container, "CookingVFX", {0.0f, 0.0f}, {220.0f, 220.0f});
    auto& particles = cooking.AddComponent<engine::ParticleSystem>();
    particles.SetDuration(1.0f);
    particles.SetPlayOnAwake(true);
}

void AddIngredientCard(engine::GameObject& ingredients, int index) {
    // Indexes 0 to 3 give x -300, -100, 100 and 300, and cards 160 wide leave gaps of 40. The
    // names run from Ingredient1 to Ingredient4.
    engine::GameObject& card =
        AddGroup(ingredients, "Ingredient" + std::to_string(index + 1),
                 {-300.0f + 200.0f * static_cast<float>(index), 0.0f}, {160.0f, 160.0f});
    AddPicture(card, std::string(ProductItemView::kProductImage), {0.0f, 10.0f}, {120.0f, 120.0f});
    engine::GameObject& back =
        AddPicture(card, std::string(ProductItemView::kCounterBack), {0.0f, -60.0f}, {120.0f, 40.0f});
    // The counter's label is a child of its background, so hiding the background hides the number
    // with it.
    AddLabel(back, "Counter", {0.0f, 0.0f});
    AddPicture(card, std::string(ProductItemView::kCheckMark), {50.0f, 50.0f}, {40.0f, 40.0f});
    AddButtonAt(card, std::string(ProductItemView::kItemButton), {0.0f, 0.0f}, {160.0f, 160.0f});
    card.AddComponent<ProductItemView>();
}

// The tab's object carries both the view, which knows the parts, and the controller.
// FoodSupplyPanelView finds the controller on this same object when it pairs tabs with toggles, so
// it must not move to a child.
void AddCookingTab(engine::GameObject& root) {
    engine::GameObject& tab = AddTab(root, FoodSupplyPanelView::kCookingPanel);
    tab.AddComponent<FoodSupplyCookingSubPanelView>();
    tab.AddComponent<FoodSupplyCookingPanelController>();
    engine::GameObject& items =
        AddGroup(tab, std::string(FoodSupplyCookingSubPanelView::kItems), {0.0f, 350.0f}, {1000.0f, 240.0f});
    for (int index = 0; index < kCookingPositions; ++index) {
        AddCookingItem(items, index);
    }
    AddLabel(tab, std::string(FoodSupplyCookingSubPanelView::kSelectedProductName), {0.0f, 180.0f});
    AddLabel(tab, std::string(FoodSupplyCookingSubPanelView::kCaloriesText), {0.0f, 120.0f});
    engine::GameObject& ingredients = AddGroup(tab, std::string(FoodSupplyCookingSubPanelView::kIngredients),
                                               {0.0f, -60.0f}, {1000.0f, 180.0f});
    for (int index = 0; index < kIngredientCards; ++index) {
        AddIngredientCard(ingredients, index);
    }
    engine::GameObject& cook = AddButtonAt(tab, std::string(FoodSupplyCookingSubPanelView::kCookButton),
                                           {0.0f, -350.0f}, {300.0f, 100.0f});
    // The two faces of the button have the same size and place. The in-progress face lies on top,
    // empty and switched off, so the available face is what shows at first.
    AddPicture(cook, "AvailableImage", {0.0f, 0.0f}, {300.0f, 100.0f});
    AddFill(cook, "InProgressImage", {0.0f, 0.0f}, {300.0f, 100.0f}).SetActive(false);
}

// One feeding slot with the parts for all its states, spaced like the meal positions at x -375,
// -125, 125 and 375. The template chooses no state: the locked and the unlocked panel both start
// switched on at the same place.
void AddFeedingSlot(engine::GameObject& items, int index) {
    engine::GameObject& slot =
        AddGroup(items, "Slot" + std::to_string(index + 1),
                 {-375.0f + 250.0f * static_cast<float>(index), 0.0f}, {220.0f, 320.0f});
    slot.AddComponent<FoodSupplyFeedingItemView>();
    AddPicture(slot, std::string(FoodSupplyFeedingItemView::kBackgroundPanel), {0.0f, 0.0f},
               {220.0f, 320.0f});
    AddButtonAt(slot, std::string(FoodSupplyFeedingItemView::kSelectButton), {0.0f, 50.0f}, {200.0f, 200.0f});
    AddLabel(slot, std::string(FoodSupplyFeedingItemView::kCaloriesText), {0.0f, 130.0f});
    AddLabel(slot, std::string(FoodSupplyFeedingItemView::kTimeMultiplierText), {0.0f, -70.0f});
    AddGroup(slot, std::string(FoodSupplyFeedingItemView::kLockedSlotPanel), {0.0f, 50.0f}, {200.0f, 200.0f});
    engine::GameObject& unlock =
        AddInactiveGroup(slot, std::string(FoodSupplyFeedingItemView::kAvailableToUnlockPanel),
                         {0.0f, -120.0f}, {220.0f, 80.0f});
    AddPicture(unlock, "PriceIcon", {-70.0f, 0.0f}, {40.0f, 40.0f});
    AddLabel(unlock, "PriceText", {20.0f, 0.0f});
    AddButtonAt(unlock, "UnlockButton", {0.0f, 0.0f}, {200.0f, 70.0f});
    engine::GameObject& unlocked = AddGroup(slot, std::string(FoodSupplyFeedingItemView::kUnlockedSlotPanel),
                                            {0.0f, 50.0f}, {200.0f, 200.0f});
    // The empty face is on and the calories label off at first, which is the look of a slot
    // without a meal.
    engine::GameObject& empty = AddGroup(unlocked, "EmptyPanel", {0.0f, 0.0f}, {200.0f, 200.0f});
    AddPicture(empty, "EmptyImage", {0.0f, 0.0f}, {120.0f, 120.0f});
    AddGroup(unlocked, "CaloriesLabel", {0.0f, 80.0f}, {200.0f, 40.0f}).SetActive(false);
    AddPicture(unlocked, "ProductIcon", {0.0f, 0.0f}, {140.0f, 140.0f});
}

// Built like the cooking tab, with view and controller on the tab's own object. The expected
// progress bar is a separate fill from the main bar above the tabs, so it can show another share
// than the present amount.
void AddFeedingTab(engine::GameObject& root) {
    engine::GameObject& tab = AddTab(root, FoodSupplyPanelView::kFeedingPanel);
    tab.AddComponent<FoodSupplyFeedingPanelView>();
    tab.AddComponent<FoodSupplyFeedingPanelController>();
    AddFill(tab, std::string(FoodSupplyFeedingPanelView::kExpectedProgressBar), {0.0f, 420.0f},
            {kBarWidth, 40.0f});
    engine::GameObject& items = AddGroup(tab, std::string(FoodSupplyFeedingPanelView::kFeedingItems),
                                         {0.0f, 150.0f}, {1000.0f, 340.0f});
    for (int index = 0; index < kFeedingSlots; ++index) {
        AddFeedingSlot(items, index);
    }
    // Off at first, as is the hint below: both are remarks that apply only at times, and the tab
    // keeps their places free.
    engine::GameObject& coins =
        AddInactiveGroup(tab, std::string(FoodSupplyFeedingPanelView::kAdditionalCoinsContainer),
                         {300.0f, -200.0f}, {200.0f, 60.0f});
    AddLabel(coins, "Count", {0.0f, 0.0f});
    engine::GameObject& feed = AddButtonAt(tab, std::string(FoodSupplyFeedingPanelView::kFeedButton),
                                           {0.0f, -350.0f}, {300.0f, 100.0f});
    AddPicture(feed, "AvailableImage", {0.0f, 0.0f}, {300.0f, 100.0f});
    AddFill(feed, "InProgressImage", {0.0f, 0.0f}, {300.0f, 100.0f}).SetActive(false);
    engine::GameObject& hint = AddInactiveGroup(tab, std::string(FoodSupplyFeedingPanelView::kHintTooltip),
                                                {0.0f, -230.0f}, {600.0f, 80.0f});
    AddLabel(hint, "Text", {0.0f, 0.0f});
}

void BuildFoodSupplyPanel(engine::GameObject& root) {
    Stretch(root);
    root.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);  // nothing behind the panel is pressed
    root.AddComponent<ui::CanvasGroup>();
    // The view pairs toggles with tabs once, in its Awake, so Awake may run only after the whole
    // tree stands; otherwise it finds no pairs and the toggles report nothing.
    root.AddComponent<FoodSupplyPanelView>();
    AddProgressBar(root);
    AddTabToggles(root);
    AddCookingTab(root);
    AddFeedingTab(root);
    // The panel's own copy of the balance strip, under the panel's buttons.
    BuildBalancePanelView(root.CreateChild(std::string(FoodSupplyPanelView::kBalancePanel)));
    // Above the tabs: covers them while the food supply's data are missing.
    engine::GameObject& overlay =
        AddGroup(root, std::string(FoodSupplyPanelView::kOverlay), kTabAreaPosition, kTabArea);
    overlay.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
    overlay.SetActive(false);
    AddInactiveGroup(root, std::string(FoodSupplyPanelView::kToolTipPanel), {0.0f, 800.0f}, {600.0f, 80.0f});
    // Over everything else of the panel: the rewards of a tapped tip.
    BuildHudRewardsTooltip(
        AddGroup(root, std::string(FoodSupplyPanelView::kRewardsTooltip), {0.0f, 600.0f}, {260.0f, 200.0f}));
    AddButtonAt(root, std::string(FoodSupplyPanelView::kCloseButton), {460.0f, 880.0f}, {100.0f, 100.0f});
    engine::GameObject& present = AddButtonAt(root, std::string(FoodSupplyPanelView::kPresentButton),
                                              {-460.0f, 880.0f}, {100.0f, 100.0f});
    // This group stays on while its children start off. PlayGiftAnimation and StopGiftAnimation
    // switch the children, so an effect added here as a further child is played and stopped
    // without a change there.
    engine::GameObject& effects = AddGroup(present, "PresentFx", {0.0f, 0.0f}, {100.0f, 100.0f});
    AddInactiveGroup(effects, "Glow", {0.0f, 0.0f}, {100.0f, 100.0f});
    AddInactiveGroup(effects, "Sparks", {0.0f, 0.0f}, {100.0f, 100.0f});
    AddButtonAt(root, std::string(FoodSupplyPanelView::kOpenInfoButton), {460.0f, 760.0f}, {100.0f, 100.0f});
    // Added last, so that the open info panel lies over the tabs and the buttons.
    engine::GameObject& info =
        AddGroup(root, std::string(FoodSupplyPanelView::kInfoPanel), {0.0f, 0.0f}, {900.0f, 1200.0f});
    info.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    // The info panel fades through this group. Without it ShowInfoPanel and HideInfoPanel still
    // work, but switch the panel at once.
    info.AddComponent<ui::CanvasGroup>();
    AddButtonAt(info, "CloseInfoButton", {400.0f, 550.0f}, {100.0f, 100.0f});
    info.SetActive(false);
}

}  // namespace

void RegisterFoodSupplyPanelTemplate(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(IFoodSupplyPanelView));
    // A template registered earlier under this name is kept, so calling this again changes nothing
    // and another template can take precedence by being registered first.
    if (!registry.Has(name)) {
        registry.Register(name, &BuildFoodSupplyPanel);
    }
}

}  // namespace fd

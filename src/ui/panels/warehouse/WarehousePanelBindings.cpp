/*
 * Builds the warehouse panel's object tree in code and binds the panel into the context.
 * WarehousePanelBinds() sets up the mediator and the upgrade context, then registers
 * BuildWarehousePanel() as the template, and that builder calls the smaller ones for the upgrade
 * part and the tutorial animation. The object names given here are the contract with the
 * components, which find their parts by those paths, so renaming or moving an object under another
 * parent breaks the lookup without a compile error. Sizes and positions are fixed numbers in the
 * panel's own units.
 */
#include <string>
#include <string_view>
#include <typeinfo>

#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiQueries.h"
#include "trade/ProductCountCardTemplate.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/effects/SceneObjectFlyEffect.h"
#include "ui/panels/warehouse/WarehousePanelMediator.h"
#include "ui/panels/warehouse/WarehouseRequiredItemCard.h"
#include "ui/panels/warehouse/WarehouseTutorialAnimator.h"
#include "ui/panels/warehouse/WarehouseUpgrade.h"

namespace fd {
namespace {

constexpr engine::Vector2 kWarehouseCardSize = kProductCountCardSize;
constexpr engine::Vector2 kRequiredCardSize = {150.0f, 180.0f};
// The cards of the upgrade part: as many products as a level may cost.
constexpr int kRequiredCards = 4;
// The opening tutorial's product (wheat) and the length of its animation.
constexpr int kTutorialProduct = 1;
constexpr float kTutorialClipSeconds = 1.2f;

// Labels do not take raycasts, so a press on the text reaches the card or button behind it.
void SetUpLabel(engine::GameObject& object) {
    object.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
}

}  // namespace

void BuildWarehouseRequiredItemCard(engine::GameObject& card) {
    using Card = WarehouseRequiredItemCard;
    card.AddComponent<ui::Image>().SetColor(ui_colors::kToggle);
    PanelImage(card, Card::kBackground, {0.0f, 0.0f}, kRequiredCardSize);
    // "Inner" has to be a child of the background, since the card looks it up as
    // "Background/Inner". The lookup result is dereferenced unchecked, which holds because the
    // line above has just created that object.
    PanelImage(*ui::FindDescendant(card, Card::kBackground), "Inner", {0.0f, 0.0f}, {130.0f, 130.0f});
    PanelRect(card, Card::kProductRoot, {0.0f, 20.0f}, {100.0f, 100.0f});
    PanelImage(card, Card::kLessThanRequired, {0.0f, -60.0f}, {130.0f, 40.0f});
    PanelImage(card, Card::kEqualToRequired, {0.0f, -60.0f}, {130.0f, 40.0f});
    PanelImage(card, Card::kRequirementsCounterBack, {0.0f, -60.0f}, {110.0f, 36.0f});
    SetUpLabel(PanelRect(card, Card::kRequirementsCounter, {0.0f, -60.0f}, {110.0f, 36.0f}));
    // The badge is hidden by disabling its image, not by deactivating its object. The card's
    // UpdateProduct() switches the same image flag, so an inactive object here would keep the
    // badge hidden for good.
    PanelImage(card, Card::kSpecialOrder, {55.0f, 70.0f}, {36.0f, 36.0f})
        .GetComponent<ui::Image>()
        ->SetEnabled(false);
    PanelImage(card, Card::kCheckMark, {55.0f, -20.0f}, {40.0f, 40.0f});
    // The price and the buy button hang under this object, which gives the paths "Amount/Cost" and
    // "Amount/BuyButton" and lets the card hide both by deactivating one object once enough is
    // held.
    engine::GameObject& amount = PanelRect(card, Card::kAmount, {0.0f, -110.0f}, {150.0f, 50.0f});
    SetUpLabel(PanelRect(amount, "Cost", {-30.0f, 0.0f}, {80.0f, 40.0f}));
    PanelButton(amount, "BuyButton", {45.0f, 0.0f}, {60.0f, 44.0f});
    PanelButton(card, Card::kAskFriendButton, {-55.0f, 70.0f}, {36.0f, 36.0f});
    // Last, so that it finds its parts when it is enabled at once.
    card.AddComponent<Card>();
}

namespace {

// The upgrade part: the required-item cards, the capacity gain and the button with its price or
// check mark.
void BuildWarehouseUpgrade(engine::GameObject& upgrade) {
    upgrade.AddComponent<WarehouseUpgrade>();
    engine::GameObject& panel = PanelRect(upgrade, WarehouseUpgrade::kPanel, {0.0f, 0.0f}, {900.0f, 200.0f});
    engine::GameObject& cards = PanelRect(panel, "Cards", {-120.0f, 0.0f}, {660.0f, 190.0f});
    // Four cards 150 wide with three gaps of 10 take 630 of the row's 660 units. A fifth would
    // need 790, so raising kRequiredCards means resizing the row or the cards too.
    auto& row = cards.AddComponent<ui::HorizontalLayoutGroup>();
    row.SetSpacing(10.0f);
    // The cards are created up front as "Card0" to "Card3", at the same position, and the layout
    // group spreads them out.
    for (int index = 0; index < kRequiredCards; ++index) {
        BuildWarehouseRequiredItemCard(
            PanelRect(cards, "Card" + std::to_string(index), {0.0f, 0.0f}, kRequiredCardSize));
    }
    SetUpLabel(PanelRect(panel, "NextLevelCapacity", {300.0f, 70.0f}, {200.0f, 40.0f}));
    engine::GameObject& button = PanelButton(panel, "UpgradeButton", {330.0f, -30.0f}, {220.0f, 80.0f});
    PanelRect(button, "ProductRoot", {-60.0f, 0.0f}, {50.0f, 50.0f});
    SetUpLabel(PanelRect(button, "Price", {30.0f, 0.0f}, {120.0f, 50.0f}));
    PanelImage(button, "CheckMark", {0.0f, 0.0f}, {50.0f, 50.0f});
}

// The opening-tutorial animation: the item flying into the wheat's card, and the clip whose events
// hide the card, start the flight and bring the card back.
void BuildWarehouseTutorialAnimation(engine::GameObject& root) {
    root.AddComponent<engine::Animator>();
    auto& clips = root.AddComponent<engine::Animation>();
    // The event times are seconds into the clip. The target card is hidden at 0.1, the flight
    // starts at 0.2, and the card returns at 1.2, which is also the clip's length, so it stays
    // hidden for 1.1 seconds. When changing the length, keep it above 0.2 so that the order of the
    // events holds.
    clips.AddClip(
        {std::string(WarehouseTutorialAnimator::ProductAnimationTrigger),
         kTutorialClipSeconds,
         engine::WrapMode::Once,
         {{0.1f, "HideTargetItem"}, {0.2f, "StarFlying"}, {kTutorialClipSeconds, "ShowTargetItem"}}});
    root.AddComponent<WarehouseTutorialAnimator>().TargetProductID = kTutorialProduct;
    // The flying item is a direct child of the panel root, outside the scrolling list, so the
    // list's grid does not place it.
    engine::GameObject& item =
        PanelImage(root, WarehouseTutorialAnimator::kAnimatedItem, {0.0f, -300.0f}, {100.0f, 100.0f});
    item.AddComponent<SceneObjectFlyEffect>()._speed = 2.0f;
    item.AddComponent<WarehouseAnimatedItem>();
}

}  // namespace

void BuildWarehousePanel(engine::GameObject& root) {
    using View = WarehouseView;
    auto& rect = root.AddComponent<ui::RectTransform>();
    // Anchors in opposite corners with a zero size delta stretch the panel over its whole parent,
    // whatever the parent's size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<View>();
    PanelButton(root, View::kCloseButton, {440.0f, 800.0f}, {100.0f, 100.0f});

    engine::GameObject& slider = PanelImage(root, View::kCapacitySlider, {0.0f, 650.0f}, {800.0f, 40.0f});
    auto& bar = slider.AddComponent<ui::Slider>();
    // The bar takes a filled share from 0 to 1, not an item count.
    bar.SetRange(0.0f, 1.0f);
    PanelRect(root, View::kCapacityText, {0.0f, 650.0f}, {300.0f, 40.0f})
        .AddComponent<ui::TextLabel>()
        .SetRaycastTarget(false);

    engine::GameObject& scroll = PanelImage(root, View::kScroll, {0.0f, 0.0f}, {900.0f, 1000.0f});
    auto& scrollRect = scroll.AddComponent<ui::ScrollRect>();
    scrollRect.SetHorizontal(false);
    // The scroll object serves as its own viewport, and "Items" below it is the content that
    // moves, vertically only.
    scrollRect.SetViewport(scroll.GetComponent<ui::RectTransform>());
    engine::GameObject& items = PanelRect(scroll, "Items", {0.0f, 0.0f}, {900.0f, 1000.0f});
    auto& grid = items.AddComponent<ui::GridLayoutGroup>();
    grid.SetCellSize(kWarehouseCardSize);
    grid.SetSpacing({20.0f, 20.0f});
    items.AddComponent<ItemContainer>();
    scrollRect.SetContent(items.GetComponent<ui::RectTransform>());

    // The template card sits under the root and not under "Items", so the grid does not reserve a
    // cell for it. It is built complete and then deactivated, which keeps the template itself off
    // the screen.
    engine::GameObject& card = PanelRect(root, View::kItemTemplate, {0.0f, 0.0f}, kWarehouseCardSize);
    BuildProductCountCard(card);
    card.SetActive(false);

    BuildWarehouseUpgrade(PanelRect(root, View::kUpgrade, {0.0f, -650.0f}, {900.0f, 200.0f}));
    BuildWarehouseTutorialAnimation(root);
}

// The key is the short name of the view interface, not of the concrete view. An entry that already
// exists under that name wins, so calling this again is harmless and a template registered earlier
// is kept.
void RegisterWarehousePanel(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(IWarehouseView));
    if (!registry.Has(name)) {
        registry.Register(name, &BuildWarehousePanel);
    }
}

// The registry is optional: a context without one still gets the mediator and the upgrade context,
// and just no template. A registry bound after this call is not picked up.
void WarehousePanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<WarehousePanelMediator>();
    binder.Bind<WarehouseUpgradeContext>().ToSingleton();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterWarehousePanel(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd

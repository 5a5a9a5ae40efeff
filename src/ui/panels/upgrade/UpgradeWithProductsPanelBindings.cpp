/*
 * Builds the object tree of the upgrade-with-products panel in code and binds what the panel needs
 * in a context. UpgradeWithProductsPanelBinds is the entry point: it binds the signals and the
 * mediator, then gives the template registry a pointer to the builder rather than a finished tree.
 * The builder makes the root with its view, the drop area, the texts and a row of slots, and has
 * each slot filled by BuildUpgradeSlotCard. Most parts take their names from constants of the view
 * and card classes, so a renamed part has to change in both places.
 */
#include <string>
#include <typeinfo>

#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/panels/UpgradeProductSignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "trade/DraggableItem.h"
#include "trade/DraggableUpgradeItem.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/tooltips/TooltipsManager.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelMediator.h"

namespace fd {
namespace {

// As many slots as an upgrade may ask products for.
constexpr int kSlots = 4;
constexpr engine::Vector2 kCardSize = {150.0f, 150.0f};

// Text takes no rays, so a press on a label goes to what lies under it; a counter's text would
// otherwise take presses meant for its card.
void Label(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
           engine::Vector2 size) {
    PanelRect(parent, name, position, size).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
}

}  // namespace

// A slot's card; its parts are DraggableUpgradeItem's.
void BuildUpgradeSlotCard(engine::GameObject& card) {
    // The card's own image shows the product (switched off while an icon copy does); the
    // background under it takes the presses and drags for the card.
    card.AddComponent<ui::Image>().SetColor(ui_colors::kToggle);
    PanelImage(card, "Background", {0.0f, 0.0f}, kCardSize).GetComponent<ui::Image>()->SetRaycastTarget(true);
    PanelImage(card, DraggableUpgradeItem::kHighlight, {0.0f, 0.0f}, {150.0f, 150.0f}).SetActive(false);
    engine::GameObject& counter =
        PanelImage(card, DraggableUpgradeItem::kCounter, {0.0f, -55.0f}, {120.0f, 36.0f});
    // A child of the counter, so it is moved and switched off together with it.
    Label(counter, "Text", {0.0f, 0.0f}, {110.0f, 34.0f});
    PanelImage(card, DraggableUpgradeItem::kReadyMark, {45.0f, 45.0f}, {40.0f, 40.0f});
    engine::GameObject& special =
        PanelRect(card, DraggableUpgradeItem::kSpecialOrder, {-50.0f, 50.0f}, {36.0f, 36.0f});
    PanelImage(special, "Icon", {0.0f, 0.0f}, {36.0f, 36.0f});
    // Last, so that it finds its parts when it wakes.
    card.AddComponent<DraggableUpgradeItem>();
}

// Nested parts are made under their own group (icon and amount under the rewards, text under the
// counter), so switching the group off hides them together.
void BuildUpgradeWithProductsPanel(engine::GameObject& root) {
    using View = UpgradeWithProductsPanelView;
    auto& rect = root.AddComponent<ui::RectTransform>();
    // The anchors span the parent's width along its bottom edge. With the x of the size delta at 0
    // the panel is exactly as wide as its parent, and with both y anchors equal the 700 is its
    // full height, growing upwards from the bottom pivot.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, 700.0f});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<View>();
    // The area cards are dropped on: the panel's whole width above it, taking rays while a card is
    // dragged.
    engine::GameObject& area = PanelImage(root, View::kDropArea, {0.0f, 1000.0f}, {1080.0f, 1000.0f});
    area.GetComponent<ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // Off until a drag starts: the mediator's SetDragReceiverActive switches it on for the drag
    // and off again afterwards. Left on, this invisible image would take the touches meant for
    // whatever lies behind it. The alpha of 0 only hides it and doesn't stop rays by itself.
    area.GetComponent<ui::Image>()->SetRaycastTarget(false);
    area.AddComponent<DragReceiver>();
    PanelButton(root, View::kCloseButton, {470.0f, 300.0f}, {100.0f, 100.0f});
    Label(root, View::kBuildingName, {0.0f, 300.0f}, {700.0f, 60.0f});
    engine::GameObject& rewards = PanelRect(root, View::kRewards, {300.0f, 220.0f}, {300.0f, 60.0f});
    PanelImage(rewards, "Icon", {-100.0f, 0.0f}, {50.0f, 50.0f});
    Label(rewards, "RewardAmount", {40.0f, 0.0f}, {180.0f, 50.0f});
    engine::GameObject& lantern = PanelRect(root, View::kLantern, {-350.0f, 220.0f}, {200.0f, 60.0f});
    Label(lantern, "Amount", {0.0f, 0.0f}, {180.0f, 50.0f});
    engine::GameObject& bar = PanelImage(root, View::kProgressBar, {0.0f, 150.0f}, {700.0f, 30.0f});
    // Matches the share that UpdateProgressBarValue computes, which runs from 0 (nothing
    // delivered) to 1 (all delivered).
    bar.AddComponent<ui::Slider>().SetRange(0.0f, 1.0f);
    Label(root, View::kProgressText, {0.0f, 150.0f}, {200.0f, 30.0f});
    Label(root, View::kSupplyInfo, {0.0f, -250.0f}, {700.0f, 50.0f});
    engine::GameObject& slots = PanelRect(root, View::kSlots, {0.0f, -40.0f}, {700.0f, 180.0f});
    auto& row = slots.AddComponent<ui::HorizontalLayoutGroup>();
    // Four slots of 150 and three gaps of 20 take 660 of the row's 700 units. A fifth slot would
    // need 830, so a larger kSlots calls for a wider row or smaller cards.
    row.SetSpacing(20.0f);
    for (int index = 0; index < kSlots; ++index) {
        engine::GameObject& slot = PanelRect(slots, "Slot" + std::to_string(index), {0.0f, 0.0f}, kCardSize);
        // The layout group arranges its direct children, which are the slots. The card sits one
        // level deeper, so the row doesn't set the card's own position.
        BuildUpgradeSlotCard(PanelRect(slot, "Card", {0.0f, 0.0f}, kCardSize));
    }
    // The panel's own product tooltip, over everything else of the panel.
    engine::GameObject& tooltip = root.CreateChild(std::string(View::kTooltip));
    tooltip.AddComponent<ui::RectTransform>();
    BuildSpecialItemsTooltip(tooltip);
}

void RegisterUpgradeWithProductsPanel(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(IUpgradeWithProductsPanelView));
    // A template already registered under the name is kept, so running the binds twice, or
    // registering another template beforehand, leaves the first one in place.
    if (!registry.Has(name)) {
        registry.Register(name, &BuildUpgradeWithProductsPanel);
    }
}

void UpgradeWithProductsPanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The mediator injects SignalOnUpgradeProductPushed as a required dependency, so this binding
    // has to exist before a mediator is injected.
    context.GetCommandBinder().BindSignal<SignalOnUpgradeProductPushed>();
    context.GetCommandBinder().BindSignal<SignalOnUpgradeProductPushedReturnObj>();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<UpgradeWithProductsPanelMediator>();
    // The registry has to be bound before this runs. If it is bound later, the mediator and
    // signals still work but the template is not registered, and nothing reports it.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterUpgradeWithProductsPanel(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd

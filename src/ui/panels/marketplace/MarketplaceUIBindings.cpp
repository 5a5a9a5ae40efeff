/*
 * Builds the templates of the marketplace panel and of its bubble in code and connects both to
 * their mediators. MarketplaceUIBinds is the way in for a game context; it hands the template
 * registry, when one is bound, to RegisterMarketplacePanels, which stores the two root builders
 * under the short type names of the view interfaces. The builders put down children under the
 * names their views look up, so a renamed child is lost to its view. Card and tab templates and
 * the bubble's layouts start inactive.
 */
#include "ui/panels/marketplace/MarketplaceUIBindings.h"

#include <string>
#include <string_view>
#include <typeinfo>

#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/panels/IMarketplacePanelViews.h"
#include "contracts/ui/panels/MarketplaceSignals.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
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
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelOpenMode.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/panels/MarketplaceOffersTimerGlobalView.h"
#include "ui/panels/marketplace/MarketPlaceBubbleView.h"
#include "ui/panels/marketplace/MarketplaceOffersTimerGlobalMediator.h"
#include "ui/panels/marketplace/MarketplacePanelMediator.h"
#include "ui/panels/marketplace/MarketplacePanelView.h"

namespace fd {
namespace {

// Takes no raycasts, so a label laid over a button leaves the touch to the button.
engine::GameObject& MarketLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    engine::GameObject& child = PanelRect(parent, name, position, {260.0f, 40.0f});
    child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return child;
}

// Both pages carry a title label of their own, so a title set on the tab has to reach both. The
// button sits on the tab object itself, outside the pages, and so takes presses whichever page is
// active.
void BuildMarketplaceTab(engine::GameObject& tab) {
    tab.AddComponent<MarketplaceTabButtonItem>();
    auto& image = tab.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kButton);
    tab.AddComponent<ui::Button>().SetTargetGraphic(&image);
    for (std::string_view page : {MarketplaceTabButtonItem::kActive, MarketplaceTabButtonItem::kInactive}) {
        engine::GameObject& pageObject = PanelRect(tab, page, {0.0f, 0.0f}, {200.0f, 80.0f});
        MarketLabel(pageObject, MarketplaceTabButtonItem::kTitle, {0.0f, 0.0f});
    }
    PanelRect(tab, MarketplaceTabButtonItem::kNotification, {90.0f, 30.0f}, {24.0f, 24.0f}).SetActive(false);
}

void BuildMarketplaceCard(engine::GameObject& card) {
    card.AddComponent<MarketPlaceItemView>();
    auto& background = card.AddComponent<ui::Image>();
    background.SetColor(ui_colors::kToggle);
    background.SetRaycastTarget(false);
    MarketLabel(card, MarketPlaceItemView::kTitle, {0.0f, 140.0f});
    MarketLabel(card, MarketPlaceItemView::kAmount, {-80.0f, 90.0f});
    MarketLabel(card, MarketPlaceItemView::kLeft, {80.0f, 90.0f}).SetActive(false);
    PanelRect(card, MarketPlaceItemView::kIcon, {0.0f, 0.0f}, {160.0f, 160.0f});
    engine::GameObject& buy =
        PanelButton(card, MarketPlaceItemView::kButtonBuy, {0.0f, -130.0f}, {220.0f, 70.0f});
    // The names here are the last parts of paths that the view counts from the card:
    // "BuyButton/Price/Cost" is found because Cost hangs under Price and Price under the buy
    // button. Moving a child to another parent breaks its path though its name stays.
    engine::GameObject& price = PanelRect(buy, "Price", {0.0f, 0.0f}, {200.0f, 60.0f});
    PanelRect(price, "PriceIcon", {-60.0f, 0.0f}, {40.0f, 40.0f});
    MarketLabel(price, "Cost", {30.0f, 0.0f});
    price.SetActive(false);
    MarketLabel(buy, "FreePrice", {0.0f, 0.0f}).SetActive(false);
    PanelButton(card, MarketPlaceItemView::kButtonInfo, {110.0f, 140.0f}, {50.0f, 50.0f});
}

void BuildMarketplacePanel(engine::GameObject& root) {
    auto& panel = root.AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with a size delta of zero stretch the root over its whole
    // parent.
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<engine::Animator>();
    root.AddComponent<MarketplacePanelView>();
    root.AddComponent<MarketplaceBubblePositionProvider>();
    PanelRect(root, MarketplaceBubblePositionProvider::kBubblePosition, {-380.0f, 700.0f}, {120.0f, 120.0f});
    PanelButton(root, MarketplacePanelView::kCloseButton, {440.0f, 800.0f}, {100.0f, 100.0f});

    engine::GameObject& tabs =
        PanelRect(root, MarketplacePanelView::kTabButtonsContainer, {0.0f, 650.0f}, {1000.0f, 90.0f});
    tabs.AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(10.0f);
    // The template hangs on the root, not in the row, so that the layout group sets no place aside
    // for it. It is inactive, and so a copy has to be activated.
    engine::GameObject& tab =
        PanelRect(root, MarketplacePanelView::kTabButtonTemplate, {0.0f, 0.0f}, {200.0f, 80.0f});
    BuildMarketplaceTab(tab);
    tab.SetActive(false);

    engine::GameObject& items =
        PanelRect(root, MarketplacePanelView::kItemsContainer, {0.0f, 50.0f}, {1000.0f, 1000.0f});
    auto& grid = items.AddComponent<ui::GridLayoutGroup>();
    // Three cards fit in a row of the 1000 wide container: 3 * 300 + 2 * 20 = 940, while a fourth
    // would need 1260. Two rows take 2 * 360 + 20 = 740 of its height.
    grid.SetCellSize({300.0f, 360.0f});
    grid.SetSpacing({20.0f, 20.0f});
    engine::GameObject& card =
        PanelRect(root, MarketplacePanelView::kItemTemplate, {0.0f, 0.0f}, {300.0f, 360.0f});
    BuildMarketplaceCard(card);
    card.SetActive(false);

    MarketLabel(root, MarketplacePanelView::kTimerCountText, {-200.0f, -620.0f});
    engine::GameObject& skip = PanelButton(root, "SkipButton", {200.0f, -620.0f}, {220.0f, 80.0f});
    PanelRect(skip, "Icon", {-60.0f, 0.0f}, {40.0f, 40.0f});
    MarketLabel(skip, "Cost", {30.0f, 0.0f});
}

// The bubble: no graphic of its own takes touches; its content and the three layouts, for one, two
// and three icons.
void BuildMarketplaceBubble(engine::GameObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    // It opens beside whatever is shown (the loading screen at the end of the start).
    root.AddComponent<MarketPlaceBubbleView>().SetOpenMode(PanelOpenMode::Simple);
    engine::GameObject& items =
        PanelRect(root, MarketPlaceBubbleView::kItems, {0.0f, 0.0f}, {160.0f, 160.0f});
    items.AddComponent<ui::Image>().SetRaycastTarget(false);
    engine::GameObject& collections = PanelRect(items, "Collections", {0.0f, 0.0f}, {160.0f, 160.0f});
    const std::string_view names[] = {"One", "Two", "Three"};
    for (std::size_t count = 1; count <= 3; ++count) {
        engine::GameObject& layout = PanelRect(collections, names[count - 1], {0.0f, 0.0f}, {160.0f, 160.0f});
        for (std::size_t slot = 0; slot < count; ++slot) {
            // Centres the slots of a layout around zero, 50 apart: one slot stands at 0, two at
            // -25 and 25, three at -50, 0 and 50. At 48 wide they leave a gap of 2.
            const float x = (static_cast<float>(slot) - static_cast<float>(count - 1) / 2.0f) * 50.0f;
            PanelRect(layout, "Slot" + std::to_string(slot), {x, 0.0f}, {48.0f, 48.0f});
        }
        layout.SetActive(false);
    }
    items.SetActive(false);
}

}  // namespace

void RegisterMarketplacePanels(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    const std::string panel = ioc::ShortTypeName(typeid(IMarketplacePanelView));
    // A template registered earlier under the same name wins, so another look can be put in place
    // before this call. The mediators below are bound in either case.
    if (!registry.Has(panel)) {
        registry.Register(panel, &BuildMarketplacePanel);
    }
    const std::string bubble = ioc::ShortTypeName(typeid(IMarketPlaceBubbleView));
    if (!registry.Has(bubble)) {
        registry.Register(bubble, &BuildMarketplaceBubble);
    }
    mediationBinder.Bind<UIMediatorContainer>().To<MarketplacePanelMediator>();
    mediationBinder.Bind<UIMediatorContainer>().To<MarketPlaceBubbleMediator>();
}

void MarketplaceUIBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetCommandBinder().BindSignal<SignalChangeMarketplaceCategory>();
    // The filter and the registry are optional in a context. Without the registry neither the
    // panel templates nor their mediators are set up, while the HUD view's mediator is bound
    // regardless.
    if (binder.HasBinding<UIFilter>()) {
        binder.GetInstance<UIFilter>()->DefaultOnlyVisible.insert(typeid(IMarketPlaceBubbleView));
    }
    context.GetMediationBinder()
        .Bind<MarketplaceOffersTimerGlobalView>()
        .To<MarketplaceOffersTimerGlobalMediator>();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterMarketplacePanels(*binder.GetInstance<assets::TemplateRegistry>(),
                                  context.GetMediationBinder());
    }
}

}  // namespace fd

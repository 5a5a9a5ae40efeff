/*
 * Builds the souk panel's object tree in code and registers it as a template, together with the
 * panel's mediator. SoukUIBinds takes the template registry from the context and passes it to
 * RegisterSoukPanel, which stores BuildSoukPanel as the builder; that function lays out the panel
 * and calls the row and chest builders once per slot. The views look their parts up by path, so
 * names and nesting here must match the constants in SoukPanelView.h. The row, chest and panel
 * builders also decide which parts start hidden.
 */
#include "ui/panels/souk/SoukUIBindings.h"

#include <string>
#include <string_view>
#include <typeinfo>

#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/panels/ISoukPanelView.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "trade/TradeItemViews.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/tooltips/TooltipView.h"
#include "ui/panels/souk/SoukPanelMediator.h"
#include "ui/panels/souk/SoukPanelView.h"

namespace fd {
namespace {

// The offsets in the loops below are worked out for these counts. A fourth top row, for example,
// would get x = 680 while the first stays at -340, so the line would no longer be symmetric about
// 0.
constexpr int kTopRows = 3;
constexpr int kBottomRows = 3;
constexpr int kChests = 2;
constexpr int kBottomProductItems = 3;

// Touches pass through the text. Price labels overlap their buttons, so a label that took touches
// would swallow presses meant for the button.
engine::GameObject& SoukTemplateLabel(engine::GameObject& parent, std::string_view name,
                                      engine::Vector2 position) {
    engine::GameObject& child = PanelRect(parent, name, position, {200.0f, 40.0f});
    child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return child;
}

// Lets touches through like the labels, since the currency icons also lie over the purchase
// buttons.
engine::GameObject& SoukTemplateImage(engine::GameObject& parent, std::string_view name,
                                      engine::Vector2 position) {
    engine::GameObject& child = PanelRect(parent, name, position, {60.0f, 60.0f});
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kToggle);
    image.SetRaycastTarget(false);
    return child;
}

// Both states can own a child called "Price" because the view looks parts up by path from the row:
// "Default/Price" and "NewLot/Price". The row starts as offered, with the locked part hidden.
void BuildTopRow(engine::GameObject& row) {
    row.AddComponent<SoukTopTradeItemView>();
    engine::GameObject& offered = PanelRect(row, "Default", {0.0f, 0.0f}, {300.0f, 250.0f});
    engine::GameObject& product = PanelRect(offered, "TradeProduct", {0.0f, 40.0f}, {200.0f, 120.0f});
    product.AddComponent<TradeProductView>();
    // These names come from TradeProductView's own constants and follow a change there; the names
    // written out as text in this builder have to be changed by hand along with the view's paths.
    SoukTemplateImage(product, TradeProductView::kItemIcon, {0.0f, 20.0f});
    SoukTemplateLabel(product, TradeProductView::kItemCount, {0.0f, -30.0f});
    SoukTemplateLabel(product, TradeProductView::kItemText, {0.0f, -55.0f});
    PanelButton(offered, "PurchaseButton", {0.0f, -80.0f}, {200.0f, 60.0f});
    SoukTemplateImage(offered, "CurrencyIcon", {-60.0f, -80.0f});
    SoukTemplateLabel(offered, "Price", {20.0f, -80.0f});
    // Shares the height of the price and the button because it takes their place once the slot is
    // bought.
    SoukTemplateLabel(offered, "Bought", {0.0f, -80.0f}).SetActive(false);
    engine::GameObject& locked = PanelRect(row, "NewLot", {0.0f, 0.0f}, {300.0f, 250.0f});
    PanelButton(locked, "UnlockButton", {0.0f, -80.0f}, {200.0f, 60.0f});
    SoukTemplateLabel(locked, "Price", {20.0f, -80.0f});
    locked.SetActive(false);
}

// The three states are siblings under the row, and the template starts in "Unlocked" with the
// other two hidden.
void BuildBottomRow(engine::GameObject& row) {
    row.AddComponent<SoukBottomTradeItemView>();
    engine::GameObject& locked = PanelRect(row, "Locked", {0.0f, 0.0f}, {300.0f, 250.0f});
    PanelButton(locked, "UnlockButton", {0.0f, -80.0f}, {200.0f, 60.0f});
    SoukTemplateLabel(locked, "UnlockPrice", {20.0f, -80.0f});
    locked.SetActive(false);
    engine::GameObject& offered = PanelRect(row, "Unlocked", {0.0f, 0.0f}, {300.0f, 250.0f});
    PanelButton(offered, "BuyButton", {0.0f, -80.0f}, {200.0f, 60.0f});
    SoukTemplateImage(offered, "CurrencyIcon", {-60.0f, -80.0f});
    SoukTemplateLabel(offered, "Price", {20.0f, -80.0f});
    // "Single" and "Multi" share one position because they are alternatives for the same offer.
    // The template picks neither: both are left active here.
    engine::GameObject& single = PanelRect(offered, "Single", {0.0f, 40.0f}, {200.0f, 120.0f});
    SoukTemplateImage(single, "Icon", {0.0f, 20.0f});
    SoukTemplateLabel(single, "Count", {0.0f, -30.0f});
    engine::GameObject& multi = PanelRect(offered, "Multi", {0.0f, 40.0f}, {280.0f, 120.0f});
    // The items get x = -90, 0 and 90. At 80 wide that leaves 10 between neighbours, and the three
    // span 260 of the 280 available.
    for (int item = 0; item < kBottomProductItems; ++item) {
        engine::GameObject& entry =
            PanelRect(multi, "Item" + std::to_string(item), {-90.0f + 90.0f * static_cast<float>(item), 0.0f},
                      {80.0f, 120.0f});
        SoukTemplateImage(entry, "Image", {0.0f, 20.0f});
        SoukTemplateLabel(entry, "Count", {0.0f, -30.0f});
    }
    // A child of the row and not of "Unlocked", so it can show while both other states are hidden.
    SoukTemplateLabel(row, "SoldOut", {0.0f, 0.0f}).SetActive(false);
}

void BuildChest(engine::GameObject& chest) {
    chest.AddComponent<BazaarChestView>();
    SoukTemplateImage(chest, "RewardBox", {0.0f, 40.0f});
    SoukTemplateLabel(chest, "Coins", {0.0f, -10.0f});
    PanelButton(chest, "PurchaseButton", {0.0f, -80.0f}, {200.0f, 60.0f});
    SoukTemplateLabel(chest, "Price", {20.0f, -80.0f});
    PanelButton(chest, "InfoButton", {110.0f, 90.0f}, {50.0f, 50.0f});
    engine::GameObject& tooltip = PanelRect(chest, "Tooltip", {0.0f, 220.0f}, {260.0f, 200.0f});
    auto& tooltipImage = tooltip.AddComponent<ui::Image>();
    tooltipImage.SetColor(ui_colors::kPanel);
    tooltipImage.SetRaycastTarget(false);
    tooltip.AddComponent<BazaarTooltipView>();
    // The five labels run from y = 80 down to -80. The step of 40 equals the label height, so they
    // fill the tooltip's 200 units without overlapping; a sixth line would need a taller tooltip.
    float y = 80.0f;
    for (std::string_view name :
         {BazaarTooltipView::kCommonChance, BazaarTooltipView::kRareChance, BazaarTooltipView::kMoneyChance,
          BazaarTooltipView::kCoins, BazaarTooltipView::kId}) {
        SoukTemplateLabel(tooltip, name, {0.0f, y});
        y -= 40.0f;
    }
    tooltip.SetActive(false);
}

void BuildSoukPanel(engine::GameObject& root) {
    auto& panel = root.AddComponent<ui::RectTransform>();
    // Anchors in opposite corners with a zero size delta make the panel fill its parent at
    // whatever size that has.
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<SoukPanelView>();
    PanelButton(root, SoukPanelView::kCloseButton, {440.0f, 800.0f}, {100.0f, 100.0f});
    engine::GameObject& top =
        PanelRect(root, SoukPanelView::kTopTradeItems, {0.0f, 550.0f}, {1000.0f, 260.0f});
    // Rows land at x = -340, 0 and 340, which leaves 40 between them at a width of 300. The index
    // also ends the name, giving "Top0" to "Top2".
    for (int row = 0; row < kTopRows; ++row) {
        BuildTopRow(PanelRect(top, "Top" + std::to_string(row),
                              {-340.0f + 340.0f * static_cast<float>(row), 0.0f}, {300.0f, 250.0f}));
    }
    engine::GameObject& bottom =
        PanelRect(root, SoukPanelView::kBottomTradeItems, {0.0f, 200.0f}, {1000.0f, 260.0f});
    for (int row = 0; row < kBottomRows; ++row) {
        BuildBottomRow(PanelRect(bottom, "Bottom" + std::to_string(row),
                                 {-340.0f + 340.0f * static_cast<float>(row), 0.0f}, {300.0f, 250.0f}));
    }
    engine::GameObject& chests =
        PanelRect(root, SoukPanelView::kChestViews, {0.0f, -250.0f}, {1000.0f, 260.0f});
    for (int chest = 0; chest < kChests; ++chest) {
        BuildChest(PanelRect(chests, "Chest" + std::to_string(chest),
                             {-200.0f + 400.0f * static_cast<float>(chest), 0.0f}, {300.0f, 250.0f}));
    }
    SoukTemplateLabel(root, SoukPanelView::kTimerText, {-200.0f, -600.0f});
    engine::GameObject& shuffle =
        PanelButton(root, SoukPanelView::kShuffleButton, {200.0f, -600.0f}, {220.0f, 80.0f});
    // Placed under the button so that its path is "ShuffleButton/Price" and it moves and hides
    // with the button.
    SoukTemplateLabel(shuffle, "Price", {30.0f, 0.0f});
    engine::GameObject& tooltip =
        PanelRect(root, SoukPanelView::kPanelTooltip, {0.0f, 0.0f}, {300.0f, 80.0f});
    SoukTemplateLabel(tooltip, SimpleTooltip::kText, {0.0f, 0.0f});
    tooltip.AddComponent<SimpleTooltip>();
    tooltip.SetActive(false);
    BuildBalancePanelView(root.CreateChild(std::string(SoukPanelView::kBalancePanel)));
    // Last, so that it lies over everything it blocks.
    engine::GameObject& overlay = PanelRect(root, SoukPanelView::kLoadingOverlay, {0.0f, 0.0f}, {0.0f, 0.0f});
    // With these anchors the 0 by 0 size passed above means no margin, so the overlay covers the
    // whole panel.
    overlay.GetComponent<ui::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    overlay.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
    overlay.SetActive(false);
}

}  // namespace

// The key is the short name of the same interface that SoukPanelView returns as its PanelKey. A
// template already registered under it is kept, while the mediator binding is made on each call.
void RegisterSoukPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    const std::string panel = ioc::ShortTypeName(typeid(ISoukPanelView));
    if (!registry.Has(panel)) {
        registry.Register(panel, &BuildSoukPanel);
    }
    mediationBinder.Bind<UIMediatorContainer>().To<SoukPanelMediator>();
}

void SoukUIBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Without a bound template registry nothing is registered, the mediator included.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterSoukPanel(*binder.GetInstance<assets::TemplateRegistry>(), context.GetMediationBinder());
    }
}

}  // namespace fd

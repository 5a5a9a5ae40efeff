/*
 * Builds the three shared tooltips in code and routes show and hide requests to them. Inject
 * connects the request signals, but the tooltips are created when the game resources have loaded,
 * and until then a request finds no view and is dropped. OnShowTooltip picks a view by the
 * request's type and, for products, by whether the product service can go to the source.
 * OnHideTooltip closes what is visible, and the lock both closes tooltips and refuses new ones.
 */
#include "ui/hud/tooltips/TooltipsManager.h"

#include <string>

#include "city/mapobjects/Product.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/hud/tooltips/SpecialItemsTooltip.h"
#include "ui/hud/tooltips/TooltipView.h"

namespace fd {
namespace {

void AddText(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
             engine::Vector2 size) {
    // The text takes no raycasts, so a label lying on a button does not catch the press meant for
    // that button.
    PanelRect(parent, name, position, size).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
}

// The tooltip's own rectangle and background, active while its component is added (so that it
// registers with the context at once), hidden after.
engine::GameObject& TooltipBody(engine::GameObject& root, engine::Vector2 size) {
    // An existing rectangle or image on the root is reused; the size is overwritten either way,
    // while an existing image keeps its colour.
    auto& rect = root.GetComponent<ui::RectTransform>() != nullptr ? *root.GetComponent<ui::RectTransform>()
                                                                   : root.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    if (root.GetComponent<ui::Image>() == nullptr) {
        root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    }
    return root;
}

}  // namespace

SimpleTooltip& BuildSimpleTooltip(engine::GameObject& root) {
    TooltipBody(root, {300.0f, 80.0f});
    AddText(root, SimpleTooltip::kText, {0.0f, 0.0f}, {280.0f, 60.0f});
    auto& tooltip = root.AddComponent<SimpleTooltip>();
    root.SetActive(false);
    return tooltip;
}

SimpleTooltipWithDescription& BuildSimpleTooltipWithDescription(engine::GameObject& root) {
    TooltipBody(root, {400.0f, 160.0f});
    AddText(root, SimpleTooltip::kText, {0.0f, 40.0f}, {380.0f, 50.0f});
    AddText(root, SimpleTooltipWithDescription::kDescription, {0.0f, -30.0f}, {380.0f, 80.0f});
    auto& tooltip = root.AddComponent<SimpleTooltipWithDescription>();
    root.SetActive(false);
    return tooltip;
}

SpecialItemsTooltip& BuildSpecialItemsTooltip(engine::GameObject& root) {
    using T = SpecialItemsTooltip;
    TooltipBody(root, {460.0f, 300.0f});
    // First, so that it lies behind the tooltip's own parts: a press beside the tooltip hides it.
    engine::GameObject& overlay = PanelButton(root, T::kOverlay, {0.0f, 0.0f}, {4000.0f, 4000.0f});
    // Fully transparent, so the overlay does not cover the game or the panels behind the tooltip.
    overlay.GetComponent<ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    AddText(root, T::kTitle, {0.0f, 110.0f}, {420.0f, 50.0f});
    AddText(root, T::kDescription, {0.0f, 50.0f}, {420.0f, 60.0f});
    engine::GameObject& buy = PanelButton(root, T::kBuyButton, {-110.0f, -60.0f}, {180.0f, 70.0f});
    // The child's name must match the last part of the tooltip's path: "HardCost" under
    // "BuyButton" is what kHardCost, "BuyButton/HardCost", finds. The same holds for the labels of
    // the other three buttons.
    AddText(buy, "HardCost", {0.0f, 0.0f}, {160.0f, 60.0f});
    engine::GameObject& goTo = PanelButton(root, T::kGoToButton, {110.0f, -60.0f}, {180.0f, 70.0f});
    AddText(goTo, "Title", {0.0f, 0.0f}, {160.0f, 60.0f});
    engine::GameObject& lanterns =
        PanelButton(root, T::kBuyForLanternsButton, {-110.0f, -130.0f}, {180.0f, 60.0f});
    AddText(lanterns, "LanternCost", {0.0f, 0.0f}, {160.0f, 50.0f});
    engine::GameObject& drop = PanelButton(root, T::kDropItemButton, {110.0f, -130.0f}, {180.0f, 60.0f});
    AddText(drop, "DropCost", {0.0f, 0.0f}, {160.0f, 50.0f});
    AddText(root, T::kNoSpaceText, {0.0f, -180.0f}, {420.0f, 40.0f});
    PanelImage(root, T::kLeftCorner, {-240.0f, 0.0f}, {30.0f, 40.0f});
    PanelImage(root, T::kRightCorner, {240.0f, 0.0f}, {30.0f, 40.0f});
    // Added after the parts, so the names it looks up exist by the time it is registered.
    auto& tooltip = root.AddComponent<SpecialItemsTooltip>();
    root.SetActive(false);
    return tooltip;
}

// Text for the error log; a request without a product is written as product 0.
std::string TooltipDataText(const TooltipData& data) {
    return "Type: " + std::to_string(static_cast<int>(data.Type)) +
           ", Product: " + std::to_string(data.Product != nullptr ? data.Product->ProductTypeID.Value() : 0) +
           ", Amount: " + std::to_string(data.Amount) + ", Message: " + data.Message;
}

TooltipsManager::TooltipsManager() = default;
TooltipsManager::TooltipsManager(const TooltipsManager& other) : CloneableComponent(other) {}
TooltipsManager::~TooltipsManager() = default;

void TooltipsManager::Inject(ioc::Injector& in) {
    in(jSignalOnNeedToShowTooltip)(jSignalOnNeedToHideTooltip)(jSignalOnNeedToDisableTooltip)(jGameResourcesLoadedSignal)(jProductService);
    // Optional: when no hard tutorial is bound the pointer stays null, and OnShowTooltip treats
    // the tutorial as completed.
    in.IfBound(jHardTutorial);
    // Drops earlier connections first, so that injecting again does not make one request run its
    // listener twice.
    m_listeners.DisconnectAll();
    m_listeners +=
        jSignalOnNeedToShowTooltip->AddListener([this](const TooltipData& data) { OnShowTooltip(data); });
    m_listeners += jSignalOnNeedToHideTooltip->AddListener([this] { OnHideTooltip(); });
    m_listeners +=
        jSignalOnNeedToDisableTooltip->AddListener([this](bool locked) { ChangeShowEnable(locked); });
    m_resourcesLoaded = jGameResourcesLoadedSignal->AddOnce([this] { LoadTooltips(); });
}

void TooltipsManager::OnDestroy() {
    View::OnDestroy();
    // The listeners capture this object, so they must not outlive it.
    m_listeners.DisconnectAll();
    m_resourcesLoaded.Disconnect();
}

void TooltipsManager::LoadTooltips() {
    m_resourcesLoaded.Disconnect();
    // Keeps a repeated call from building a second set of children; m_simple stands for all three,
    // as they are built together.
    if (m_simple.Get() != nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    m_simple = &BuildSimpleTooltip(root.CreateChild("SimpleTooltip"));
    m_special = &BuildSpecialItemsTooltip(root.CreateChild("SpecialItemsTooltip"));
    m_withDescription = &BuildSimpleTooltipWithDescription(root.CreateChild("SimpleTooltipWithDescription"));
}

void TooltipsManager::OnShowTooltip(const TooltipData& data) {
    const bool tutorialCompleted = jHardTutorial == nullptr || jHardTutorial->IsTutorialCompleted();
    if (!tutorialCompleted || _lockTooltipShow) {
        // A refused request still gets its hide action at once, so a requester waiting for the end
        // of its tooltip is not left waiting. Its show action does not run.
        if (data.OnHideAction) {
            data.OnHideAction();
        }
        return;
    }
    TooltipView* view = nullptr;
    switch (data.Type) {
        case TooltipType::Simple: view = m_simple.Get(); break;
        case TooltipType::ProductItems: {
            // Decided before the product service is asked: such a request gets the version without
            // buttons even when the source can be reached.
            if (data.ShowOnlySimpleTool) {
                view = m_withDescription.Get();
                break;
            }
            const Id<Product> id(data.Product != nullptr ? data.Product->ProductTypeID.Value() : 0);
            // Only CanNot leads to the plain description; any other answer opens the tooltip with
            // buttons. The casts give both branches the common base type that the conditional
            // needs.
            view = jProductService->CanGoToBuildingByProduct(id) == CanGoTo::CanNot
                       ? static_cast<TooltipView*>(m_withDescription.Get())
                       : static_cast<TooltipView*>(m_special.Get());
            break;
        }
        default:
            engine::Log::Error(std::string(kCannotShow) + TooltipDataText(data), &GetGameObject());
            return;
    }
    // Reached when the tooltips are not built yet; neither of the request's actions runs.
    if (view == nullptr) {
        return;
    }
    // Showing one kind does not hide another that is still visible. The signal follows the
    // request's show action, so its listeners receive a view that is already filled and active.
    view->Show(data);
    ShowTooltip.Dispatch(view);
}

void TooltipsManager::OnHideTooltip() {
    // More than one kind can be visible at once, so all three are checked. Testing IsVisible first
    // also avoids the warning that Hide logs for a hidden tooltip.
    TooltipView* views[] = {m_simple.Get(), m_withDescription.Get(), m_special.Get()};
    for (TooltipView* view : views) {
        if (view != nullptr && view->IsVisible()) {
            view->Hide();
            // By now the hide action has run and the view has given up its request, so listeners
            // cannot read from Data() what was shown.
            HideTooltip.Dispatch(view);
        }
    }
}

void TooltipsManager::ChangeShowEnable(bool locked) {
    // True forbids showing. The flag is set before hiding, so a show request raised by a hide
    // action is already refused when locking. Visible tooltips are closed on unlocking as well.
    _lockTooltipShow = locked;
    OnHideTooltip();
}

}  // namespace fd

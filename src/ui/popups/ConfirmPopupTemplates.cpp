/*
 * Registers a builder for each popup of the group under the popup's name; a builder receives an
 * empty root object, puts the view component on it and adds the labels, buttons, groups and lists
 * as children. A name already in the registry keeps its present template, so a template registered
 * earlier wins and a repeated call adds nothing. Children are named by the view classes'
 * constants, apart from the literal "Inner" and "Counter" inside a price item. The split and
 * unlock-area popups share the price list and price item helpers, which keeps their items alike.
 */
#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "core/input/LongPressTriggerBase.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/ItemContainer.h"
#include "ui/popups/ConfirmPopupView.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "ui/popups/SplitConfirmPopupView.h"
#include "ui/popups/UnlockAreaPanelItem.h"
#include "ui/popups/UnlockAreaPopupView.h"
#include "ui/popups/WarehousePopUpView.h"

namespace fd {

using namespace popup_templates;

namespace {

// Sets the price item's root and background, the width of its counter strip and the height of the
// list rows, so a change here moves them together. The offsets inside the item are plain numbers
// and have to be adjusted by hand.
constexpr engine::Vector2 kItemSize{200.0f, 240.0f};

// Returns the new child so that the caller can hang further parts under it or switch it off.
engine::GameObject& AddImage(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                             engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(std::string(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kToggle);
    // Decoration must not catch the pointer: the press has to reach the item's own image, which
    // sits on the same object as the press trigger.
    image.SetRaycastTarget(false);
    return child;
}

// A price item: its backgrounds, the icon's place, the counter and the check mark; the whole item
// takes the presses. Kept switched off: the list's items are its copies.
void AddPriceItemTemplate(engine::GameObject& parent, std::string_view name) {
    engine::GameObject& item = parent.CreateChild(std::string(name));
    auto& rect = item.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(kItemSize);
    item.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);  // takes the pointer rays of the whole item
    item.AddComponent<LongPressEventTrigger>();
    item.AddComponent<UnlockAreaPanelItem>();
    engine::GameObject& background =
        AddImage(item, UnlockAreaPanelItem::kBackground, {0.0f, 0.0f}, kItemSize);
    // Derived from the item size: 200 - 20 by 240 - 40 gives 180 by 200, shifted by 10 along y, so
    // the background shows as a rim that is wider on one side.
    AddImage(background, "Inner", {0.0f, 10.0f}, {kItemSize.x - 20.0f, kItemSize.y - 40.0f});
    AddGroup(item, std::string(UnlockAreaPanelItem::kProductRoot), {0.0f, 20.0f}, {120.0f, 120.0f});
    engine::GameObject& counterBack =
        AddImage(item, UnlockAreaPanelItem::kCounterBack, {0.0f, -90.0f}, {kItemSize.x, 50.0f});
    // A child of the strip rather than of the item, so the number moves and hides together with
    // its backing.
    engine::GameObject& counter = counterBack.CreateChild("Counter");
    Stretch(counter);
    counter.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
    // Has its own switch besides the item's: a copy that is switched on still shows no check mark
    // until this child is switched on too.
    AddImage(item, UnlockAreaPanelItem::kReadyItemCheckmark, {70.0f, 90.0f}, {50.0f, 50.0f}).SetActive(false);
    item.SetActive(false);
}

// A row of price items laid out from the left, under `name`.
void AddPriceList(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    // 900 wide holds four items of 200 (800) with 100 left for gaps; a fifth would need 1000.
    engine::GameObject& list = AddGroup(parent, std::string(name), position, {900.0f, kItemSize.y});
    list.AddComponent<ui::HorizontalLayoutGroup>();
    list.AddComponent<ItemContainer>();
}

}  // namespace

// The templates of the confirmation popups, the popups kept for their records, and the unlock-area
// panel (a panel of its own, built from the same pieces).
void RegisterConfirmPopupTemplates(assets::TemplateRegistry& registry) {
    // The same name has to be given to the check and to the registration. It also equals
    // ConfirmPopupSettings::kPopupKind but is written out here, so keep the two alike.
    if (!registry.Has("ConfirmPopupView")) {
        registry.Register("ConfirmPopupView", [](engine::GameObject& root) {
            PopupRoot<ConfirmPopupView>(root);
            AddLabel(root, std::string(ConfirmPopupView::kTitle), {0.0f, 300.0f});
            AddLabel(root, std::string(ConfirmPopupView::kMessage), {0.0f, 100.0f});
            // Popups with two answers use positions 0 and 2 and leave 1 free; those with a single
            // main button use 1.
            AddButton(root, std::string(ConfirmPopupView::kConfirmButton), 0);
            AddButton(root, std::string(ConfirmPopupView::kCancelButton), 2);
        });
    }
    if (!registry.Has(std::string(WarehousePopUpView::kPopupKind))) {
        registry.Register(std::string(WarehousePopUpView::kPopupKind), [](engine::GameObject& root) {
            PopupRoot<WarehousePopUpView>(root);
            AddLabel(root, std::string(WarehousePopUpView::kTitle), {0.0f, 300.0f});
            AddLabel(root, std::string(WarehousePopUpView::kMessage), {0.0f, 100.0f});
            AddButton(root, std::string(WarehousePopUpView::kConfirmButton), 0);
            AddButton(root, std::string(WarehousePopUpView::kCancelButton), 2);
        });
    }
    if (!registry.Has("ConfirmMergePopupView")) {
        registry.Register("ConfirmMergePopupView", [](engine::GameObject& root) {
            PopupRoot<ConfirmMergePopupView>(root);
            AddLabel(root, std::string(ConfirmMergePopupView::kTitle), {0.0f, 300.0f});
            AddLabel(root, std::string(ConfirmMergePopupView::kMessage), {0.0f, 100.0f});
            AddButton(root, std::string(ConfirmMergePopupView::kBuyButton), 0);
            AddButton(root, std::string(ConfirmMergePopupView::kCancelButton), 2);
        });
    }
    if (!registry.Has("SplitConfirmPopupView")) {
        registry.Register("SplitConfirmPopupView", [](engine::GameObject& root) {
            PopupRoot<SplitConfirmPopupView>(root);
            AddPriceList(root, SplitConfirmPopupView::kContainer, {0.0f, 100.0f});
            // Added beside the list and not in it, so the row starts without children and the
            // pattern item takes no place in its layout.
            AddPriceItemTemplate(root, SplitConfirmPopupView::kItemTemplate);
            AddButton(root, std::string(SplitConfirmPopupView::kBuyButton), 1);
            // The button height serves as both sides, which makes the close button square.
            AddButtonAt(root, std::string(SplitConfirmPopupView::kCloseButton), {400.0f, 500.0f},
                        {kButtonHeight, kButtonHeight});
        });
    }
    if (!registry.Has("GameExitPopupView")) {
        registry.Register("GameExitPopupView", [](engine::GameObject& root) {
            PopupRoot<GameExitPopupView>(root);
            // The part names come from PopupView here, not from GameExitPopupView as in the
            // neighbouring templates.
            AddLabel(root, std::string(PopupView::kHeader), {0.0f, 300.0f});
            AddLabel(root, std::string(PopupView::kMessage), {0.0f, 100.0f});
            AddButton(root, std::string(PopupView::kOkButton), 0);
            AddButton(root, std::string(PopupView::kCancelButton), 2);
        });
    }
    // Separate from the template for FinishProductionPopupSettings, whose kind is
    // "PurchaseByPremiumPopupView"; this one has only a count label.
    if (!registry.Has("FinishProductionPopup")) {
        registry.Register("FinishProductionPopup", [](engine::GameObject& root) {
            PopupRoot<FinishProductionPopup>(root);
            AddLabel(root, std::string(FinishProductionPopup::kCount), {0.0f, 100.0f});
        });
    }
    if (!registry.Has("PurchaseByPremiumPopupView")) {
        registry.Register("PurchaseByPremiumPopupView", [](engine::GameObject& root) {
            PopupRoot<PurchaseByPremiumPopupView>(root);
            // Added before the other parts, so the yes and close buttons come after this large
            // button among the root's children; keep it first.
            AddButtonAt(root, std::string(PurchaseByPremiumPopupView::kCloseBGButton), {0.0f, 0.0f},
                        {1080.0f, 1920.0f});
            AddLabel(root, std::string(PurchaseByPremiumPopupView::kCountText), {0.0f, 100.0f});
            // Left empty by the template, with the same 120 by 120 size as the product place of a
            // price item.
            AddGroup(root, std::string(PurchaseByPremiumPopupView::kProductRoot), {0.0f, 250.0f},
                     {120.0f, 120.0f});
            AddButton(root, std::string(PurchaseByPremiumPopupView::kYesButton), 1);
            AddButtonAt(root, std::string(PurchaseByPremiumPopupView::kCloseButton), {400.0f, 500.0f},
                        {kButtonHeight, kButtonHeight});
        });
    }
    if (!registry.Has("LicensePopupView")) {
        registry.Register("LicensePopupView", [](engine::GameObject& root) {
            PopupRoot<LicensePopupView>(root);
            AddLabel(root, std::string(LicensePopupView::kLicense), {0.0f, 0.0f});
        });
    }
    if (!registry.Has("AskForHelpFailView")) {
        // Adds no parts of its own beyond what PopupRoot sets up.
        registry.Register("AskForHelpFailView",
                          [](engine::GameObject& root) { PopupRoot<AskForHelpFailView>(root); });
    }
    if (!registry.Has("UnlockAreaPopupView")) {
        registry.Register("UnlockAreaPopupView", [](engine::GameObject& root) {
            // The one root here that is put together by hand instead of through PopupRoot, so a
            // change to PopupRoot does not reach it.
            Stretch(root);
            root.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
            root.AddComponent<ui::CanvasGroup>();
            root.AddComponent<UnlockAreaPopupView>();
            AddLabel(root, std::string(UnlockAreaPopupView::kCostText), {0.0f, 300.0f});
            AddPriceList(root, UnlockAreaPopupView::kContainer, {0.0f, 50.0f});
            AddPriceItemTemplate(root, UnlockAreaPopupView::kItemTemplate);
            AddButton(root, std::string(UnlockAreaPopupView::kBuyButton), 1);
        });
    }
}

}  // namespace fd

/*
 * Builds the template that both shops share and drives its single offer card. The build functions
 * lay out the close button and a hidden card with labels and two buttons; the view's methods then
 * look these parts up by name or structure at each call instead of keeping pointers to them.
 * ShowOffer renames, activates and blanks the card, after which SetText and SetTimerState fill it,
 * and HideOffer takes it back to its unnamed, hidden state.
 */
#include "store/panels/ShopPanelViews.h"

#include "contracts/ui/framework/UiColors.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"

namespace fd {

namespace {

// Serves both the layout and ShowOffer's reset, so a label added here is created and also blanked
// for each new lot. The layout puts them at heights 0, -50 and -100.
constexpr std::string_view kShopLabels[] = {"Title", "Price", "Timer"};

engine::GameObject& ShopLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    engine::GameObject& child = PanelRect(parent, name, position, {360.0F, 40.0F});
    // The label takes no pointer hits, so a click on a button's caption reaches the button beneath
    // it.
    child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return child;
}

template <typename View>
void BuildShopPanel(engine::GameObject& root) {
    auto& panel = root.AddComponent<ui::RectTransform>();
    // Anchors from corner to corner with a zero size delta make the panel fill its parent at any
    // size.
    panel.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    panel.SetSizeDelta({0.0F, 0.0F});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<engine::Animator>();
    root.AddComponent<View>();
    PanelButton(root, ShopPanelView::kCloseButton, {340.0F, 500.0F}, {100.0F, 100.0F});
    engine::GameObject& offer = PanelRect(root, ShopPanelView::kOffer, {0.0F, 0.0F}, {420.0F, 520.0F});
    auto& background = offer.AddComponent<ui::Image>();
    background.SetColor(ui_colors::kToggle);
    background.SetRaycastTarget(false);
    PanelRect(offer, "Picture", {0.0F, 130.0F}, {200.0F, 200.0F})
        .AddComponent<ui::Image>()
        .SetRaycastTarget(false);
    float y = 0.0F;
    for (const std::string_view label : kShopLabels) {
        ShopLabel(offer, label, {0.0F, y});
        y -= 50.0F;
    }
    // Both buttons get the same place on the card, which works because SetTimerState activates one
    // and deactivates the other.
    for (const std::string_view button : {ShopPanelView::kBuyButton, ShopPanelView::kOkButton}) {
        engine::GameObject& made = PanelButton(offer, button, {0.0F, -200.0F}, {240.0F, 70.0F});
        ShopLabel(made, "Label", {0.0F, 0.0F});
    }
    offer.SetActive(false);
}

}  // namespace

void BuildWorkersShopPanel(engine::GameObject& root) {
    BuildShopPanel<WorkersShopPanelView>(root);
}

void BuildEnergyShopPanel(engine::GameObject& root) {
    BuildShopPanel<EnergyShopPanelView>(root);
}

void ShopPanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    HideOffer();
    // The old connection goes before the new lookup, so a view initialized again has one close
    // handler, or none when the button is missing.
    m_close = signals::ScopedConnection();
    if (ui::Button* close = Button(kCloseButton)) {
        m_close = close->OnClick().AddListener([this] { Hide(); });
    }
}

// The card's name changes with its lot, so it is recognized by structure: a direct child that has
// an image of its own and a "BuyButton" below it. Removing either from the template makes the card
// unfindable, and the methods that need it then do nothing or return null.
engine::GameObject* ShopPanelView::Offer() const {
    for (std::size_t index = 0; index < GetGameObject().ChildCount(); ++index) {
        engine::GameObject& child = GetGameObject().GetChild(index);
        if (child.GetComponent<ui::Image>() != nullptr && ui::FindDescendant(child, kBuyButton) != nullptr) {
            return &child;
        }
    }
    return nullptr;
}

engine::GameObject* ShopPanelView::ShowOffer(const std::string& name) const {
    engine::GameObject* offer = Offer();
    if (offer == nullptr) {
        return nullptr;
    }
    offer->SetName(name);
    offer->SetActive(true);
    for (const std::string_view label : kShopLabels) {
        SetText(label, {});
    }
    // Brings back the buy button in case the card was last shown with the extra worker's time.
    SetTimerState(false);
    return offer;
}

// Forgetting the lot makes GetOfferButton return null for every id until the next SetShownLot.
void ShopPanelView::HideOffer() {
    m_shownLot.reset();
    if (engine::GameObject* offer = Offer()) {
        offer->SetName(std::string(kOffer));
        offer->SetActive(false);
    }
}

void ShopPanelView::SetText(std::string_view child, std::string_view text) const {
    engine::GameObject* offer = Offer();
    engine::GameObject* label = offer != nullptr ? ui::FindDescendant(*offer, child) : nullptr;
    if (label == nullptr) {
        return;
    }
    if (auto* component = label->GetComponent<ui::TextLabel>()) {
        component->SetText(text);
    }
    // Visibility follows the text, so callers never switch a label on or off themselves: "4.99"
    // shows the price label and an empty text hides it.
    label->SetActive(!text.empty());
}

std::string ShopPanelView::Text(std::string_view child) const {
    engine::GameObject* offer = Offer();
    engine::GameObject* label = offer != nullptr ? ui::FindDescendant(*offer, child) : nullptr;
    auto* component = label != nullptr ? label->GetComponent<ui::TextLabel>() : nullptr;
    // A label that is switched off reads as empty, matching what SetText did to it.
    return component != nullptr && label->ActiveSelf() ? std::string(component->Text()) : std::string();
}

ui::Button* ShopPanelView::Button(std::string_view name) const {
    engine::GameObject* found = ui::FindDescendant(GetGameObject(), name);
    if (found == nullptr) {
        engine::GameObject* offer = Offer();
        found = offer != nullptr ? ui::FindDescendant(*offer, name) : nullptr;
    }
    return found != nullptr ? found->GetComponent<ui::Button>() : nullptr;
}

void ShopPanelView::SetTimerState(bool active) const {
    if (ui::Button* buy = Button(kBuyButton)) {
        buy->GetGameObject().SetActive(!active);
    }
    if (ui::Button* ok = Button(kOkButton)) {
        ok->GetGameObject().SetActive(active);
    }
    // Only the way back to buying clears the time; when the timer state starts, the text is left
    // for the caller to write.
    if (!active) {
        SetText("Timer", {});
    }
}

ui::Button* ShopPanelView::GetOfferButton(int id) const {
    // An empty m_shownLot equals no id. With lot 3 shown, id 3 gives the button and id 4 gives
    // null.
    return m_shownLot == id ? Button(kBuyButton) : nullptr;
}

}  // namespace fd

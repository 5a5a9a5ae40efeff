/*
 * Lets the player pick one warehouse product and passes its id to the callback in the settings.
 * Initialize keeps the settings, OnShowing builds one card per product, and a click on a card
 * moves the selection, which in turn enables or disables the confirm button. OnHiding removes the
 * cards along with the listeners and pointers that refer to them. The last part builds the popup's
 * template in code and registers it under the popup's kind.
 */
#include "ui/popups/WarehouseSelectionPopupView.h"

#include <set>
#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/WarehouseSelectionPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/ItemContainer.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/WarehouseSelectionProductView.h"

namespace fd {

void WarehouseSelectionPopupView::Inject(ioc::Injector& in) {
    QuestionPopupView::Inject(in);
    in.IfBound(jIconProvider);
}

void WarehouseSelectionPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    // Settings of another type give null here; the popup then opens without cards, and confirm
    // stays disabled.
    m_settings = std::dynamic_pointer_cast<WarehouseSelectionPopupSettings>(settings);
}

ItemContainer* WarehouseSelectionPopupView::Container() const {
    return popup_parts::PartAt<ItemContainer>(GetGameObject(), kProductsPanel);
}

void WarehouseSelectionPopupView::OnShowing() {
    OnPress(kCloseButton, [this]() {
        if (PlayClose()) {
            OnCancelButtonClick();
        }
    });
    OnPress(kConfirmButton, [this]() { OnConfirmClicked(); });
    UpdateView();
    // Nothing is selected yet, so confirm starts disabled until OnProductClicked enables it.
    SetConfirmInteractable(false);
}

void WarehouseSelectionPopupView::UpdateView() {
    ItemContainer* container = Container();
    if (container == nullptr || m_settings == nullptr) {
        return;
    }
    // Done at the first showing only; later showings reuse the container, whose items OnHiding has
    // cleared.
    if (!container->IsInstantiateed()) {
        auto* card = popup_parts::PartAt<WarehouseSelectionProductView>(GetGameObject(), kProductTemplate);
        if (card == nullptr) {
            return;
        }
        // The cards go under the container's own object (of this copy of the popup).
        container->SetContainer(&container->GetGameObject());
        container->InstaniteContainer(card, 0);
    }
    std::set<int> shown;
    for (const auto& [productId, amount] : m_settings->WarehouseProducts) {
        // The set insert fails for an id already seen. The list (4, 10), (6, 2), (4, 7) gives a
        // card for product 4 with 10 and one for product 6 with 2; the third entry is logged and
        // skipped.
        if (!shown.insert(productId).second) {
            FD_LOG_WARNING(LoggingChannel::Ui, "[WarehouseSelectionPopup] Product " +
                                                   std::to_string(productId) +
                                                   " is listed twice; its first amount is shown");
            continue;
        }
        auto* card = dynamic_cast<WarehouseSelectionProductView*>(container->AddItem());
        if (card == nullptr) {
            continue;
        }
        WarehouseSelectionProductModel& model = card->Model();
        model.ProductCount.SetValueAndForceNotify(amount);
        model.ProductTemplate.SetValueAndForceNotify(
            jIconProvider != nullptr ? jIconProvider->GetProductView(productId) : nullptr);
        model.ProductId.SetValueAndForceNotify(productId);
        // The listener holds a reference to the card's model, so it must be disconnected before
        // the card is cleared, as OnHiding does.
        m_cardClicks += model.Clicked.AddListener([this, &model]() { OnProductClicked(model); });
        m_visible.push_back(card);
    }
}

// At most one card is selected: the others are switched off first, then the clicked one is
// toggled. Clicking A and then B leaves B selected; clicking B again leaves nothing selected and
// disables confirm.
void WarehouseSelectionPopupView::OnProductClicked(WarehouseSelectionProductModel& model) {
    for (WarehouseSelectionProductView* card : m_visible) {
        if (&card->Model() != &model) {
            card->Model().Selected.SetValue(false);
        }
    }
    model.Selected.SetValue(!model.Selected.Value());
    // Points into a card's model and does not own it, so it is valid only as long as that card
    // exists.
    m_selected = model.Selected.Value() ? &model : nullptr;
    SetConfirmInteractable(m_selected != nullptr);
}

void WarehouseSelectionPopupView::OnConfirmClicked() {
    // Only a selection confirms (the button is not interactable without one).
    if (m_selected == nullptr || HasHidden()) {
        return;
    }
    PlayClose();
    CurrentPopupResult = PopupResult::Ok;
    // The id is copied out before the callback and Hide run, because hiding clears m_selected and
    // the cards.
    const int productId = m_selected->ProductId.Value();
    if (m_settings != nullptr && m_settings->ProductSelectedCallback) {
        // Calling a copy keeps the function alive for the whole call, even if the callback
        // replaces the one in the settings.
        const std::function<void(int)> callback = m_settings->ProductSelectedCallback;
        callback(productId);
    }
    Hide();
}

void WarehouseSelectionPopupView::OnHiding() {
    // Listeners go first, then the cards, then the pointers to them, so no click can reach a model
    // that has been cleared.
    m_cardClicks.DisconnectAll();
    if (ItemContainer* container = Container()) {
        container->ClearCurrentItems();
    }
    m_visible.clear();
    m_selected = nullptr;
    SetConfirmInteractable(false);
}

void WarehouseSelectionPopupView::SetConfirmInteractable(bool interactable) const {
    if (auto* button = popup_parts::PartAt<ui::Button>(GetGameObject(), kConfirmButton)) {
        button->SetInteractable(interactable);
    }
}

namespace {

using namespace popup_templates;

// Builds the card that UpdateView hands to the container as its template. Its child names come
// from the constants of the card's view class, so renaming one there changes both sides together.
void AddCardTemplate(engine::GameObject& root) {
    using Card = WarehouseSelectionProductView;
    engine::GameObject& card =
        AddGroup(root, std::string(WarehouseSelectionPopupView::kProductTemplate), {}, {200.0f, 240.0f});
    card.AddComponent<Card>();
    engine::GameObject& select = card.CreateChild(std::string(Card::kSelectButton));
    Stretch(select);
    select.AddComponent<ui::Image>().SetColor(ui_colors::kToggle);
    select.AddComponent<ui::Button>();
    engine::GameObject& selectedBackground =
        AddGroup(card, std::string(Card::kSelectedBackground), {}, {200.0f, 240.0f});
    auto& selectedImage = selectedBackground.AddComponent<ui::Image>();
    selectedImage.SetColor(ui_colors::kButton);
    // The background is added after the select button and would lie over it; with raycasts off,
    // clicks still reach the button. The mark below is set up the same way.
    selectedImage.SetRaycastTarget(false);
    selectedBackground.SetActive(false);
    AddGroup(card, std::string(Card::kProductRoot), {0.0f, 20.0f}, {120.0f, 120.0f});
    AddLabel(card, std::string(Card::kCount), {0.0f, -90.0f});
    engine::GameObject& mark =
        AddGroup(card, std::string(Card::kSelectedMark), {70.0f, 90.0f}, {50.0f, 50.0f});
    auto& markImage = mark.AddComponent<ui::Image>();
    markImage.SetColor(ui_colors::kCheckmark);
    markImage.SetRaycastTarget(false);
    mark.SetActive(false);
    // The template is switched off so that it does not appear in the popup as a card of its own.
    card.SetActive(false);
}

// The names come from the view's constants, by which the view later looks up its parts. The card
// template sits beside the product list under the root, not inside it, so it is not one of the
// list's children.
void BuildWarehouseSelectionPopup(engine::GameObject& root) {
    using View = WarehouseSelectionPopupView;
    PopupRoot<View>(root);
    engine::GameObject& list =
        AddGroup(root, std::string(View::kProductsPanel), {0.0f, 100.0f}, {900.0f, 240.0f});
    list.AddComponent<ui::HorizontalLayoutGroup>();
    list.AddComponent<ItemContainer>();
    AddCardTemplate(root);
    AddButton(root, std::string(View::kConfirmButton), 1);
    AddButtonAt(root, std::string(View::kCloseButton), {400.0f, 500.0f}, {kButtonHeight, kButtonHeight});
}

}  // namespace

// A kind that is already registered is left alone, so calling this again has no effect and an
// earlier template is kept.
void RegisterWarehouseSelectionPopupTemplate(assets::TemplateRegistry& registry) {
    const std::string kind(WarehouseSelectionPopupSettings::kPopupKind);
    if (!registry.Has(kind)) {
        registry.Register(kind, BuildWarehouseSelectionPopup);
    }
}

}  // namespace fd

/*
 * Runs a confirm bar with accept and cancel buttons and a cost tile showing an amount and a
 * product icon. Start subscribes the buttons to the model, enabling connects the clicks, and a
 * click is passed on as signals. SetTarget supplies the object that accompanies the tutorial
 * signal, while SetPrice rebuilds the tile's content independently of it. The views find their
 * parts by name, and the template function at the end builds an object tree with those same names,
 * so the two must change together.
 */
#include "ui/hud/buildconfirm/ConstractConfirmPanelView.h"

#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialConstructSignals.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/hud/buildconfirm/ConstructConfirmPanelModel.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

ConstractConfirmPanelView::~ConstractConfirmPanelView() = default;

void ConstractConfirmPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jSignalTutorialOnConfirmConstruct)(jSignalOnCancelConstractInView)(jSignalOnConfirmConstractInView)(Model);
    // Optional: without a provider, SetPrice can still take icons from m_rewardsContainer, or show
    // the amount with no icon.
    in.IfBound(jIconProvider);
}

// The lookup has to reach below direct children, because the template nests the amount, background
// and product root inside the cost tile. Callers must handle null for a part that is absent.
engine::GameObject* ConstractConfirmPanelView::FindPart(std::string_view name) const {
    return GetGameObject().FindInChildren(name);
}

ui::Button* ConstractConfirmPanelView::FindButton(std::string_view name) const {
    engine::GameObject* part = FindPart(name);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

ui::Button* ConstractConfirmPanelView::ConfirmButton() const {
    return FindButton(kAcceptButton);
}
ui::Button* ConstractConfirmPanelView::CancelButton() const {
    return FindButton(kCancelButton);
}
engine::GameObject* ConstractConfirmPanelView::CostTile() const {
    return FindPart(kCostTile);
}
engine::GameObject* ConstractConfirmPanelView::CostCurrencyBG() const {
    return FindPart(kCostCurrencyBG);
}
engine::GameObject* ConstractConfirmPanelView::CostCountText() const {
    return FindPart(kCostCountText);
}

// Without a model nothing is subscribed, and the buttons keep whatever interactable state they
// already have.
void ConstractConfirmPanelView::Start() {
    UIPanelView::Start();
    if (Model == nullptr) {
        return;
    }
    // Each reports its value at once, so the buttons start as the model stands.
    m_compositeDisposable +=
        Model->isAcceptButtonEnabled.AsObservable().Subscribe([this](const bool& enabled) {
            if (ui::Button* button = ConfirmButton()) {
                button->SetInteractable(enabled);
            }
        });
    m_compositeDisposable +=
        Model->isCancelButtonEnabled.AsObservable().Subscribe([this](const bool& enabled) {
            if (ui::Button* button = CancelButton()) {
                button->SetInteractable(enabled);
            }
        });
}

void ConstractConfirmPanelView::OnEnable() {
    UIPanelView::OnEnable();
    // Clears old connections first, so that each button has one listener however often the view is
    // enabled.
    m_clicks.DisconnectAll();
    if (ui::Button* accept = ConfirmButton()) {
        m_clicks += accept->OnClick().AddListener([this] { OnAcceptClicked(); });
    }
    if (ui::Button* cancel = CancelButton()) {
        m_clicks += cancel->OnClick().AddListener([this] { OnCancelClicked(); });
    }
}

void ConstractConfirmPanelView::OnDisable() {
    m_clicks.DisconnectAll();
    UIPanelView::OnDisable();
}

void ConstractConfirmPanelView::OnDestroy() {
    // The subscriptions capture this and last through disabling, unlike the clicks, so they have
    // to be released here before the view goes away.
    m_compositeDisposable.Dispose();
    m_clicks.DisconnectAll();
    UIPanelView::OnDestroy();
}

void ConstractConfirmPanelView::SetTarget(MapObjectView* view) {
    m_constructedObjectView = engine::ObjectRef<MapObjectView>(view);
}

// Replaces the whole price display. An empty price clears the text and removes the old icon
// without making a new one; a price with no matching icon still shows its amount.
void ConstractConfirmPanelView::SetPrice(const std::optional<Price>& price) {
    m_price = price;
    engine::GameObject* count = CostCountText();
    if (auto* label = count != nullptr ? count->GetComponent<ui::TextLabel>() : nullptr) {
        // The amount is the bare std::to_string result, with no grouping or shortening, so large
        // values need room in the label.
        label->SetText(price.has_value() ? std::to_string(price->GetPriceValue()) : std::string());
    }
    // The previous icon goes before a new one is made, so repeated calls do not pile up icons
    // under the product root.
    if (engine::GameObject* spawned = m_spawnedProduct.Get()) {
        engine::Destroy(spawned);
    }
    m_spawnedProduct.Reset();
    // A container set on the view itself wins over the provider's. Both may be missing, in which
    // case no icon is looked up.
    const RewardsContainer* container = m_rewardsContainer != nullptr
                                            ? m_rewardsContainer
                                            : (jIconProvider != nullptr ? jIconProvider->Rewards() : nullptr);
    engine::GameObject* root = FindPart(kProductRoot);
    const engine::GameObject* icon =
        price.has_value() && container != nullptr ? container->GetView(*price) : nullptr;
    if (icon != nullptr && root != nullptr) {
        // GetView returns a pattern that is not altered; the copy under the root is what this view
        // owns and destroys on the next call.
        m_spawnedProduct = engine::ObjectRef<engine::GameObject>(engine::Instantiate(*icon, root));
    }
}

void ConstractConfirmPanelView::OnAcceptClicked() {
    // Both signals or none: with either one missing, the click does nothing, so the tutorial is
    // not told of a confirmation that is never sent.
    if (jSignalTutorialOnConfirmConstruct == nullptr || jSignalOnConfirmConstractInView == nullptr) {
        return;
    }
    jSignalTutorialOnConfirmConstruct->Dispatch(m_constructedObjectView.Get());
    jSignalOnConfirmConstractInView->Dispatch();
}

void ConstractConfirmPanelView::OnCancelClicked() {
    if (jSignalOnCancelConstractInView == nullptr || Model == nullptr) {
        return;
    }
    jSignalOnCancelConstractInView->Dispatch();
    // Set after the dispatch so that accept is enabled again whatever the listeners did to it.
    Model->isAcceptButtonEnabled.SetValue(true);
}

void ConstractConfirmPanelView::Hide() {
    UIPanelView::Hide();
    if (ViewClear) {
        ViewClear();
    }
}

void RegisterConstractConfirmPanelTemplate(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(ConstractConfirmPanelView));
    // Makes repeated registration harmless: the template registered first under this name is kept.
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        // A bar above the build confirm panel's: cancel on the left, accept on the right and the
        // cost tile between them, hidden until a price is shown.
        auto& bar = root.AddComponent<ui::RectTransform>();
        bar.SetSizeDelta({560.0f, 200.0f});
        bar.SetAnchoredPosition({0.0f, -60.0f});
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<ConstractConfirmPanelView>();
        // Creates a named, sized and placed child of the root. The helpers capture by reference,
        // which works because they are used only while this builder runs.
        const auto part = [&root](std::string_view childName, engine::Vector2 position,
                                  engine::Vector2 size) -> engine::GameObject& {
            engine::GameObject& child = root.CreateChild(std::string(childName));
            auto& rect = child.AddComponent<ui::RectTransform>();
            rect.SetSizeDelta(size);
            rect.SetAnchoredPosition(position);
            return child;
        };
        const auto button = [&part](std::string_view childName, engine::Vector2 position) {
            engine::GameObject& child = part(childName, position, {140.0f, 140.0f});
            auto& image = child.AddComponent<ui::Image>();
            child.AddComponent<ui::Button>().SetTargetGraphic(&image);
        };
        // Taking positions as centres, accept covers 110 to 250 and cancel -250 to -110. Both fit
        // the bar's half width of 280 and leave 30 units on either side of the tile, which covers
        // -80 to 80.
        button(ConstractConfirmPanelView::kAcceptButton, {180.0f, 0.0f});
        button(ConstractConfirmPanelView::kCancelButton, {-180.0f, 0.0f});
        engine::GameObject& tile = part(ConstractConfirmPanelView::kCostTile, {0.0f, 0.0f}, {160.0f, 80.0f});
        tile.SetActive(false);
        engine::GameObject& background =
            part(ConstractConfirmPanelView::kCostCurrencyBG, {0.0f, 0.0f}, {160.0f, 80.0f});
        // Parts start under the root and are moved into the tile, so switching the tile on or off
        // shows or hides background, amount and product together.
        background.SetParent(&tile, false);
        auto& backgroundImage = background.AddComponent<ui::Image>();
        backgroundImage.SetColor(ui_colors::kPanel);
        // The background and the amount are display only, so they are kept out of pointer
        // raycasts.
        backgroundImage.SetRaycastTarget(false);
        engine::GameObject& count =
            part(ConstractConfirmPanelView::kCostCountText, {20.0f, 0.0f}, {100.0f, 60.0f});
        count.SetParent(&tile, false);
        count.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        // An empty holder: SetPrice puts the icon copy under it, so its position decides where the
        // icon appears.
        engine::GameObject& product =
            part(ConstractConfirmPanelView::kProductRoot, {-50.0f, 0.0f}, {50.0f, 50.0f});
        product.SetParent(&tile, false);
    });
}

}  // namespace fd

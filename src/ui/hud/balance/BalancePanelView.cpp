/*
 * Finds the parts of the balance panel by name, makes them follow a BalancePanelModel, and builds
 * the object tree those names refer to. Init subscribes handlers that write the model's values
 * into counters, texts, icons and visibility, and binds the buttons the other way, so that a press
 * executes a command of the model. The value handlers look their part up afresh each time instead
 * of keeping pointers, so an absent part is skipped. Subscriptions and button listeners are
 * released together, by a new Init, by UnsubscribeBalancePanel or by the destructor. The builder
 * uses the same name constants as the lookups, so a part that is renamed or moved has to change on
 * both sides.
 */
#include "ui/hud/balance/BalancePanelView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/BalanceViewStateChangers.h"

namespace fd {
namespace {

// Joins the names with slashes into bar/element or bar/element/part. An empty part adds no
// trailing slash, so the one-argument form names the element itself.
std::string Path(std::string_view element, std::string_view part = {}) {
    std::string path(BalancePanelView::kBalanceBar);
    path += '/';
    path += element;
    if (!part.empty()) {
        path += '/';
        path += part;
    }
    return path;
}

// The element's name under the balance bar; empty for those that resolve to the bar itself.
std::string ElementPath(BalancePanelElement element) {
    switch (element) {
        // Experience is nested in the level panel, so its path is one step deeper than that of the
        // other counters.
        case BalancePanelElement::Experience:
            return Path(BalancePanelView::kLevelPanel, BalancePanelView::kExperiencePanel);
        case BalancePanelElement::Warehouse: return Path(BalancePanelView::kWarehousePanel);
        case BalancePanelElement::Population: return Path(BalancePanelView::kPopulationPanel);
        case BalancePanelElement::SoftCurrency: return Path(BalancePanelView::kSoftCurrency);
        case BalancePanelElement::HardCurrency: return Path(BalancePanelView::kHardCurrency);
        case BalancePanelElement::KeyCurrency: return Path(BalancePanelView::kKeyCurrency);
        case BalancePanelElement::ResourcesCurrency: return Path(BalancePanelView::kResourcesCurrency);
        case BalancePanelElement::EnergyCurrency: return Path(BalancePanelView::kEnergyCurrency);
        case BalancePanelElement::Workers: return Path(BalancePanelView::kWorkers);
        case BalancePanelElement::Bricks: return Path(BalancePanelView::kBricks);
        case BalancePanelElement::Tent:
        case BalancePanelElement::AllElements: break;
    }
    // Tent and AllElements have no object of their own and get the bar's path, so switching either
    // of them switches the whole bar.
    return std::string(BalancePanelView::kBalanceBar);
}

// Maps a kind of price or reward to the counter that shows it. A worth without a counter gives
// none, and SetPanelElementHighlite then changes nothing.
std::optional<BalancePanelElement> ElementOfWorth(WorthType worth) {
    switch (worth) {
        case WorthType::Soft: return BalancePanelElement::SoftCurrency;
        case WorthType::Hard: return BalancePanelElement::HardCurrency;
        case WorthType::Products: return BalancePanelElement::ResourcesCurrency;
        case WorthType::Key: return BalancePanelElement::KeyCurrency;
        case WorthType::Bricks: return BalancePanelElement::Bricks;
        case WorthType::Experience: return BalancePanelElement::Experience;
        case WorthType::Energy: return BalancePanelElement::EnergyCurrency;
        case WorthType::Workers: return BalancePanelElement::Workers;
        case WorthType::Population: return BalancePanelElement::Population;
        default: return std::nullopt;
    }
}

std::string_view GroupElement(BalancePanelView::HighlightGroup group) {
    using Group = BalancePanelView::HighlightGroup;
    switch (group) {
        case Group::Energy: return BalancePanelView::kEnergyCurrency;
        case Group::Soft: return BalancePanelView::kSoftCurrency;
        case Group::Hard: return BalancePanelView::kHardCurrency;
        case Group::Key: return BalancePanelView::kKeyCurrency;
        case Group::Bricks: return BalancePanelView::kBricks;
        case Group::Population: return BalancePanelView::kPopulationPanel;
        case Group::Warehouse: return BalancePanelView::kWarehousePanel;
        // The experience group uses the level panel, because the template puts the highlight image
        // there and not on the nested experience panel.
        case Group::Experience: return BalancePanelView::kLevelPanel;
        case Group::Workers: return BalancePanelView::kWorkers;
    }
    return {};
}

// A text that is still none is shown as an empty label, so no stale or placeholder text remains. A
// null label is ignored.
void ShowText(ui::Label* label, const std::optional<std::string>& text) {
    if (label != nullptr) {
        label->SetText(text.value_or(std::string()));
    }
}

// Writes only on a change of the object's own flag, so repeating a state has no effect, and
// ignores null, so callers can pass a lookup's result unchecked.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

}  // namespace

// The model's handlers capture this view, and the model can go on publishing after the view is
// gone, so both groups are released here before the members are destroyed.
BalancePanelView::~BalancePanelView() {
    m_subscriptions.Clear();
    m_buttons.DisconnectAll();
}

// The path is relative to the view's own object, and the tree is searched on every call. The
// result may be null, which is why each accessor built on it checks before asking for a component.
engine::GameObject* BalancePanelView::Part(std::string_view path) const {
    return ui::FindDescendant(GetGameObject(), path);
}

// Looks under the balance bar first and then under the view's root, so parts beside the bar, such
// as the overlay button, can be reached by their plain name too.
ui::RectTransform* BalancePanelView::Element(std::string_view name) const {
    engine::GameObject* element = Part(Path(name));
    if (element == nullptr) {
        element = Part(name);
    }
    return element != nullptr ? element->GetComponent<ui::RectTransform>() : nullptr;
}

ui::Label* BalancePanelView::Label(std::string_view path) const {
    engine::GameObject* part = Part(path);
    return part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
}

ui::Button* BalancePanelView::Button(std::string_view path) const {
    engine::GameObject* part = Part(path);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

// Finds a part only if it carries a TextCounterEffect. In the template those are the labels made
// by CountingLabel; a label made by TemplateLabel alone gives null here and has to be written
// through Label.
TextCounterEffect* BalancePanelView::Counter(std::string_view path) const {
    engine::GameObject* part = Part(path);
    return part != nullptr ? part->GetComponent<TextCounterEffect>() : nullptr;
}

engine::GameObject* BalancePanelView::BalanceBarObject() const {
    return Part(kBalanceBar);
}
ui::CanvasGroup* BalancePanelView::CanvasGroup() const {
    return GetGameObject().GetComponent<ui::CanvasGroup>();
}
ui::CanvasGroup* BalancePanelView::BalanceBarCanvasGroup() const {
    engine::GameObject* bar = BalanceBarObject();
    return bar != nullptr ? bar->GetComponent<ui::CanvasGroup>() : nullptr;
}
engine::GameObject* BalancePanelView::SoftPlusImage() const {
    return Part(Path(kSoftCurrency, kPlus));
}
engine::GameObject* BalancePanelView::HardPlusImage() const {
    return Part(Path(kHardCurrency, kPlus));
}
engine::GameObject* BalancePanelView::EnergyPlusImage() const {
    return Part(Path(kEnergyCurrency, kPlus));
}
engine::GameObject* BalancePanelView::WorkersPlusImage() const {
    return Part(Path(kWorkers, kPlus));
}
engine::GameObject* BalancePanelView::LevelPanel() const {
    return Part(Path(kLevelPanel));
}
engine::GameObject* BalancePanelView::OverlayButton() const {
    return Part(kOverlayButton);
}
ui::Button* BalancePanelView::ProfileTooltipButton() const {
    return Button(Path(kLevelPanel, kButton));
}
ui::Button* BalancePanelView::WarehouseTooltipButton() const {
    return Button(Path(kWarehousePanel, kButton));
}
ui::Label* BalancePanelView::SoftCurrencyText() const {
    return Label(Path(kSoftCurrency, kText));
}
ui::Label* BalancePanelView::HardCurrencyText() const {
    return Label(Path(kHardCurrency, kText));
}
// The model's GoldCurrency is shown in the key counter, so this is the label under the key
// element.
ui::Label* BalancePanelView::GoldCurrencyText() const {
    return Label(Path(kKeyCurrency, kText));
}
ui::Label* BalancePanelView::BrickCurrencyText() const {
    return Label(Path(kBricks, kText));
}
ui::Label* BalancePanelView::EnergyCurrentText() const {
    return Label(Path(kEnergyCurrency, kText));
}
ui::Label* BalancePanelView::EnergyCapacityText() const {
    return Label(Path(kEnergyCurrency, kCapacityText));
}
ui::Label* BalancePanelView::WorkersCurrencyText() const {
    return Label(Path(kWorkers, kText));
}
ui::Label* BalancePanelView::PopulationCounter() const {
    return Label(Path(kPopulationPanel, kText));
}
ui::Label* BalancePanelView::WarehouseCounter() const {
    return Label(Path(kWarehousePanel, kText));
}
ui::Label* BalancePanelView::UserLevelCounter() const {
    return Label(Path(kLevelPanel, kText));
}
// This text lies inside the experience panel, one level below the level number that
// UserLevelCounter returns; both use the same part name, so the longer path tells them apart.
ui::Label* BalancePanelView::ExpCurrentAmount() const {
    return Label(Path(kLevelPanel, std::string(kExperiencePanel) + "/" + std::string(kText)));
}

// Collects the images that are shaken when a counter changes. A path lookup yields a single
// object, while an element may hold several children with the highlight name, so the direct
// children are walked; deeper ones are not found. A missing element gives an empty list. The
// pointers are not owned, so a caller that keeps them across frames needs its own references.
std::vector<engine::GameObject*> BalancePanelView::HighlightElements(HighlightGroup group) const {
    std::vector<engine::GameObject*> images;
    engine::GameObject* element = Part(Path(GroupElement(group)));
    if (element == nullptr) {
        return images;
    }
    for (std::size_t index = 0; index < element->ChildCount(); ++index) {
        engine::GameObject& child = element->GetChild(index);
        if (child.Name() == kHighlight) {
            images.push_back(&child);
        }
    }
    return images;
}

std::vector<BalancePanelCounter*> BalancePanelView::BalanceCounters() const {
    // The argument takes in inactive objects: the preview counters are built switched off and
    // would otherwise be missed.
    return GetGameObject().GetComponentsInChildren<BalancePanelCounter>(true);
}

HappinessViewStateChanger* BalancePanelView::HappinessViewState() const {
    engine::GameObject* panel = Part(Path(kPopulationPanel));
    return panel != nullptr ? panel->GetComponent<HappinessViewStateChanger>() : nullptr;
}

WarehouseViewStateChanger* BalancePanelView::WarehouseViewState() const {
    engine::GameObject* panel = Part(Path(kWarehousePanel));
    return panel != nullptr ? panel->GetComponent<WarehouseViewStateChanger>() : nullptr;
}

// Reads the fill the bar has now, not the model's ratio, and gives 0 when the bar is absent. The
// name "Bar" is written out here, in Init and in the builder, and has to stay the same in all
// three.
float BalancePanelView::ExperienceBarValue() const {
    engine::GameObject* bar = Part(Path(kLevelPanel, std::string(kExperiencePanel) + "/Bar"));
    const ProgressBar* progress = bar != nullptr ? bar->GetComponent<ProgressBar>() : nullptr;
    return progress != nullptr ? progress->Value() : 0.0f;
}

// Falls back to the bar when the element's own object is absent. The result is therefore null only
// if the bar is missing as well, and a caller that acts on an absent element acts on the whole
// bar.
engine::GameObject* BalancePanelView::GetPanelElement(BalancePanelElement element) const {
    engine::GameObject* object = Part(ElementPath(element));
    return object != nullptr ? object : BalanceBarObject();
}

void BalancePanelView::SetPanelElementActive(BalancePanelElement element, bool isActive) {
    SetActive(GetPanelElement(element), isActive);
}

// Switches every element not excluded; an empty list excludes none. The loop counts enum values
// from 0 up to ResourcesCurrency, so it relies on their numbering having no gaps, and an element
// numbered higher is left alone. A value in that range that resolves to the bar switches the whole
// bar unless it is excluded.
void BalancePanelView::SetPanelElementActive(bool isActive,
                                             const std::vector<BalancePanelElement>& exclusions) {
    for (int number = 0; number <= static_cast<int>(BalancePanelElement::ResourcesCurrency); ++number) {
        const auto element = static_cast<BalancePanelElement>(number);
        if (std::find(exclusions.begin(), exclusions.end(), element) == exclusions.end()) {
            SetPanelElementActive(element, isActive);
        }
    }
}

void BalancePanelView::SetPanelElementHighlite(WorthType worthType, bool on) {
    const std::optional<BalancePanelElement> element = ElementOfWorth(worthType);
    if (!element) {
        return;
    }
    // If the element is absent this is the bar, which the template builds without a canvas, so the
    // check below ends the call.
    engine::GameObject* object = GetPanelElement(*element);
    auto* canvas = object != nullptr ? object->GetComponent<ui::Canvas>() : nullptr;
    if (canvas == nullptr) {
        return;
    }
    // While overriding, the element's canvas sorts by its own order and can rise above a popup's
    // dimming. Switching off leaves the order number in place, since it no longer counts once the
    // override is gone.
    canvas->SetOverrideSorting(on);
    if (on) {
        canvas->SetSortingOrder(HIGHLITING_SORTING_ORDER);
    }
}

// Sets each button under the view directly, including those in hidden parts and the overlay,
// without touching the commands' CanExecute. A later change of CanExecute overrides the state set
// here for its button. Passing true also enables buttons whose command cannot execute, but Execute
// checks for itself, so such a press does nothing.
void BalancePanelView::SetButtonsClickable(bool isClickable) {
    for (ui::Button* button : GetGameObject().GetComponentsInChildren<ui::Button>(true)) {
        button->SetInteractable(isClickable);
    }
}

// Ties a button to a command in both directions: a press executes the command, and CanExecute
// drives the button's interactable state. An absent button is skipped.
void BalancePanelView::BindButton(std::string_view path, BalancePanelCommand& command) {
    ui::Button* button = Button(path);
    if (button == nullptr) {
        return;
    }
    // The listener keeps a reference to the command, so the model has to outlive the binding, or
    // UnsubscribeBalancePanel has to be called first.
    m_buttons += button->OnClick().AddListener([&command] { command.Execute(); });
    // The handler holds a checked reference instead of a raw pointer, because the button can be
    // destroyed while the subscription to the model still exists.
    const engine::ObjectRef<ui::Button> ref(button);
    m_subscriptions += command.CanExecute.AsObservable().Subscribe([ref](const bool& can) {
        if (ui::Button* shown = ref.Get()) {
            shown->SetInteractable(can);
        }
    });
}

// The icon passed in is a template the view does not own, so a copy is placed in the slot, and
// only that copy is ever destroyed. The old copy goes first, so that two icons never share the
// slot; a null icon just leaves it empty. Unsubscribing keeps the current copy, and the next call
// replaces it.
void BalancePanelView::SetResourcesIcon(const engine::GameObject* icon) {
    if (engine::GameObject* spawned = m_spawnedProduct.Get()) {
        engine::Destroy(spawned);
        m_spawnedProduct.Reset();
    }
    engine::GameObject* root = Part(Path(kResourcesCurrency, kProductRoot));
    if (icon != nullptr && root != nullptr) {
        m_spawnedProduct = engine::ObjectRef<engine::GameObject>(engine::Instantiate(*icon, root));
    }
}

void BalancePanelView::Init(BalancePanelModel& model) {
    // Releasing the former bindings first lets Init be called again, with the same model or
    // another, without a value being written or a command executed twice.
    UnsubscribeBalancePanel();
    // The three makers below turn a path into a handler for numbers, texts or visibility. Each
    // handler owns its path and captures this view, so it must not outlive the view. Numbers go
    // through TextCounterEffect, so their label has to be built by CountingLabel.
    const auto count = [this](std::string path) {
        return [this, path = std::move(path)](const int& value) {
            if (TextCounterEffect* counter = Counter(path)) {
                counter->text(value);
            }
        };
    };
    const auto text = [this](std::string path) {
        return [this, path = std::move(path)](const std::optional<std::string>& value) {
            ShowText(Label(path), value);
        };
    };
    const auto shown = [this](std::string path) {
        return [this, path = std::move(path)](const bool& active) { SetActive(Part(path), active); };
    };
    m_subscriptions += model.SoftCurrency.AsObservable().Subscribe(count(Path(kSoftCurrency, kText)));
    m_subscriptions += model.HardCurrency.AsObservable().Subscribe(count(Path(kHardCurrency, kText)));
    m_subscriptions += model.EnergyCurrency.AsObservable().Subscribe(count(Path(kEnergyCurrency, kText)));
    m_subscriptions +=
        model.EnergyTimerVisibility.AsObservable().Subscribe(shown(Path(kEnergyCurrency, kTimer)));
    m_subscriptions +=
        model.EnergyCapacity.AsObservable().Subscribe(count(Path(kEnergyCurrency, kCapacityText)));
    m_subscriptions += model.EnergyTimerText.AsObservable().Subscribe(
        text(Path(kEnergyCurrency, std::string(kTimer) + "/" + std::string(kText))));
    m_subscriptions += model.GoldCurrency.AsObservable().Subscribe(count(Path(kKeyCurrency, kText)));
    m_subscriptions += model.WorkersCurrencyText.AsObservable().Subscribe(text(Path(kWorkers, kText)));
    m_subscriptions += model.BrickCurrency.AsObservable().Subscribe(count(Path(kBricks, kText)));
    m_subscriptions +=
        model.ResourcesCurrencyValue.AsObservable().Subscribe(count(Path(kResourcesCurrency, kText)));
    m_subscriptions += model.ResourcesCurrencyIcon.AsObservable().Subscribe(
        [this](const engine::GameObject* const& icon) { SetResourcesIcon(icon); });
    // The level is a number, but its label is built without a TextCounterEffect, so it is
    // converted here: level 7 is written as "7".
    m_subscriptions += model.UserLevel.AsObservable().Subscribe([this](const int& level) {
        if (ui::Label* label = UserLevelCounter()) {
            label->SetText(std::to_string(level));
        }
    });
    m_subscriptions += model.ExperienceCurrent.AsObservable().Subscribe(
        text(Path(kLevelPanel, std::string(kExperiencePanel) + "/" + std::string(kText))));
    // These switches hide whole counters, while EnergyTimerVisibility above hides only the timer
    // inside the energy counter. Others, such as the plus button switches, have no subscription in
    // Init.
    m_subscriptions += model.KeyAvailable.AsObservable().Subscribe(shown(Path(kKeyCurrency)));
    m_subscriptions += model.HardAvailable.AsObservable().Subscribe(shown(Path(kHardCurrency)));
    m_subscriptions += model.SoftAvailable.AsObservable().Subscribe(shown(Path(kSoftCurrency)));
    m_subscriptions += model.BricksAvailable.AsObservable().Subscribe(shown(Path(kBricks)));
    m_subscriptions += model.BalanceBar.AsObservable().Subscribe(shown(std::string(kBalanceBar)));
    m_subscriptions += model.WorkersModeActive.AsObservable().Subscribe(shown(Path(kWorkers)));
    // The resources slot has no visibility switch in the model, unlike keys or bricks, so each
    // Init hides it, and it stays hidden until SetPanelElementActive turns it on.
    SetPanelElementActive(BalancePanelElement::ResourcesCurrency, false);
    m_subscriptions += model.HappinessValue().AsObservable().Subscribe([this](const int& happiness) {
        if (HappinessViewStateChanger* changer = HappinessViewState()) {
            changer->UpdateHappinessState(happiness);
        }
    });
    m_subscriptions += model.WarehouseTextValue.AsObservable().Subscribe(text(Path(kWarehousePanel, kText)));
    m_subscriptions +=
        model.PopulationTextValue.AsObservable().Subscribe(text(Path(kPopulationPanel, kText)));
    // The ratio goes to the bar unchanged: with 150 of 600 experience points the model holds 0.25,
    // and the bar is set to 0.25.
    m_subscriptions += model.ExperienceCorrelation.AsObservable().Subscribe([this](const float& ratio) {
        engine::GameObject* bar = Part(Path(kLevelPanel, std::string(kExperiencePanel) + "/Bar"));
        if (auto* progress = bar != nullptr ? bar->GetComponent<ProgressBar>() : nullptr) {
            progress->SetValue(ratio);
        }
    });
    // The population panel's button is built too but is not bound to any command here.
    BindButton(Path(kSoftCurrency, kButton), model.SoftClick);
    BindButton(Path(kHardCurrency, kButton), model.HardClick);
    BindButton(Path(kLevelPanel, kButton), model.InfoPanelClick);
    BindButton(Path(kWarehousePanel, kButton), model.WarehouseClick);
    BindButton(Path(kEnergyCurrency, kButton), model.EnergyClick);
    BindButton(Path(kWorkers, kButton), model.WorkersClick);
    // The overlay lies directly under the view's root, not in the balance bar, so its name is
    // passed without Path.
    BindButton(kOverlayButton, model.OverlayClick);
    m_subscriptions += model.WarehouseViewState.AsObservable().Subscribe([this](const WarehouseState& state) {
        if (WarehouseViewStateChanger* changer = WarehouseViewState()) {
            changer->UpdateWarehouseState(state);
        }
    });
}

void BalancePanelView::UnsubscribeBalancePanel() {
    // Clear, unlike Dispose, leaves the composite usable, so Init can fill it again afterwards.
    // The values last shown stay on screen.
    m_subscriptions.Clear();
    m_buttons.DisconnectAll();
}

// ---- the template ----

namespace {

engine::GameObject& TemplateLabel(engine::GameObject& parent, std::string_view name,
                                  engine::Vector2 position) {
    engine::GameObject& child = PanelRect(parent, name, position, {90.0f, 30.0f});
    // Labels lie over their element's button, so they must not take part in raycasts, or a tap on
    // the number would miss the button.
    child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return child;
}

// Gives the label a TextCounterEffect and hands it the label to write to. The label has to exist
// first, which is why TemplateLabel runs before the effect is added.
void CountingLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    engine::GameObject& child = TemplateLabel(parent, name, position);
    child.AddComponent<TextCounterEffect>().TextComponent(child.GetComponent<ui::Label>());
}

void Highlight(engine::GameObject& element) {
    engine::GameObject& image =
        PanelImage(element, BalancePanelView::kHighlight, {0.0f, 0.0f}, {100.0f, 60.0f});
    // With alpha 0 the image is present, so that HighlightElements finds it, but cannot be seen
    // until its colour is changed.
    image.GetComponent<ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
}

// Adds the small preview counter, which starts hidden and is found through BalanceCounters. Its
// element type tells which counter it belongs to, so it has to match the element it is placed on.
// Energy, bricks and warehouse get no preview.
void Preview(engine::GameObject& element, BalancePanelElement type) {
    engine::GameObject& preview =
        PanelImage(element, BalancePanelView::kPreview, {0.0f, -45.0f}, {60.0f, 26.0f});
    TemplateLabel(preview, BalancePanelCounter::kText, {0.0f, 0.0f});
    preview.AddComponent<BalancePanelCounter>()._elementType = type;
    preview.SetActive(false);
}

void PlusImage(engine::GameObject& element) {
    PanelImage(element, BalancePanelView::kPlus, {40.0f, 0.0f}, {20.0f, 20.0f});
}

// Fills in only a name and a size of 24 by 24, the size of the warehouse's state icon.
ui::Sprite StateSprite(std::string name) {
    ui::Sprite sprite;
    sprite.name = std::move(name);
    sprite.width = 24.0f;
    sprite.height = 24.0f;
    return sprite;
}

}  // namespace

// Builds the whole panel under an empty root and returns its view. It binds nothing: the counters
// follow a model only after Init. Part names come from the view's constants because the lookups
// above depend on them.
BalancePanelView& BuildBalancePanelView(engine::GameObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::CanvasGroup>();
    auto& view = root.AddComponent<BalancePanelView>();
    // Behind a tooltip opened from the panel: a tap beside the tooltip closes it.
    engine::GameObject& overlay =
        PanelButton(root, BalancePanelView::kOverlayButton, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Anchors at opposite corners with a zero size stretch the button over the whole panel, so
    // that a tap anywhere beside the tooltip reaches it.
    overlay.GetComponent<ui::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    overlay.GetComponent<ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // It starts switched off, because even fully transparent it would take the taps meant for what
    // lies under it.
    overlay.SetActive(false);

    engine::GameObject& bar = root.CreateChild(std::string(BalancePanelView::kBalanceBar));
    auto& barRect = bar.AddComponent<ui::RectTransform>();
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    barRect.SetSizeDelta({0.0f, 0.0f});
    bar.AddComponent<ui::CanvasGroup>();

    // Left to right along the top edge, 100 by 60 each.
    float x = 60.0f;
    // Captures x by reference and moves it on by 105 at each call, so the order of the calls below
    // is the order on screen, with gaps of 5 between counters 100 wide. The level panel lands at
    // 60, population at 165, warehouse at 270, and the tenth, resources, at 1005. A counter
    // inserted between two others shifts all that follow it.
    const auto element = [&bar, &x](std::string_view name) -> engine::GameObject& {
        engine::GameObject& child = bar.CreateChild(std::string(name));
        auto& counterRect = child.AddComponent<ui::RectTransform>();
        counterRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        counterRect.SetSizeDelta({100.0f, 60.0f});
        counterRect.SetAnchoredPosition({x, -40.0f});
        // Its own canvas, which a popup's highlight lifts above the dimming; its raycaster keeps its
        // buttons pressable.
        child.AddComponent<ui::Canvas>();
        child.AddComponent<ui::GraphicRaycaster>();
        x += 105.0f;
        return child;
    };

    engine::GameObject& level = element(BalancePanelView::kLevelPanel);
    PanelButton(level, BalancePanelView::kButton, {0.0f, 0.0f}, {100.0f, 60.0f});
    TemplateLabel(level, BalancePanelView::kText, {-30.0f, 0.0f});
    engine::GameObject& experience =
        PanelRect(level, BalancePanelView::kExperiencePanel, {20.0f, 0.0f}, {60.0f, 40.0f});
    // The experience panel needs a canvas and raycaster of its own besides the level's, because
    // highlighting experience looks for the canvas on this nested object.
    experience.AddComponent<ui::Canvas>();
    experience.AddComponent<ui::GraphicRaycaster>();
    engine::GameObject& expBar = PanelImage(experience, "Bar", {0.0f, 0.0f}, {60.0f, 12.0f});
    auto& fill = *expBar.GetComponent<ui::Image>();
    // The progress bar works through the image's fill, so the image has to be of the filled type
    // for the ratio to be visible.
    fill.SetType(ui::ImageType::Filled);
    expBar.AddComponent<FillImageProgressBar>()._progressFillImage = engine::ObjectRef<ui::Image>(&fill);
    TemplateLabel(experience, BalancePanelView::kText, {0.0f, 0.0f});
    Highlight(level);
    Preview(experience, BalancePanelElement::Experience);

    engine::GameObject& population = element(BalancePanelView::kPopulationPanel);
    PanelButton(population, BalancePanelView::kButton, {0.0f, 0.0f}, {100.0f, 60.0f});
    TemplateLabel(population, BalancePanelView::kText, {10.0f, 0.0f});
    Highlight(population);
    Preview(population, BalancePanelElement::Population);
    auto& happiness = population.AddComponent<HappinessViewStateChanger>();
    // The numbers rise from 0, so the lowest mood starts at the bottom of the scale.
    // HappinessState::Default has no entry.
    happiness._happinessStates = {
        {HappinessState::Angry, 0, "Angry"},      {HappinessState::Sad, 20, "Sad"},
        {HappinessState::Neutral, 40, "Neutral"}, {HappinessState::Uplifted, 60, "Uplifted"},
        {HappinessState::Happy, 80, "Happy"},     {HappinessState::Lovely, 95, "Lovely"},
    };

    engine::GameObject& warehouse = element(BalancePanelView::kWarehousePanel);
    PanelButton(warehouse, BalancePanelView::kButton, {0.0f, 0.0f}, {100.0f, 60.0f});
    TemplateLabel(warehouse, BalancePanelView::kText, {10.0f, 0.0f});
    PanelImage(warehouse, WarehouseViewStateChanger::kStateIcon, {-38.0f, 0.0f}, {24.0f, 24.0f});
    Highlight(warehouse);
    // Each value of WarehouseState has its sprite here; a new state needs an entry as well.
    warehouse.AddComponent<WarehouseViewStateChanger>()._warehouseStates = {
        {WarehouseState::Normal, StateSprite("WarehouseNormal")},
        {WarehouseState::Full, StateSprite("WarehouseFull")},
        {WarehouseState::Upgrade, StateSprite("WarehouseUpgrade")},
    };

    engine::GameObject& workers = element(BalancePanelView::kWorkers);
    PanelButton(workers, BalancePanelView::kButton, {0.0f, 0.0f}, {100.0f, 60.0f});
    TemplateLabel(workers, BalancePanelView::kText, {0.0f, 0.0f});
    PlusImage(workers);
    Highlight(workers);
    Preview(workers, BalancePanelElement::Workers);

    engine::GameObject& energy = element(BalancePanelView::kEnergyCurrency);
    PanelButton(energy, BalancePanelView::kButton, {0.0f, 0.0f}, {100.0f, 60.0f});
    CountingLabel(energy, BalancePanelView::kText, {-20.0f, 0.0f});
    CountingLabel(energy, BalancePanelView::kCapacityText, {20.0f, 0.0f});
    engine::GameObject& timer = PanelRect(energy, BalancePanelView::kTimer, {0.0f, -30.0f}, {90.0f, 24.0f});
    TemplateLabel(timer, BalancePanelView::kText, {0.0f, 0.0f});
    // Starts hidden, in line with EnergyTimerVisibility, which is false in a new model. The
    // timer's text is its child and disappears with it.
    timer.SetActive(false);
    PlusImage(energy);
    Highlight(energy);

    // The soft and hard counters are built alike, with button, plus image, highlight and preview,
    // and differ only in name and type.
    for (const auto& [name, type] :
         {std::pair{BalancePanelView::kSoftCurrency, BalancePanelElement::SoftCurrency},
          std::pair{BalancePanelView::kHardCurrency, BalancePanelElement::HardCurrency}}) {
        engine::GameObject& currency = element(name);
        PanelButton(currency, BalancePanelView::kButton, {0.0f, 0.0f}, {100.0f, 60.0f});
        CountingLabel(currency, BalancePanelView::kText, {0.0f, 0.0f});
        PlusImage(currency);
        Highlight(currency);
        Preview(currency, type);
    }

    // Keys, bricks and resources have no button, so Init binds no command for them.
    engine::GameObject& keys = element(BalancePanelView::kKeyCurrency);
    CountingLabel(keys, BalancePanelView::kText, {0.0f, 0.0f});
    Highlight(keys);
    Preview(keys, BalancePanelElement::KeyCurrency);

    engine::GameObject& bricks = element(BalancePanelView::kBricks);
    CountingLabel(bricks, BalancePanelView::kText, {0.0f, 0.0f});
    Highlight(bricks);

    engine::GameObject& resources = element(BalancePanelView::kResourcesCurrency);
    // An empty holder for the icon copy that SetResourcesIcon spawns, kept apart from the number
    // so that replacing the icon leaves the text alone.
    PanelRect(resources, BalancePanelView::kProductRoot, {-30.0f, 0.0f}, {30.0f, 30.0f});
    CountingLabel(resources, BalancePanelView::kText, {15.0f, 0.0f});
    Preview(resources, BalancePanelElement::ResourcesCurrency);
    return view;
}

// Registers the builder under the view's short type name. A name already present is left as it is,
// so repeated calls change nothing and a template registered earlier stays in force.
void RegisterBalancePanelView(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(BalancePanelView));
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) { BuildBalancePanelView(root); });
}

}  // namespace fd

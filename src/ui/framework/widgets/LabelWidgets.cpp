/*
 * Small view components that push stored values into labels, images and switched objects through
 * references that may be empty, an empty one being skipped. Their setters and listeners on a
 * button or toggle lead to a private refresh step that rewrites the visible part. The product view
 * hands its numbers to its counter, which refreshes itself, and switches its own marks by the same
 * comparison. Each component, when cloned, exchanges the references its copy constructor took for
 * those the clone map returns.
 */
#include "ui/framework/widgets/LabelWidgets.h"

#include <string>

#include "core/localization/LocalizationUtils.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace fd {

// --- PriceButton ---

PriceButton::PriceButton(const PriceButton& other)
    : CloneableComponent(other),
      m_priceLabel(other.m_priceLabel),
      m_showFreeLabel(other.m_showFreeLabel),
      m_price(other.m_price) {}

PriceButton::~PriceButton() = default;

void PriceButton::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTranslationTable);
}

// The copy constructor took over the source's label reference, so without this step a clone could
// write its price into the label of the object it was cloned from.
void PriceButton::OnCloned(const engine::CloneMap& clones) {
    m_priceLabel = clones.Remap(m_priceLabel);
}

void PriceButton::Awake() {
    ioc::View::Awake();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        m_click = button->OnClick().AddListener([this, button] {
            // Checked at click time, so switching the component off or on later takes effect
            // without connecting again.
            if (IsEnabled()) {
                SignalOnButtonClick.Dispatch(button);
            }
        });
    }
}

ui::Label* PriceButton::PriceLabel() const {
    return m_priceLabel.Get();
}

// A newly attached label gets the current price at once, so label, price and free flag can be set
// in any order.
void PriceButton::PriceLabel(ui::Label* label) {
    m_priceLabel = label;
    UpdateLabel();
}

void PriceButton::Price(int price) {
    m_price = price;
    UpdateLabel();
}

void PriceButton::ShowFreeLabel(bool show) {
    m_showFreeLabel = show;
    UpdateLabel();
}

void PriceButton::UpdateLabel() const {
    ui::Label* label = m_priceLabel.Get();
    if (label == nullptr) {
        return;
    }
    // All three conditions are needed for the localized text. A price of 0 gives "0" when the free
    // label is unwanted or the table is not injected yet, and 250 gives "250".
    if (m_price == 0 && m_showFreeLabel && jTranslationTable != nullptr) {
        label->SetText(LocalizationUtils::Localize(*jTranslationTable, "FREE_LABEL"));
    } else {
        label->SetText(std::to_string(m_price));
    }
}

// --- RequiermentsCounter ---

RequiermentsCounter::RequiermentsCounter(const RequiermentsCounter&) = default;

RequiermentsCounter::~RequiermentsCounter() = default;

void RequiermentsCounter::OnCloned(const engine::CloneMap& clones) {
    m_counterLabel = clones.Remap(m_counterLabel);
    m_enoughtCheckmark = clones.Remap(m_enoughtCheckmark);
}

ui::Label* RequiermentsCounter::Counter() const {
    return m_counterLabel.Get();
}

// Only stores the reference: the text is written by the next change of Current or Need.
void RequiermentsCounter::Counter(ui::Label* label) {
    m_counterLabel = label;
}

engine::GameObject* RequiermentsCounter::EnoughtCheckmark() const {
    return m_enoughtCheckmark.Get();
}

void RequiermentsCounter::EnoughtCheckmark(engine::GameObject* checkmark) {
    m_enoughtCheckmark = checkmark;
}

// With 3 of 5 the text is "3/5" and the mark is hidden; 5 of 5 shows it. A need of 0 is met by a
// current of 0.
void RequiermentsCounter::Refresh() const {
    if (ui::Label* counter = m_counterLabel.Get()) {
        counter->SetText(std::to_string(m_current) + "/" + std::to_string(m_need));
    }
    if (engine::GameObject* checkmark = m_enoughtCheckmark.Get()) {
        checkmark->SetActive(m_current >= m_need);
    }
}

// --- ProductRequierment ---

ProductRequierment::ProductRequierment(const ProductRequierment&) = default;

ProductRequierment::~ProductRequierment() = default;

void ProductRequierment::OnCloned(const engine::CloneMap& clones) {
    m_counter = clones.Remap(m_counter);
    m_productIcon = clones.Remap(m_productIcon);
    // Taken by reference so that the list's own entries are replaced, not copies of them.
    for (auto& checkmark : _enoughtCheckmarks) {
        checkmark = clones.Remap(checkmark);
    }
    for (auto& checkmark : _notEnoughtCheckmarks) {
        checkmark = clones.Remap(checkmark);
    }
}

RequiermentsCounter* ProductRequierment::Counter() const {
    return m_counter.Get();
}

void ProductRequierment::Counter(RequiermentsCounter* counter) {
    m_counter = counter;
}

ui::Image* ProductRequierment::ProductIcon() const {
    return m_productIcon.Get();
}

void ProductRequierment::ProductIcon(ui::Image* icon) {
    m_productIcon = icon;
}

void ProductRequierment::UpdateRequierments(int productId, std::optional<ui::Sprite> icon, int current,
                                            int need) {
    m_productId = productId;
    if (RequiermentsCounter* counter = m_counter.Get()) {
        // Each setter refreshes on its own, so going from 3/5 to 4/6 writes "4/5" and then "4/6".
        counter->Current(current);
        counter->Need(need);
    }
    if (ui::Image* image = m_productIcon.Get()) {
        image->SetSprite(std::move(icon));
    }
    // The two lists get opposite conditions, so for any pair of numbers exactly one group is
    // switched on: 2 of 3 shows the second, 3 of 3 the first.
    for (const auto& checkmark : _enoughtCheckmarks) {
        if (engine::GameObject* object = checkmark.Get()) {
            object->SetActive(current >= need);
        }
    }
    for (const auto& checkmark : _notEnoughtCheckmarks) {
        if (engine::GameObject* object = checkmark.Get()) {
            object->SetActive(current < need);
        }
    }
}

// --- TextLabelObject ---

TextLabelObject::TextLabelObject(const TextLabelObject&) = default;

TextLabelObject::~TextLabelObject() = default;

void TextLabelObject::OnCloned(const engine::CloneMap& clones) {
    m_text = clones.Remap(m_text);
}

ui::Label* TextLabelObject::Text() const {
    return m_text.Get();
}

void TextLabelObject::Text(ui::Label* label) {
    m_text = label;
}

// --- ToggleTextColor ---

ToggleTextColor::ToggleTextColor(const ToggleTextColor& other)
    : CloneableComponent(other),
      ActiveColor(other.ActiveColor),
      InactiveColor(other.InactiveColor),
      m_text(other.m_text) {}

ToggleTextColor::~ToggleTextColor() = default;

void ToggleTextColor::OnCloned(const engine::CloneMap& clones) {
    m_text = clones.Remap(m_text);
}

ui::Label* ToggleTextColor::Text() const {
    return m_text.Get();
}

void ToggleTextColor::Text(ui::Label* label) {
    m_text = label;
}

void ToggleTextColor::Awake() {
    if (auto* toggle = GetGameObject().GetComponent<ui::Toggle>()) {
        m_changed = toggle->OnValueChanged().AddListener([this](bool on) { Apply(on); });
        // The listener reports only later changes, so the toggle's present state is applied here
        // once.
        Apply(toggle->IsOn());
    }
}

void ToggleTextColor::Apply(bool on) const {
    if (ui::Label* label = m_text.Get()) {
        label->SetColor(on ? ActiveColor : InactiveColor);
    }
}

}  // namespace fd

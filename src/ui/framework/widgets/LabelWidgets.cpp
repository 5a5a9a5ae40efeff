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
      _priceLabel(other._priceLabel),
      _showFreeLabel(other._showFreeLabel),
      _price(other._price) {}

PriceButton::~PriceButton() = default;

void PriceButton::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTranslationTable);
}

void PriceButton::OnCloned(const engine::CloneMap& clones) {
    _priceLabel = clones.Remap(_priceLabel);
}

void PriceButton::Awake() {
    ioc::View::Awake();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        m_click = button->OnClick().AddListener([this, button] {
            if (IsEnabled()) {
                SignalOnButtonClick.Dispatch(button);
            }
        });
    }
}

ui::Label* PriceButton::PriceLabel() const {
    return _priceLabel.Get();
}

void PriceButton::PriceLabel(ui::Label* label) {
    _priceLabel = label;
    UpdateLabel();
}

void PriceButton::Price(int price) {
    _price = price;
    UpdateLabel();
}

void PriceButton::ShowFreeLabel(bool show) {
    _showFreeLabel = show;
    UpdateLabel();
}

void PriceButton::UpdateLabel() const {
    ui::Label* label = _priceLabel.Get();
    if (label == nullptr) {
        return;
    }
    if (_price == 0 && _showFreeLabel && jTranslationTable != nullptr) {
        label->SetText(LocalizationUtils::Localize(*jTranslationTable, "FREE_LABEL"));
    } else {
        label->SetText(std::to_string(_price));
    }
}

// --- RequiermentsCounter ---

RequiermentsCounter::RequiermentsCounter(const RequiermentsCounter& other)
    : CloneableComponent(other),
      _counter(other._counter),
      _enoughtCheckmark(other._enoughtCheckmark),
      m_current(other.m_current),
      m_need(other.m_need) {}

RequiermentsCounter::~RequiermentsCounter() = default;

void RequiermentsCounter::OnCloned(const engine::CloneMap& clones) {
    _counter = clones.Remap(_counter);
    _enoughtCheckmark = clones.Remap(_enoughtCheckmark);
}

ui::Label* RequiermentsCounter::Counter() const {
    return _counter.Get();
}

void RequiermentsCounter::Counter(ui::Label* label) {
    _counter = label;
}

engine::GameObject* RequiermentsCounter::EnoughtCheckmark() const {
    return _enoughtCheckmark.Get();
}

void RequiermentsCounter::EnoughtCheckmark(engine::GameObject* checkmark) {
    _enoughtCheckmark = checkmark;
}

void RequiermentsCounter::Refresh() const {
    if (ui::Label* counter = _counter.Get()) {
        counter->SetText(std::to_string(m_current) + "/" + std::to_string(m_need));
    }
    if (engine::GameObject* checkmark = _enoughtCheckmark.Get()) {
        checkmark->SetActive(m_current >= m_need);
    }
}

// --- ProductRequierment ---

ProductRequierment::ProductRequierment(const ProductRequierment& other)
    : CloneableComponent(other),
      _enoughtCheckmarks(other._enoughtCheckmarks),
      _notEnoughtCheckmarks(other._notEnoughtCheckmarks),
      m_counter(other.m_counter),
      _productIcon(other._productIcon),
      m_productId(other.m_productId) {}

ProductRequierment::~ProductRequierment() = default;

void ProductRequierment::OnCloned(const engine::CloneMap& clones) {
    m_counter = clones.Remap(m_counter);
    _productIcon = clones.Remap(_productIcon);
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
    return _productIcon.Get();
}

void ProductRequierment::ProductIcon(ui::Image* icon) {
    _productIcon = icon;
}

void ProductRequierment::UpdateRequierments(int productId, std::optional<ui::Sprite> icon, int current,
                                            int need) {
    m_productId = productId;
    if (RequiermentsCounter* counter = m_counter.Get()) {
        counter->Current(current);
        counter->Need(need);
    }
    if (ui::Image* image = _productIcon.Get()) {
        image->SetSprite(std::move(icon));
    }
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

TextLabelObject::TextLabelObject(const TextLabelObject& other)
    : CloneableComponent(other), _text(other._text) {}

TextLabelObject::~TextLabelObject() = default;

void TextLabelObject::OnCloned(const engine::CloneMap& clones) {
    _text = clones.Remap(_text);
}

ui::Label* TextLabelObject::Text() const {
    return _text.Get();
}

void TextLabelObject::Text(ui::Label* label) {
    _text = label;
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
        Apply(toggle->IsOn());
    }
}

void ToggleTextColor::Apply(bool on) const {
    if (ui::Label* label = m_text.Get()) {
        label->SetColor(on ? ActiveColor : InactiveColor);
    }
}

}  // namespace fd

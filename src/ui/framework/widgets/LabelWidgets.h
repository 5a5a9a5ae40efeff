#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ioc {
class Injector;
}
namespace fd::localization {
class TranslationTable;
}
namespace fd::ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace fd::ui

namespace fd {

class PriceButtonClickSignal : public signals::Signal<ui::Button*> {};

// A button with a price: its label shows the price in decimal digits, or the localized "FREE_LABEL"
// for a price of 0 while the free label is wanted. While enabled a click on the button of its
// object dispatches SignalOnButtonClick with that button. Main thread only.
class PriceButton final : public engine::CloneableComponent<PriceButton, ioc::View> {
public:
    PriceButton() = default;
    PriceButton(const PriceButton& other);
    ~PriceButton() override;

    void Inject(ioc::Injector& in) override;

    ui::Label* PriceLabel() const;
    void PriceLabel(ui::Label* label);
    int Price() const { return m_price; }
    void Price(int price);
    bool ShowFreeLabel() const { return m_showFreeLabel; }
    void ShowFreeLabel(bool show);

    PriceButtonClickSignal SignalOnButtonClick;

    localization::TranslationTable* jTranslationTable = nullptr;

protected:
    void Awake() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void UpdateLabel() const;

    engine::ObjectRef<ui::Label> m_priceLabel;
    bool m_showFreeLabel = true;
    int m_price = 0;
    signals::ScopedConnection m_click;
};

// "{current}/{need}" with a check mark shown once current reaches need; rewritten only when a
// value changes. Main thread only.
class RequiermentsCounter final : public engine::CloneableComponent<RequiermentsCounter> {
public:
    RequiermentsCounter() = default;
    RequiermentsCounter(const RequiermentsCounter& other);
    ~RequiermentsCounter() override;

    ui::Label* Counter() const;
    void Counter(ui::Label* label);
    engine::GameObject* EnoughtCheckmark() const;
    void EnoughtCheckmark(engine::GameObject* checkmark);

    int Current() const { return m_current; }
    void Current(int value) {
        if (value != m_current) {
            m_current = value;
            Refresh();
        }
    }
    int Need() const { return m_need; }
    void Need(int value) {
        if (value != m_need) {
            m_need = value;
            Refresh();
        }
    }

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void Refresh() const;

    engine::ObjectRef<ui::Label> m_counterLabel;
    engine::ObjectRef<engine::GameObject> m_enoughtCheckmark;
    int m_current = 0;
    int m_need = 0;
};

// A product a recipe needs: its icon, a counter and the objects shown when there is enough and
// when there is not. Main thread only.
class ProductRequierment final : public engine::CloneableComponent<ProductRequierment> {
public:
    ProductRequierment() = default;
    ProductRequierment(const ProductRequierment& other);
    ~ProductRequierment() override;

    RequiermentsCounter* Counter() const;
    void Counter(RequiermentsCounter* counter);
    ui::Image* ProductIcon() const;
    void ProductIcon(ui::Image* icon);
    std::vector<engine::ObjectRef<engine::GameObject>> _enoughtCheckmarks;
    std::vector<engine::ObjectRef<engine::GameObject>> _notEnoughtCheckmarks;
    int ProductId() const { return m_productId; }

    void UpdateRequierments(int productId, std::optional<ui::Sprite> icon, int current, int need);

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<RequiermentsCounter> m_counter;
    engine::ObjectRef<ui::Image> m_productIcon;
    int m_productId = 0;
};

// Gives a label out as Text.
class TextLabelObject final : public engine::CloneableComponent<TextLabelObject> {
public:
    TextLabelObject() = default;
    TextLabelObject(const TextLabelObject& other);
    ~TextLabelObject() override;

    ui::Label* Text() const;
    void Text(ui::Label* label);

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<ui::Label> m_text;
};

// Colours a label by the toggle on its object: ActiveColor while on, InactiveColor while off,
// from when it wakes.
class ToggleTextColor final : public engine::CloneableComponent<ToggleTextColor> {
public:
    ToggleTextColor() = default;
    ToggleTextColor(const ToggleTextColor& other);
    ~ToggleTextColor() override;

    ui::Label* Text() const;
    void Text(ui::Label* label);
    engine::Color ActiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color InactiveColor{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void Awake() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void Apply(bool on) const;

    engine::ObjectRef<ui::Label> m_text;
    signals::ScopedConnection m_changed;
};

}  // namespace fd

#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fd::ui {
class Label;
}

namespace fd {

// A text label and a value label side by side. A missing label reads as the empty text and
// ignores writes. Clones point at the cloned labels when those lie in the cloned tree.
class TextValueObject : public engine::CloneableComponent<TextValueObject> {
public:
    void SetLabels(ui::Label* textLabel, ui::Label* valueLabel);

    virtual std::string Text() const;
    virtual void SetText(std::string_view text);
    virtual std::string Value() const;
    virtual void SetValue(std::string_view value);

protected:
    void OnCloned(const engine::CloneMap& clones) override;

    engine::ObjectRef<ui::Label> m_textLabel;
    engine::ObjectRef<ui::Label> m_valueLabel;
};

// Adds a second value label.
class TextTwoValueObject final : public engine::CloneableComponent<TextTwoValueObject, TextValueObject> {
public:
    void SetSecondValueLabel(ui::Label* label);

    std::string SecondValue() const;
    void SetSecondValue(std::string_view value);
    void SetFirstValueColor(const engine::Color& color);
    void SetSecondValueColor(const engine::Color& color);
    // Colours the second, the value and the text label.
    void SetColor(const engine::Color& color);

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<ui::Label> m_secondValueLabel;
};

}  // namespace fd

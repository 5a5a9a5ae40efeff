/*
 * Keeps texts and colours in the labels themselves: the components hold handles, not copies of the
 * strings. Getters and setters go through three small helpers that resolve the handle at the
 * moment of use, so a label destroyed in between needs no handling by the callers. The two-value
 * variant reuses the same helpers and the base's handles, and adds its own label to the clone
 * step.
 */
#include "ui/framework/TextValueObject.h"

#include "platform/engine/CloneMap.h"
#include "platform/ui/Label.h"

namespace fd {

namespace {

// Returns its own string rather than a view into the label, so the result stays valid after the
// label changes or goes away.
std::string Read(const engine::ObjectRef<ui::Label>& label) {
    const ui::Label* live = label.Get();
    return live != nullptr ? live->Text() : std::string();
}

void Write(const engine::ObjectRef<ui::Label>& label, std::string_view text) {
    if (ui::Label* live = label.Get()) {
        live->SetText(text);
    }
}

void Colour(const engine::ObjectRef<ui::Label>& label, const engine::Color& color) {
    if (ui::Label* live = label.Get()) {
        live->SetColor(color);
    }
}

}  // namespace

void TextValueObject::SetLabels(ui::Label* textLabel, ui::Label* valueLabel) {
    m_textLabel = engine::ObjectRef<ui::Label>(textLabel);
    m_valueLabel = engine::ObjectRef<ui::Label>(valueLabel);
}

std::string TextValueObject::Text() const {
    return Read(m_textLabel);
}

void TextValueObject::SetText(std::string_view text) {
    Write(m_textLabel, text);
}

std::string TextValueObject::Value() const {
    return Read(m_valueLabel);
}

void TextValueObject::SetValue(std::string_view value) {
    Write(m_valueLabel, value);
}

void TextValueObject::OnCloned(const engine::CloneMap& clones) {
    m_textLabel = clones.Remap(m_textLabel);
    m_valueLabel = clones.Remap(m_valueLabel);
}

void TextTwoValueObject::SetSecondValueLabel(ui::Label* label) {
    m_secondValueLabel = engine::ObjectRef<ui::Label>(label);
}

std::string TextTwoValueObject::SecondValue() const {
    return Read(m_secondValueLabel);
}

void TextTwoValueObject::SetSecondValue(std::string_view value) {
    Write(m_secondValueLabel, value);
}

void TextTwoValueObject::SetFirstValueColor(const engine::Color& color) {
    Colour(m_valueLabel, color);
}

void TextTwoValueObject::SetSecondValueColor(const engine::Color& color) {
    Colour(m_secondValueLabel, color);
}

// The three labels are resolved separately, so one that is missing does not stop the others from
// being coloured.
void TextTwoValueObject::SetColor(const engine::Color& color) {
    Colour(m_secondValueLabel, color);
    Colour(m_valueLabel, color);
    Colour(m_textLabel, color);
}

// The base remaps the text and first value labels; without that call just the second value label
// would be remapped for the copy.
void TextTwoValueObject::OnCloned(const engine::CloneMap& clones) {
    TextValueObject::OnCloned(clones);
    m_secondValueLabel = clones.Remap(m_secondValueLabel);
}

}  // namespace fd

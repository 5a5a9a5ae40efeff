/*
 * Keeps an edited text, its length limit and its focus in step with two optional labels. Typing
 * and limit changes both go through SetText, which cuts the text, refreshes the labels through
 * Show and only then reports a change. Focus gates Type and decides whether ending the edit is
 * reported.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cstddef>

namespace fd::ui {

namespace {

// `text` cut after `limit` UTF-8 code points (a limit of 0 keeps all of it).
std::string_view CutToLimit(std::string_view text, int limit) {
    if (limit <= 0) {
        return text;
    }
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u;
        // With limit 2, "aéb" is cut at the lead byte of the third code point, byte 3, leaving
        // "aé".
        if (!continuation && count++ == limit) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

// Signals and focus are left out, so a copy starts unfocused. Its label references are the
// source's until OnCloned remaps them.
InputField::InputField(const InputField& other)
    : CloneableComponent(other),
      IPointerClickHandler(other),
      m_text(other.m_text),
      m_textComponent(other.m_textComponent),
      m_placeholder(other.m_placeholder),
      m_characterLimit(other.m_characterLimit) {}

void InputField::SetText(std::string_view text) {
    const std::string_view cut = CutToLimit(text, m_characterLimit);
    if (cut == m_text) {
        Show();
        return;
    }
    // `cut` may view m_text itself, as when SetCharacterLimit calls, so a separate string is built
    // before the assignment.
    m_text = std::string(cut);
    Show();
    m_onValueChanged.Dispatch(m_text);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = std::max(limit, 0);
    SetText(m_text);
}

void InputField::SetTextComponent(Label* label) {
    m_textComponent = engine::ObjectRef<Label>(label);
    Show();
}

void InputField::SetPlaceholder(Label* label) {
    m_placeholder = engine::ObjectRef<Label>(label);
    Show();
}

void InputField::ActivateInputField() {
    m_focused = IsActiveAndEnabled() && IsInteractable();
}

void InputField::DeactivateInputField() {
    if (!m_focused) {
        return;
    }
    // Cleared before the dispatch, so a listener that calls this method again returns early.
    m_focused = false;
    m_onEndEdit.Dispatch(m_text);
}

bool InputField::Type(std::string_view text) {
    // Interactability is checked again because it can change after the field took focus.
    if (!m_focused || !IsInteractable()) {
        return false;
    }
    SetText(m_text + std::string(text));
    return true;
}

void InputField::OnPointerClick(const PointerEventData& /*data*/) {
    ActivateInputField();
}

void InputField::OnCloned(const engine::CloneMap& clones) {
    Selectable::OnCloned(clones);
    m_textComponent = clones.Remap(m_textComponent);
    m_placeholder = clones.Remap(m_placeholder);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Focus is dropped without a report on OnEndEdit.
    m_focused = false;
}

void InputField::Show() {
    if (Label* label = m_textComponent.Get()) {
        label->SetText(m_text);
    }
    if (Label* placeholder = m_placeholder.Get()) {
        placeholder->SetEnabled(m_text.empty());
    }
}

}  // namespace fd::ui

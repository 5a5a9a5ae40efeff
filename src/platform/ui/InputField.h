#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace fd::ui {

// A one-box text input. Headless: there is no keyboard; a click focuses it (when active, enabled
// and interactable) and Type() stands for what the player types into the focused field. The text
// label shows the text; the placeholder label is enabled only while the text is empty.
//
// The character limit counts UTF-8 code points (0: none); text beyond it is cut at a code-point
// boundary, never inside a character. Cloning keeps the two label references (pointed at the
// clones inside the cloned tree); the signals of a clone start empty.
class InputField final : public engine::CloneableComponent<InputField, Selectable>,
                         public IPointerClickHandler {
public:
    InputField() = default;
    InputField(const InputField& other);

    const std::string& Text() const { return m_text; }
    // Replaces the text (cut to the limit); reports on OnValueChanged when it changed.
    void SetText(std::string_view text);

    int CharacterLimit() const { return m_characterLimit; }
    // Values below 0 count as 0. The current text is cut to a new, smaller limit.
    void SetCharacterLimit(int limit);

    Label* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Label* label);
    Label* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Label* label);

    bool IsFocused() const { return m_focused; }
    // Focuses the field when it is active, enabled and interactable.
    void ActivateInputField();
    // Ends editing: reports the text on OnEndEdit when the field was focused.
    void DeactivateInputField();
    // Appends `text` as typed into the focused field (cut to the limit); false, with nothing
    // changed, when the field is not focused or not interactable.
    bool Type(std::string_view text);

    signals::Signal<std::string>& OnValueChanged() { return m_onValueChanged; }
    signals::Signal<std::string>& OnEndEdit() { return m_onEndEdit; }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void OnDisable() override;

private:
    void Show();

    std::string m_text;
    engine::ObjectRef<Label> m_textComponent;
    engine::ObjectRef<Label> m_placeholder;
    signals::Signal<std::string> m_onValueChanged;
    signals::Signal<std::string> m_onEndEdit;
    int m_characterLimit = 0;
    bool m_focused = false;
};

}  // namespace fd::ui

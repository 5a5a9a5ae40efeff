/*
 * Passes clicks of the button on the same game object on as this component's own signal, and reads
 * and writes the caption through a label that may be absent. The click listener lives from enable
 * to disable.
 */
#include "ui/framework/widgets/TextButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace fd {

std::string_view TextButton::Text() const {
    const ui::RichTextLabel* label = _buttonText.Get();
    return label != nullptr ? std::string_view(label->Text()) : std::string_view();
}

void TextButton::SetText(std::string_view text) {
    if (ui::RichTextLabel* label = _buttonText.Get()) {
        label->SetText(text);
    }
}

ui::Button* TextButton::Button() const {
    return GetGameObject().GetComponent<ui::Button>();
}

void TextButton::OnEnable() {
    // Dropped first, so that a repeated enable leaves one listener and a click is raised once.
    m_click.Disconnect();
    if (ui::Button* button = Button()) {
        m_click = button->OnClick().AddListener([this] {
            if (Clicked.ListenerCount() > 0) {
                Clicked.Dispatch();
            }
        });
    }
}

void TextButton::OnDisable() {
    m_click.Disconnect();
}

void TextButton::OnCloned(const engine::CloneMap& clones) {
    _buttonText = clones.Remap(_buttonText);
}

}  // namespace fd

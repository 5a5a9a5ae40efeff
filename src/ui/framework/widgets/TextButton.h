#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd::ui {
class Button;
class RichTextLabel;
}  // namespace fd::ui

namespace fd {

// A button with a caption: it sits next to the platform's button on one object (that button is a
// final class), raises Clicked for the button's clicks while it is switched on, and shows its text
// on its rich-text label. Main thread only.
class TextButton final : public engine::CloneableComponent<TextButton> {
public:
    TextButton() = default;
    TextButton(const TextButton& other) : CloneableComponent(other), _buttonText(other._buttonText) {}

    // The caption's text; empty without a label.
    std::string_view Text() const;
    void SetText(std::string_view text);
    ui::Button* Button() const;

    signals::Signal<> Clicked;
    engine::ObjectRef<ui::RichTextLabel> _buttonText;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    signals::ScopedConnection m_click;
};

}  // namespace fd

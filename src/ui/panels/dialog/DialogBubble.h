#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fd::ui {
class Label;
}

namespace fd {

// The speech bubble of the dialog panel: Show prints a text into its text label (or, for a hint,
// into its hint label) character by character on frame time, CharactersPerSecond of them a
// second; SkipPrintEffect writes the rest at once. A text ends printed when its last character is
// written (an empty one at once). The labels are the panel's, handed over before each Show.
class DialogBubble final : public engine::CloneableComponent<DialogBubble> {
public:
    DialogBubble() = default;
    DialogBubble(const DialogBubble& other)
        : CloneableComponent(other), CharactersPerSecond(other.CharactersPerSecond) {}

    float CharactersPerSecond = 40.0f;

    void SetLabels(ui::Label* text, ui::Label* hint);
    void Show(std::string_view textToShow, bool changeText);
    void SkipPrintEffect();
    // Forgets the text and its label, as printed.
    void Clear();
    bool IsTheEndOfText() const { return m_printed >= m_text.size(); }
    // The text being printed, whole.
    const std::string& Text() const { return m_text; }

protected:
    void Update() override;

private:
    void Write();

    engine::ObjectRef<ui::Label> m_textLabel;
    engine::ObjectRef<ui::Label> m_hintLabel;
    engine::ObjectRef<ui::Label> m_target;
    std::string m_text;
    // Bytes of m_text written so far (always at a character's start).
    std::size_t m_printed = 0;
    double m_elapsed = 0.0;
};

// A character's 3D figure in the dialog panel; its disappearing is an animator trigger.
class DialogCharacter3D final : public engine::CloneableComponent<DialogCharacter3D> {
public:
    static constexpr std::string_view kDisappear = "Disappear";

    DialogCharacter3D() = default;
    DialogCharacter3D(const DialogCharacter3D& other) : CloneableComponent(other) {}

    // Sets "Disappear" on the animator of its object; nothing without one.
    void StartDisappearAnimation();
};

}  // namespace fd

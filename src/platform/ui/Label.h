#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace fd::ui {

// Where a rich-text label places its text: a vertical band (top 256, middle 512, bottom 1024,
// baseline 4096) combined with a horizontal place (left 1, centre 2, right 4, justified 8).
enum class TextAlignment : int {
    TopLeft = 257,
    Top = 258,
    TopRight = 260,
    TopJustified = 264,
    Left = 513,
    Center = 514,
    Right = 516,
    Justified = 520,
    BottomLeft = 1025,
    Bottom = 1026,
    BottomRight = 1028,
    BottomJustified = 1032,
    BaselineLeft = 4097,
    Baseline = 4098,
    BaselineRight = 4100,
    BaselineJustified = 4104,
};

// Base of the text components: the text shown, as set. Headless: nothing is drawn; the text is
// what a screen would show. A label is a Graphic: it has a colour and, like any graphic, takes
// pointer rays unless told otherwise (a press on a button's caption reaches the button).
class Label : public Graphic {
public:
    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text) { m_text = std::string(text); }

protected:
    Label() = default;
    Label(const Label&) = default;

private:
    std::string m_text;
};

// The engine's plain text label: text only.
class TextLabel final : public engine::CloneableComponent<TextLabel, Label> {};

// A rich-text label: text with tags, alignment, font size, word wrapping, auto-sizing and a
// right-to-left layout switch (text laid out from the right edge).
class RichTextLabel final : public engine::CloneableComponent<RichTextLabel, Label> {
public:
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment) { m_alignment = alignment; }

    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }

    bool WordWrapping() const { return m_wordWrapping; }
    void SetWordWrapping(bool wrapping) { m_wordWrapping = wrapping; }

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }

    bool IsRightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft) { m_rightToLeft = rightToLeft; }

private:
    TextAlignment m_alignment = TextAlignment::TopLeft;
    float m_fontSize = 36.0f;
    bool m_wordWrapping = true;
    bool m_autoSize = false;
    bool m_rightToLeft = false;
};

}  // namespace fd::ui

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// The engine's plain text label: text and a whole-number font size.
class TextLabel final : public engine::CloneableComponent<TextLabel, Label> {
public:
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

private:
    int m_fontSize = 14;
};

// An 8-bit RGBA colour of one vertex.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// What a rich-text label laid out, per character: its code, whether it is drawn (a blank or a
// control character is not), the mesh it is drawn in and the first of its four vertices there.
struct TextCharacterInfo {
    char32_t character = 0;
    bool isVisible = false;
    int materialReferenceIndex = 0;
    int vertexIndex = 0;
};

// A word: its first and last character index and its character count.
struct TextWordInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = 0;
    int characterCount = 0;
};

// The vertex colours of one mesh: four per drawn character.
struct TextMeshInfo {
    std::vector<Color32> colors32;
};

struct TextInfo {
    int characterCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextWordInfo> wordInfo;
    std::vector<TextMeshInfo> meshInfo;
};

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

    // Lays the text out now: the characters outside tags (one per byte), the words (runs of
    // letters, digits and apostrophes), and one mesh whose vertices all take the label's colour.
    void ForceMeshUpdate();
    // The last layout; edit its vertex colours and call UpdateVertexData to show them.
    const TextInfo& GetTextInfo() const { return m_textInfo; }
    TextInfo& GetTextInfo() { return m_textInfo; }
    // Uploads the vertex colours only (no new layout).
    void UpdateVertexData() { ++m_vertexUploads; }
    int VertexUploads() const { return m_vertexUploads; }

private:
    TextInfo m_textInfo;
    int m_vertexUploads = 0;
    TextAlignment m_alignment = TextAlignment::TopLeft;
    float m_fontSize = 36.0f;
    bool m_wordWrapping = true;
    bool m_autoSize = false;
    bool m_rightToLeft = false;
};

}  // namespace fd::ui

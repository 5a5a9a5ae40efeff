#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiMesh.h"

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
    void SetText(std::string_view text) {
        if (m_text != text) {
            m_text.assign(text);
            ++m_textChanges;
        }
    }
    // How often the text changed.
    unsigned TextChanges() const { return m_textChanges; }

protected:
    Label() = default;
    Label(const Label&) = default;

private:
    std::string m_text;
    unsigned m_textChanges = 0;
};

// The engine's plain text label: text and a whole-number font size.
class TextLabel final : public engine::CloneableComponent<TextLabel, Label> {
public:
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

private:
    int m_fontSize = 14;
};

// What a rich-text label laid out, per character: its code, whether it is drawn (a blank or a
// control character is not), the mesh it is drawn in, the first of its four vertices there
// (bottom left, top left, top right, bottom right), its line's baseline and its box's corners.
struct TextCharacterInfo {
    char32_t character = 0;
    bool isVisible = false;
    int materialReferenceIndex = 0;
    int vertexIndex = 0;
    int lineNumber = 0;
    float baseLine = 0.0f;
    engine::Vector3 bottomLeft;
    engine::Vector3 topRight;
};

// A word: its first and last character index and its character count.
struct TextWordInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = 0;
    int characterCount = 0;
};

// The vertex positions (in the label's rectangle, pivot at the origin) and colours of one mesh:
// four per drawn character.
struct TextMeshInfo {
    std::vector<engine::Vector3> vertices;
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
//
// Layout, headless and monospaced: every character advances kAdvance x the font size; a line is
// kLineHeight x the font size high, its baseline kAscent x the font size under its top; a drawn
// character's box spans its advance from kDescent x the font size under the baseline to kCapHeight
// x the font size over it. Lines break at newlines; each line is placed by the horizontal
// alignment (justified as left) and the block by the vertical one (baseline: the first baseline
// at the rectangle's centre).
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

    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;
    static constexpr float kAscent = 0.9f;
    static constexpr float kCapHeight = 0.7f;
    static constexpr float kDescent = 0.2f;

    // Lays the text out now: the characters outside tags (one per byte) with their boxes, the
    // words (runs of letters, digits and apostrophes), and one mesh whose vertices all take the
    // label's colour. The storage is kept, so a layout of the same size allocates nothing.
    void ForceMeshUpdate();
    // Whether the text, font size, alignment, colour or rectangle changed since the last layout.
    bool HavePropertiesChanged() const;
    // The last layout; edit its vertices or colours and call UpdateVertexData to show them.
    const TextInfo& GetTextInfo() const { return m_textInfo; }
    TextInfo& GetTextInfo() { return m_textInfo; }
    // The box around the drawn characters of the last layout (zero without any).
    const engine::Bounds& TextBounds() const { return m_textBounds; }
    // Uploads the edited vertex data (positions and colours; no new layout).
    void UpdateVertexData() { ++m_vertexUploads; }
    int VertexUploads() const { return m_vertexUploads; }
    // How often the text was laid out.
    int Layouts() const { return m_layouts; }

private:
    struct LaidOut {
        unsigned textChanges = ~0u;
        float fontSize = 0.0f;
        TextAlignment alignment = TextAlignment::TopLeft;
        Color32 color;
        Rect rect;
    };
    LaidOut Current() const;
    void PlaceCharacters(const Rect& rect);

    LaidOut m_laidOut;
    engine::Bounds m_textBounds{};
    int m_layouts = 0;
    TextInfo m_textInfo;
    int m_vertexUploads = 0;
    TextAlignment m_alignment = TextAlignment::TopLeft;
    float m_fontSize = 36.0f;
    bool m_wordWrapping = true;
    bool m_autoSize = false;
    bool m_rightToLeft = false;
};

}  // namespace fd::ui

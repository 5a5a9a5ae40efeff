/*
 * Lays out tagged text as monospaced character boxes, words and one mesh of quads. ForceMeshUpdate
 * first parses the characters and words, then takes a snapshot of the current settings, sizes the
 * mesh and lets PlaceCharacters fill in positions and bounds. HavePropertiesChanged compares that
 * snapshot with the present settings, so edits made directly to the vertices or colours do not
 * count as a change.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace fd::ui {

namespace {

bool InWord(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '\'';
}

}  // namespace

void RichTextLabel::ForceMeshUpdate() {
    TextInfo& info = m_textInfo;
    info.characterInfo.clear();
    info.wordInfo.clear();
    if (info.meshInfo.empty()) {
        info.meshInfo.emplace_back();
    }
    info.meshInfo.resize(1);
    const std::string& text = Text();
    int vertex = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' with no '>' anywhere after it is kept as an ordinary character. "a<b>c" gives
            // two characters, while "1 < 2" gives all five.
            if (close != std::string::npos) {
                i = close;  // a tag is markup, not a character
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        TextCharacterInfo character;
        character.character = c;
        character.isVisible = std::isspace(c) == 0 && std::iscntrl(c) == 0;
        // A blank gets the index of the next drawn character, so the index is only meaningful with
        // isVisible set. "a b" gives 0, 4 and 4, and eight vertices in all.
        character.vertexIndex = vertex;
        if (character.isVisible) {
            vertex += 4;
        }
        info.characterInfo.push_back(character);
    }
    info.characterCount = static_cast<int>(info.characterInfo.size());
    // Words are found among the laid-out characters, so a tag inside a word does not split it.
    // "it's ok" gives the words 0 to 3 and 5 to 6.
    for (int i = 0; i < info.characterCount;) {
        if (!InWord(static_cast<char>(info.characterInfo[static_cast<std::size_t>(i)].character))) {
            ++i;
            continue;
        }
        TextWordInfo word;
        word.firstCharacterIndex = i;
        while (i < info.characterCount &&
               InWord(static_cast<char>(info.characterInfo[static_cast<std::size_t>(i)].character))) {
            ++i;
        }
        word.lastCharacterIndex = i - 1;
        word.characterCount = i - word.firstCharacterIndex;
        info.wordInfo.push_back(word);
    }
    // Taken once, so that the colours, the placement and later comparisons all rest on the same
    // values.
    m_laidOut = Current();
    info.meshInfo[0].colors32.assign(static_cast<std::size_t>(vertex), m_laidOut.color);
    // PlaceCharacters writes by index and relies on this size.
    info.meshInfo[0].vertices.resize(static_cast<std::size_t>(vertex));
    PlaceCharacters(m_laidOut.rect);
    ++m_layouts;
}

RichTextLabel::LaidOut RichTextLabel::Current() const {
    return LaidOut{TextChanges(), m_fontSize, m_alignment, VertexColor(), GetPixelAdjustedRect()};
}

// The snapshot's initial change count of ~0u differs from a new label's 0, so a label that was
// never laid out reports a change.
bool RichTextLabel::HavePropertiesChanged() const {
    const LaidOut now = Current();
    return now.textChanges != m_laidOut.textChanges || now.fontSize != m_laidOut.fontSize ||
           now.alignment != m_laidOut.alignment || !(now.color == m_laidOut.color) ||
           !(now.rect == m_laidOut.rect);
}

void RichTextLabel::PlaceCharacters(const Rect& rect) {
    TextInfo& info = m_textInfo;
    const float size = m_fontSize;
    const float advance = kAdvance * size;
    const float lineHeight = kLineHeight * size;
    // The low four bits hold the horizontal place and the rest the vertical band: 258 splits into
    // 2 and 256.
    const int horizontal = static_cast<int>(m_alignment) & 15;
    const int vertical = static_cast<int>(m_alignment) & ~15;
    int lines = 1;
    for (const TextCharacterInfo& character : info.characterInfo) {
        lines += character.character == '\n' ? 1 : 0;
    }
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    float firstBaseline = rect.max.y - kAscent * size;  // top
    if (vertical == 512) {
        // At size 10 two lines make a block 24 high. Around a centre at y 50 its top is at 62, so
        // the baselines fall at 53 and 41.
        firstBaseline = rect.Center().y + blockHeight * 0.5f - kAscent * size;
    } else if (vertical == 1024) {
        firstBaseline = rect.min.y + blockHeight - kAscent * size;
    } else if (vertical == 4096) {
        firstBaseline = rect.Center().y;
    }
    std::vector<engine::Vector3>& vertices = info.meshInfo[0].vertices;
    bool any = false;
    engine::Vector3 low{};
    engine::Vector3 high{};
    std::size_t lineStart = 0;
    int line = 0;
    const std::size_t count = info.characterInfo.size();
    // The bound is inclusive so that an empty line after a final newline still counts, in
    // agreement with `lines` above.
    while (lineStart <= count) {
        std::size_t lineEnd = lineStart;
        while (lineEnd < count && info.characterInfo[lineEnd].character != '\n') {
            ++lineEnd;
        }
        // The newline is not part of the width, but trailing blanks are. Four characters at size
        // 10 are 20 wide, so centred on x 50 they start at 40.
        const float width = static_cast<float>(lineEnd - lineStart) * advance;
        float x = rect.min.x;
        if (horizontal == 2) {
            x = rect.Center().x - width * 0.5f;
        } else if (horizontal == 4) {
            x = rect.max.x - width;
        }
        const float baseline = firstBaseline - static_cast<float>(line) * lineHeight;
        // The range takes in the line's own newline, which gets a line number and a box too; the
        // last line has none, hence the cap at `count`.
        for (std::size_t i = lineStart; i < std::min(lineEnd + 1, count); ++i, x += advance) {
            TextCharacterInfo& character = info.characterInfo[i];
            character.lineNumber = line;
            character.baseLine = baseline;
            character.bottomLeft = {x, baseline - kDescent * size, 0.0f};
            character.topRight = {x + advance, baseline + kCapHeight * size, 0.0f};
            // Blanks have no vertices to write and do not widen the bounds.
            if (!character.isVisible) {
                continue;
            }
            const auto v = static_cast<std::size_t>(character.vertexIndex);
            vertices[v] = character.bottomLeft;
            vertices[v + 1] = {character.bottomLeft.x, character.topRight.y, 0.0f};
            vertices[v + 2] = character.topRight;
            vertices[v + 3] = {character.topRight.x, character.bottomLeft.y, 0.0f};
            // The first drawn character seeds the bounds; starting from zero would stretch them to
            // the origin.
            if (!any) {
                low = character.bottomLeft;
                high = character.topRight;
                any = true;
            }
            low = {std::min(low.x, character.bottomLeft.x), std::min(low.y, character.bottomLeft.y), 0.0f};
            high = {std::max(high.x, character.topRight.x), std::max(high.y, character.topRight.y), 0.0f};
        }
        lineStart = lineEnd + 1;
        ++line;
    }
    m_textBounds = any ? engine::Bounds::FromMinMax(low, high) : engine::Bounds{};
}

}  // namespace fd::ui

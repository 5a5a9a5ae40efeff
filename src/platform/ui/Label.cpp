#include "platform/ui/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fd::ui {

namespace {

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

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
            if (close != std::string::npos) {
                i = close;  // a tag is markup, not a character
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        TextCharacterInfo character;
        character.character = c;
        character.isVisible = std::isspace(c) == 0 && std::iscntrl(c) == 0;
        character.vertexIndex = vertex;
        if (character.isVisible) {
            vertex += 4;
        }
        info.characterInfo.push_back(character);
    }
    info.characterCount = static_cast<int>(info.characterInfo.size());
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
    const engine::Color& colour = GetColor();
    info.meshInfo[0].colors32.assign(static_cast<std::size_t>(vertex),
                                     Color32{Byte(colour.r), Byte(colour.g), Byte(colour.b), Byte(colour.a)});
}

}  // namespace fd::ui

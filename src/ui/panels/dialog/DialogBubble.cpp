/*
 * Reveals a text over time by growing a byte count, m_printed, and rewriting the label with that
 * prefix. SetLabels comes before Show, which picks the target label and resets progress; Update
 * then advances it per frame until the count reaches the text's size. Clear drops the target,
 * after which nothing is written.
 */
#include "ui/panels/dialog/DialogBubble.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"

namespace fd {

namespace {

// The byte index after `count` UTF-8 characters of `text` from `from`, at most its end.
std::size_t AdvanceCharacters(const std::string& text, std::size_t from, std::size_t count) {
    std::size_t at = from;
    while (count > 0 && at < text.size()) {
        ++at;
        // Continuation bytes have the form 10xxxxxx; skipping them keeps a character whole, so
        // "éa" with count 1 stops at byte 2.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) {
            ++at;
        }
        --count;
    }
    return at;
}

}  // namespace

void DialogBubble::SetLabels(ui::Label* text, ui::Label* hint) {
    m_textLabel = engine::ObjectRef<ui::Label>(text);
    m_hintLabel = engine::ObjectRef<ui::Label>(hint);
}

void DialogBubble::Show(std::string_view textToShow, bool changeText) {
    GetGameObject().SetActive(true);
    // True sends the text to the hint label.
    m_target = changeText ? m_hintLabel : m_textLabel;
    m_text = std::string(textToShow);
    m_printed = 0;
    m_elapsed = 0.0;
    Write();
}

void DialogBubble::SkipPrintEffect() {
    m_printed = m_text.size();
    Write();
}

void DialogBubble::Clear() {
    m_text.clear();
    m_printed = 0;
    m_target.Reset();
}

void DialogBubble::Update() {
    if (IsTheEndOfText()) {
        return;
    }
    const engine::Engine* engine = GetEngine();
    m_elapsed += engine != nullptr ? engine->Time().deltaTime : 0.0f;
    // Counted from the total time, so fractions carry over: 0.06 s at 40 a second is 2.4, thus 2
    // characters.
    const double due = std::floor(m_elapsed * std::max(0.0f, CharactersPerSecond));
    const std::size_t wanted = AdvanceCharacters(m_text, 0, static_cast<std::size_t>(due));
    if (wanted != m_printed) {
        m_printed = wanted;
        Write();
    }
}

void DialogBubble::Write() {
    if (ui::Label* label = m_target.Get()) {
        label->SetText(std::string_view(m_text).substr(0, m_printed));
    }
}

void DialogCharacter3D::StartDisappearAnimation() {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(kDisappear);
    }
}

}  // namespace fd

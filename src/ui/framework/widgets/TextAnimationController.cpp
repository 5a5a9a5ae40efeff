/*
 * Reveals a label's text character by character. Starting caches the label's colour and builds one
 * pair per character, the pause after it and its fade time; after an initial wait the whole text
 * turns transparent. Run then walks the pairs as a state machine, InitWait, Pause, WaitEnd and
 * Idle, queueing a fade for each visible character and raising the alpha of its vertices. When the
 * last fade has ended, the cached colour goes back on the label. Update drives it with the frame
 * time, and enabling or disabling the component starts or stops it.
 */
#include "ui/framework/widgets/TextAnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/ui/Label.h"

namespace fd {

namespace {

std::uint8_t Byte(float value) {
    // Rounds to nearest, so 0.5 gives 128; without the clamp, 1.2 would become 306 and wrap to 50.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Copies the settings only. The phase, pairs, fades and cached delay table are left out, so a
// clone of a running animation does not continue it.
TextAnimationController::TextAnimationController(const TextAnimationController& other)
    : engine::CloneableComponent<TextAnimationController>(other),
      _textHolder(other._textHolder),
      _wordSpeedMultiplier(other._wordSpeedMultiplier),
      _wordShowSpeedMultiplier(other._wordShowSpeedMultiplier),
      _timeCharShow(other._timeCharShow),
      _delayInit(other._delayInit),
      _delayCharShowFast(other._delayCharShowFast),
      _delayCharShowShort(other._delayCharShowShort),
      _delayCharShowLong(other._delayCharShowLong),
      _delayCharShowVeryLong(other._delayCharShowVeryLong) {}

void TextAnimationController::OnCloned(const engine::CloneMap& clones) {
    _textHolder = clones.Remap(_textHolder);
}

void TextAnimationController::OnEnable() {
    StartAnimateText();
}

void TextAnimationController::OnDisable() {
    // The animation made the label transparent: put its colour back, or the next switch-on would
    // take the transparent colour for the real one.
    StopAnimateText();
}

void TextAnimationController::Update() {
    const engine::Engine* engine = GetEngine();
    Step(engine != nullptr ? engine->Time().deltaTime : 0.0f);
}

float TextAnimationController::GetDelayDuration(CharDelayID id) {
    // Built on first use, so later changes to the delay fields have no effect on this instance.
    // The enum's value is the index, and the array order must match it.
    if (!_delays) {
        _delays = std::array<float, 5>{0.0f, _delayCharShowFast, _delayCharShowShort, _delayCharShowLong,
                                       _delayCharShowVeryLong};
    }
    return (*_delays)[static_cast<std::size_t>(id)];
}

// An entry in _charsDelays wins over the general rule. Otherwise control characters take no pause
// and everything else, a space included, takes the fast one.
TextAnimationController::CharDelayID TextAnimationController::GetCharDelay(char32_t ch) const {
    if (const auto it = _charsDelays.find(ch); it != _charsDelays.end()) {
        return it->second;
    }
    const bool control = ch < 0x20 || (ch >= 0x7f && ch < 0xa0);
    return control ? CharDelayID::None : CharDelayID::Fast;
}

// Skips zero characters at the end only: 'H', 'i', 0 gives 1, and a zero between other characters
// still counts. Text with no characters gives -1, which makes both delay lists empty.
int TextAnimationController::LastCharacter(const ui::RichTextLabel& text) {
    const ui::TextInfo& info = text.GetTextInfo();
    for (int i = info.characterCount - 1; i >= 0; --i) {
        if (info.characterInfo[static_cast<std::size_t>(i)].character != 0) {
            return i;
        }
    }
    return -1;
}

std::vector<float> TextAnimationController::GetDelayes(const ui::RichTextLabel& text) {
    std::vector<float> delays;
    const int last = LastCharacter(text);
    for (int i = 0; i <= last; ++i) {
        delays.push_back(GetDelayDuration(
            GetCharDelay(text.GetTextInfo().characterInfo[static_cast<std::size_t>(i)].character)));
    }
    return delays;
}

std::vector<float> TextAnimationController::GetShowDelayes(const ui::RichTextLabel& text) const {
    return std::vector<float>(static_cast<std::size_t>(LastCharacter(text) + 1), _timeCharShow);
}

// Scales each character's pause and fade time by its place in its word. A four-character word
// samples the curves at 0, 0.25, 0.5 and 0.75. Characters outside any word keep their plain
// values.
std::vector<TextAnimationController::Pair> TextAnimationController::GetDelayesByWord(
    const ui::RichTextLabel& text, const std::vector<float>& delays,
    const std::vector<float>& showTimes) const {
    std::vector<Pair> pairs;
    const std::size_t count = std::min(delays.size(), showTimes.size());
    pairs.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        pairs.emplace_back(delays[i], showTimes[i]);
    }
    for (const ui::TextWordInfo& word : text.GetTextInfo().wordInfo) {
        const int first = word.firstCharacterIndex;
        // A word may reach past the trimmed lists, so its end is cut to their length.
        const int end = std::min(word.lastCharacterIndex + 1, static_cast<int>(pairs.size()));
        const int n = word.characterCount;
        if (n <= 0) {
            continue;
        }
        for (int i = first; i < end; ++i) {
            const float r = static_cast<float>(i - first) / static_cast<float>(n);
            const auto at = static_cast<std::size_t>(i);
            // A missing curve leaves the values unscaled.
            if (_wordSpeedMultiplier) {
                // Scales from the input list, not from the pair, so a character covered twice is
                // not multiplied twice.
                pairs[at].first = delays[at] * _wordSpeedMultiplier->Evaluate(r);
            }
            if (_wordShowSpeedMultiplier) {
                pairs[at].second = showTimes[at] * _wordShowSpeedMultiplier->Evaluate(r);
            }
        }
    }
    return pairs;
}

void TextAnimationController::StartAnimateText() {
    ui::RichTextLabel* text = _textHolder.Get();
    if (text == nullptr) {
        return;
    }
    if (IsAnimating()) {
        // A running animation has the label transparent, so the colour must be restored before the
        // next line caches it.
        FinaizeAnimationText();
    }
    _colorTextCache = text->GetColor();
    // The character and word data read below must belong to the current text.
    text->ForceMeshUpdate();
    m_pairs = GetDelayesByWord(*text, GetDelayes(*text), GetShowDelayes(*text));
    m_fades.clear();
    m_fades.reserve(m_pairs.size());
    m_next = 0;
    m_phase = Phase::InitWait;
    m_waitTime = 0.0f;
    m_waitDuration = _delayInit;
    m_waitStarted = false;
    Run(0.0f);  // a routine runs to its first wait at once
}

// The check matters: finishing while idle would put an old cached colour over whatever the label
// has now.
void TextAnimationController::StopAnimateText() {
    if (IsAnimating()) {
        FinaizeAnimationText();
    }
}

void TextAnimationController::FinaizeAnimationText() {
    if (ui::RichTextLabel* text = _textHolder.Get()) {
        text->SetColor(_colorTextCache);
        ApplyColourToVertices(*text);
    }
    m_phase = Phase::Idle;
    m_fades.clear();
}

void TextAnimationController::ApplyColourToVertices(ui::RichTextLabel& text) const {
    const engine::Color& c = text.GetColor();
    const ui::Color32 colour{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    // Fills every vertex of every mesh, alpha included, so this both hides the whole text and
    // restores it.
    for (ui::TextMeshInfo& mesh : text.GetTextInfo().meshInfo) {
        std::fill(mesh.colors32.begin(), mesh.colors32.end(), colour);
    }
    text.UpdateVertexData();
}

// Sets the alpha of the character's four vertices and leaves their colour. The indices were read
// when the fade was queued, and the mesh may have changed since, hence the range checks.
void TextAnimationController::UpdateCharView(ui::RichTextLabel& text, int mesh, int vertexIndex,
                                             std::uint8_t alpha) {
    std::vector<ui::TextMeshInfo>& meshes = text.GetTextInfo().meshInfo;
    if (mesh < 0 || static_cast<std::size_t>(mesh) >= meshes.size()) {
        return;
    }
    std::vector<ui::Color32>& colours = meshes[static_cast<std::size_t>(mesh)].colors32;
    for (int v = vertexIndex; v < vertexIndex + 4; ++v) {
        if (v >= 0 && static_cast<std::size_t>(v) < colours.size()) {
            colours[static_cast<std::size_t>(v)].a = alpha;
        }
    }
    text.UpdateVertexData();
}

// Moves every queued fade on by one step. The first step only starts a fade's clock and ignores
// the frame time. With a duration of 0.5 and steps of 0.25, the second step gives progress 0.5 and
// alpha 127, and the third gives 255 and ends the fade. A duration of zero or less shows the
// character fully on the first step.
void TextAnimationController::UpdateFades(float deltaTime) {
    ui::RichTextLabel* text = _textHolder.Get();
    for (Fade& fade : m_fades) {
        // Below zero means there is nothing to draw on this step.
        float progress = -1.0f;
        bool ended = false;
        if (!fade.started) {
            fade.started = true;
            fade.time = 0.0f;
            if (fade.duration <= 0.0f) {
                progress = 1.0f;
                ended = true;
            }
        } else {
            fade.time += deltaTime;
            if (fade.time / fade.duration < 1.0f) {
                progress = fade.time / fade.duration;
            }
            if (fade.time >= fade.duration) {
                progress = 1.0f;
                ended = true;
            }
        }
        if (progress >= 0.0f && text != nullptr) {
            UpdateCharView(*text, fade.mesh, fade.vertexIndex, static_cast<std::uint8_t>(255.0f * progress));
        }
        if (ended) {
            fade.duration = -1.0f;  // marks it for removal
            fade.started = false;
        }
    }
    // Removal waits until the loop is over, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(m_fades, [](const Fade& fade) { return fade.duration < 0.0f && !fade.started; });
}

void TextAnimationController::Step(float deltaTime) {
    if (IsAnimating()) {
        Run(deltaTime);
    }
}

// Goes through the phases until a wait needs another frame. Time left over from a wait is dropped
// and the next positive wait starts from zero, so at most one positive pause ends per call: pauses
// shorter than a frame still take a frame each.
void TextAnimationController::Run(float deltaTime) {
    ui::RichTextLabel* text = _textHolder.Get();
    if (text == nullptr) {
        m_phase = Phase::Idle;
        return;
    }
    // Each wait: started at once (ending at once when its duration is not positive) or a frame
    // later by the frame's time; a pause advances the fades on each of its steps.
    const auto wait = [&](bool fadesFollow) -> bool {
        if (!m_waitStarted) {
            m_waitStarted = true;
            m_waitTime = 0.0f;
            if (m_waitDuration <= 0.0f) {
                if (fadesFollow) {
                    UpdateFades(deltaTime);
                }
                m_waitStarted = false;
                return true;
            }
            return false;
        }
        m_waitTime += deltaTime;
        // Only a positive duration gets this far, so the division is defined. This call covers
        // steps inside the wait and the one further down covers the step that ends it, so the
        // fades move once per step.
        if (m_waitTime / m_waitDuration < 1.0f && fadesFollow) {
            UpdateFades(deltaTime);
        }
        if (m_waitTime < m_waitDuration) {
            return false;
        }
        if (fadesFollow) {
            UpdateFades(deltaTime);
        }
        m_waitStarted = false;
        return true;
    };
    while (true) {
        switch (m_phase) {
            case Phase::Idle: return;
            case Phase::InitWait: {
                if (!wait(false)) {
                    return;
                }
                // Keeps the colour and drops only the alpha, so a fade has just the alpha to
                // raise. Until this point the text shows in its normal colour.
                text->SetColor({_colorTextCache.r, _colorTextCache.g, _colorTextCache.b, 0.0f});
                ApplyColourToVertices(*text);
                m_phase = Phase::Pause;
                m_next = 0;
                break;
            }
            case Phase::Pause: {
                // Empty text arrives here with no pairs and no fades, and finishes within the same
                // call.
                if (m_next >= m_pairs.size()) {
                    m_phase = Phase::WaitEnd;
                    break;
                }
                // Only on the first step of a pause; otherwise each frame of it would queue
                // another fade for the same character.
                if (!m_waitStarted) {
                    const ui::TextInfo& info = text->GetTextInfo();
                    // Invisible characters such as spaces get no fade but still take their pause.
                    if (m_next < info.characterInfo.size() && info.characterInfo[m_next].isVisible) {
                        const ui::TextCharacterInfo& character = info.characterInfo[m_next];
                        m_fades.push_back(Fade{character.vertexIndex, character.materialReferenceIndex, 0.0f,
                                               m_pairs[m_next].second, false});
                    }
                    m_waitDuration = m_pairs[m_next].first;
                }
                if (!wait(true)) {
                    return;
                }
                ++m_next;
                break;
            }
            case Phase::WaitEnd: {
                // Fades can outlast the last pause, so the colour is restored only once the list
                // is empty; restoring it earlier would make half-faded characters jump to full.
                if (m_fades.empty()) {
                    FinaizeAnimationText();
                    return;
                }
                UpdateFades(deltaTime);
                return;
            }
        }
    }
}

}  // namespace fd

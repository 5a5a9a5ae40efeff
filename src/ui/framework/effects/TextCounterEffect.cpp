/*
 * Animates an integer in a label and pairs two such counters around a separator. Writing a value
 * either shows it at once or makes it the goal and starts Play, which works out the step size and
 * takes the first step; Update takes the others when they fall due. The value on the label and the
 * goal are kept apart, so a new goal in mid-count continues from the number on screen. The paired
 * component holds no numbers itself: it turns strings into writes on its counters and tolerates
 * absent ones.
 */
#include "ui/framework/effects/TextCounterEffect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"

namespace fd {

namespace {

// During a count this is the number on screen, not the goal.
std::string ShownValue(const engine::ObjectRef<TextCounterEffect>& counter) {
    const TextCounterEffect* effect = counter.Get();
    return effect != nullptr ? std::to_string(effect->text()) : std::string();
}

void WriteValue(const engine::ObjectRef<TextCounterEffect>& counter, std::string_view text) {
    TextCounterEffect* effect = counter.Get();
    if (effect == nullptr) {
        return;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12a", "+5", an empty text and 3000000000 are all
    // refused, while "-5" passes.
    if (error != std::errc() || end != text.data() + text.size()) {
        return;
    }
    effect->text(value);
}

void ColourOf(const engine::ObjectRef<TextCounterEffect>& counter, const engine::Color& color) {
    const TextCounterEffect* effect = counter.Get();
    if (ui::Label* label = effect != nullptr ? effect->TextComponent() : nullptr) {
        label->SetColor(color);
    }
}

}  // namespace

// --- TextCounterEffect ---

TextCounterEffect::TextCounterEffect(const TextCounterEffect& other)
    : CloneableComponent(other),
      IsPercent(other.IsPercent),
      _sleep(other._sleep),
      m_textComponent(other.m_textComponent) {}

TextCounterEffect::~TextCounterEffect() = default;

ui::Label* TextCounterEffect::TextComponent() const {
    return m_textComponent.Get();
}

void TextCounterEffect::TextComponent(ui::Label* label) {
    m_textComponent = label;
}

void TextCounterEffect::OnCloned(const engine::CloneMap& clones) {
    m_textComponent = clones.Remap(m_textComponent);
}

double TextCounterEffect::GameTime() const {
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

std::string TextCounterEffect::Format(std::int32_t value, bool isPercent) {
    std::string text = std::to_string(value);
    if (isPercent) {
        text += '%';
    }
    // The bound guarantees at least four characters, so size() - 3 stays inside the text. Negative
    // values get no blank: -1500 stays "-1500".
    if (value >= 1000) {
        text.insert(text.size() - 3, 1, ' ');
    }
    return text;
}

std::string TextCounterEffect::GetStringValue() const {
    return Format(m_oldValue, IsPercent);
}

void TextCounterEffect::Show() const {
    if (ui::Label* label = m_textComponent.Get()) {
        label->SetText(GetStringValue());
        return;
    }
    engine::Log::Error("Text Component is null " +
                       (HasGameObject() ? GetGameObject().Name() : std::string()));
}

void TextCounterEffect::text(std::int32_t value) {
    if (!HasGameObject() || IsDestroyed()) {
        return;
    }
    // A count needs an active object and an earlier value to start from; otherwise the value
    // becomes the shown one directly.
    if (GetGameObject().ActiveInHierarchy() && m_isInitialized) {
        m_newValue = value;
        Play();
        return;
    }
    m_isInitialized = true;
    m_oldValue = value;
    Show();
}

void TextCounterEffect::OnEnable() {
    // Makes the next write show at once instead of counting up from a number left from before the
    // object was switched on.
    m_isInitialized = false;
    BaseSpecialEffect::OnEnable();
}

void TextCounterEffect::Play() {
    // A count still running is ended first, so each run gets its own Stop before the next Play.
    // The number reached stays as the new start.
    if (IsPlaying()) {
        Stop();
    }
    BaseSpecialEffect::Play();
    // The difference of two 32-bit values needs 33 bits: it is taken wide, and the step (counted
    // in floats, as the count's timing is) is kept within 1..the largest 32-bit value.
    const std::int64_t difference = std::llabs(static_cast<std::int64_t>(m_oldValue) - m_newValue);
    // With _sleep 0.02 a difference of 110 gives floor(4.4) + 1 = 5, so 22 steps. The added 1
    // keeps small differences moving.
    const float step = std::floor(2.0f * _sleep * static_cast<float>(difference)) + 1.0f;
    // Written as a negation so that NaN, for which every comparison is false, also ends up at 1.
    if (!(step >= 1.0f)) {
        m_step = 1;
    } else if (step >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        m_step = std::numeric_limits<std::int32_t>::max();
    } else {
        m_step = static_cast<std::int32_t>(step);
    }
    // Set before CountStep, which may call Stop straight away when the value is already shown; set
    // afterwards, the flag would stay on.
    m_counting = true;
    CountStep();
}

void TextCounterEffect::Stop() {
    m_counting = false;
    BaseSpecialEffect::Stop();
}

void TextCounterEffect::Update() {
    // The tolerance lets a frame that lands a hair before the due time take the step, instead of
    // losing a whole frame to rounding.
    if (m_counting && GameTime() + engine::kFrameTimeTolerance >= m_nextStep) {
        CountStep();
    }
}

void TextCounterEffect::CountStep() {
    // The goal is noticed one step late: the last number is shown, and the effect stops when the
    // next step falls due.
    if (m_newValue == m_oldValue) {
        Stop();
        return;
    }
    const std::int64_t from = m_oldValue;
    const std::int64_t to = m_newValue;
    // Taken in 64 bits so that adding the step cannot overflow, and limited to the goal: 98 with a
    // step of 5 towards 100 gives 100.
    const std::int64_t next = from < to ? std::min(from + m_step, to) : std::max(from - m_step, to);
    m_oldValue = static_cast<std::int32_t>(next);
    Show();
    // Counted from now, not from the previous due time, so a slow frame lengthens the count and no
    // steps are caught up in a burst.
    m_nextStep = GameTime() + static_cast<double>(_sleep);
}

// --- TextTwoValuesCounterEffect ---

TextTwoValuesCounterEffect::TextTwoValuesCounterEffect(const TextTwoValuesCounterEffect&) = default;

TextTwoValuesCounterEffect::~TextTwoValuesCounterEffect() = default;

void TextTwoValuesCounterEffect::ValueLabel(TextCounterEffect* counter) {
    m_value = counter;
}

void TextTwoValuesCounterEffect::SecondValueLabel(TextCounterEffect* counter) {
    m_secondValue = counter;
}

void TextTwoValuesCounterEffect::Separator(ui::Label* label) {
    m_separator = label;
}

// The copy constructor copies the references as they are; they are passed through the clone map
// here.
void TextTwoValuesCounterEffect::OnCloned(const engine::CloneMap& clones) {
    m_value = clones.Remap(m_value);
    m_secondValue = clones.Remap(m_secondValue);
    m_separator = clones.Remap(m_separator);
}

std::string TextTwoValuesCounterEffect::Text() const {
    const ui::Label* separator = m_separator.Get();
    return separator != nullptr ? separator->Text() : std::string();
}

void TextTwoValuesCounterEffect::Text(std::string_view text) {
    if (ui::Label* separator = m_separator.Get()) {
        separator->SetText(text);
    }
}

std::string TextTwoValuesCounterEffect::Value() const {
    return ShownValue(m_value);
}

// A parsed value goes through the counter's own text(), so it counts or appears at once by that
// counter's state.
void TextTwoValuesCounterEffect::Value(std::string_view value) {
    WriteValue(m_value, value);
}

std::string TextTwoValuesCounterEffect::SecondValue() const {
    return ShownValue(m_secondValue);
}

void TextTwoValuesCounterEffect::SecondValue(std::string_view value) {
    WriteValue(m_secondValue, value);
}

void TextTwoValuesCounterEffect::SetFirstValueColor(const engine::Color& color) {
    ColourOf(m_value, color);
}

void TextTwoValuesCounterEffect::SetSecondValueColor(const engine::Color& color) {
    ColourOf(m_secondValue, color);
}

}  // namespace fd

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::ui {
class Label;
}

namespace fd {

// Counts a label from the value it shows to a new one in steps of |difference| × 2 × _sleep + 1,
// one step every _sleep seconds (the first at once), so a count takes about half a second whatever
// the difference. The first value written after the effect is switched on, and every value written
// while its object is inactive, is shown at once. A value of 1000 or more gets one blank three
// characters before the end ("1 234", "1234 567", with the percent sign "15 00%"). A missing label
// is logged ("Text Component is null ") and the value still kept. Main thread only.
class TextCounterEffect final : public engine::CloneableComponent<TextCounterEffect, BaseSpecialEffect> {
public:
    TextCounterEffect() = default;
    TextCounterEffect(const TextCounterEffect& other);
    ~TextCounterEffect() override;

    ui::Label* TextComponent() const;
    void TextComponent(ui::Label* label);

    // The value shown.
    std::int32_t text() const { return m_oldValue; }
    void text(std::int32_t value);
    std::string GetStringValue() const;
    // The text of `value` as the effect shows it.
    static std::string Format(std::int32_t value, bool isPercent);
    std::int32_t Step() const { return m_step; }

    void Play() override;
    void Stop() override;

    bool IsPercent = false;
    // Seconds between two steps.
    float _sleep = 0.02f;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void CountStep();
    void Show() const;
    double GameTime() const;

    engine::ObjectRef<ui::Label> m_textComponent;
    std::int32_t m_newValue = 0;
    std::int32_t m_oldValue = 0;
    bool m_isInitialized = false;
    std::int32_t m_step = 1;
    bool m_counting = false;
    double m_nextStep = 0.0;
};

// Two counters and a separator label shown as one ("3/10"). Main thread only.
class TextTwoValuesCounterEffect final : public engine::CloneableComponent<TextTwoValuesCounterEffect> {
public:
    TextTwoValuesCounterEffect() = default;
    TextTwoValuesCounterEffect(const TextTwoValuesCounterEffect& other);
    ~TextTwoValuesCounterEffect() override;

    void ValueLabel(TextCounterEffect* counter);
    void SecondValueLabel(TextCounterEffect* counter);
    void Separator(ui::Label* label);

    // The separator's text (empty without one; writing without one does nothing).
    std::string Text() const;
    void Text(std::string_view text);
    // The counters' shown values in decimal (empty without the counter); writing parses a decimal
    // 32-bit integer (other text is the caller's error: the counter is left alone).
    std::string Value() const;
    void Value(std::string_view value);
    std::string SecondValue() const;
    void SecondValue(std::string_view value);
    void SetFirstValueColor(const engine::Color& color);
    void SetSecondValueColor(const engine::Color& color);

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<TextCounterEffect> m_value;
    engine::ObjectRef<TextCounterEffect> m_secondValue;
    engine::ObjectRef<ui::Label> m_separator;
};

}  // namespace fd

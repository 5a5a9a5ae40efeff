/*
 * Keeps a number within a range and signals its changes. Each setter ends in SetValue, so a new
 * range or rounding mode dispatches only if it alters the value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace fd::ui {

Slider::Slider(const Slider& other)
    : CloneableComponent(other),
      m_min(other.m_min),
      m_max(other.m_max),
      m_value(other.m_value),
      m_wholeNumbers(other.m_wholeNumbers) {}

float Slider::Limited(float value) const {
    // A stored NaN never equals itself, so SetValue would dispatch on each call.
    if (std::isnan(value)) {
        value = m_min;
    }
    value = std::clamp(value, m_min, m_max);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::SetRange(float min, float max) {
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

void Slider::SetValue(float value) {
    const float limited = Limited(value);
    if (limited == m_value) {
        return;
    }
    m_value = limited;
    m_onValueChanged.Dispatch(m_value);
}

float Slider::NormalizedValue() const {
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

void Slider::SetNormalizedValue(float value) {
    // In the range 10 to 30, 0.25 gives 15; NaN counts as 0, the minimum.
    SetValue(m_min + (m_max - m_min) * (std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f)));
}

}  // namespace fd::ui

#pragma once

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"

namespace fd::ui {

// A slider's value between a minimum and a maximum (whole numbers when asked), and where it sits
// between them (its normalised value, 0 at the minimum, 1 at the maximum; 0 when the two are
// equal). Headless: there is no handle to drag; code sets the value. OnValueChanged is raised with
// the new value after each change.
class Slider final : public engine::CloneableComponent<Slider> {
public:
    Slider() = default;
    Slider(const Slider& other);

    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    // Sets both ends (swapped when given the wrong way round) and keeps the value between them.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return m_value; }
    void SetValue(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    signals::Signal<float>& OnValueChanged() { return m_onValueChanged; }

private:
    float Limited(float value) const;

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    signals::Signal<float> m_onValueChanged;
};

}  // namespace fd::ui

#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace fd::ui {
class Button;
class RichTextLabel;
class Selectable;
}  // namespace fd::ui

namespace fd {

class DiscreteCountInput;

class SignalOnDiscreteInputCahnged : public signals::Signal<DiscreteCountInput*> {};

// Turns press-and-hold on the control of its object into signals: the start on the press, the
// end on the release, and, while held over the control and past `HoverStartDelay`, a repeat once
// per frame. Leaving the control pauses the repeat; the hold time runs on across an exit and a
// return.
class HoverEventTrigger final : public engine::CloneableComponent<HoverEventTrigger>,
                                public ui::IPointerDownHandler,
                                public ui::IPointerUpHandler,
                                public ui::IPointerEnterHandler,
                                public ui::IPointerExitHandler {
public:
    HoverEventTrigger() = default;
    HoverEventTrigger(const HoverEventTrigger& other) : HoverStartDelay(other.HoverStartDelay) {}

    float HoverStartDelay = 0.67f;
    signals::Signal<> SignalOnButtonHover;
    signals::Signal<> SignalOnButtonHoverStart;
    signals::Signal<> SignalOnButtonHoverEnd;

    bool IsHover() const { return _isHover; }
    float TimeSinceHover() const { return _timeSinceHover; }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnPointerEnter(const ui::PointerEventData& data) override;
    void OnPointerExit(const ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool _isHover = false;
    bool _hoverButExit = false;
    float _timeSinceHover = 0.0f;
    engine::ObjectRef<ui::Selectable> _selectable;
};

// A whole number between two bounds with increment and decrement buttons: a click steps it once;
// holding a button repeats the step every frame once the hold has lasted its trigger's delay, and
// the step grows while the hold goes on. Every write of the value, clamped to the bounds, is
// reported, changed or not. Sums are taken in 64 bits before the clamp, so a grown step never
// wraps. A missing button or label skips only what needs it.
class DiscreteCountInput final : public engine::CloneableComponent<DiscreteCountInput> {
public:
    DiscreteCountInput() = default;
    DiscreteCountInput(const DiscreteCountInput& other);

    engine::ObjectRef<ui::Button> _incerementButton;
    engine::ObjectRef<ui::Button> _decrementButton;
    engine::ObjectRef<ui::RichTextLabel> _textValue;
    float _onHoverValueChangeDeltaTime = 133.0f;
    int _valueChangeDeltaPerDeltaTime = 5;
    float _deltaTimeMultiplier = 0.8f;

    void Init(int minValue, int maxValue, int delta, int value);
    void IncrementCount();
    void DecrementCount();
    void OnIncrementHover();
    void OnDecrementHover();
    void OnSomeButtonHoverStart();
    void OnSomeButtonHoverEnd();
    void UpdateButtonsStatus();

    engine::GameObject* IncrementButton() const;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    int Value() const { return _value; }
    void SetValue(int value) { WriteValue(value); }
    int MinValue() const { return _minValue; }
    void SetMinValue(int value);
    int MaxValue() const { return _maxValue; }
    void SetMaxValue(int value);
    int Delta() const { return _delta; }
    bool IsMax() const { return _value == _maxValue; }
    bool IsMin() const { return _value == _minValue; }
    SignalOnDiscreteInputCahnged& GetSignalOnDiscreteInputCahnged() { return _signalOnDiscreteInputCahnged; }
    signals::Signal<int>& SignalOnDiscreteIncremented() { return _signalOnDiscreteIncremented; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void WriteValue(std::int64_t value);
    void ShowValue();

    int _value = 0;
    bool _interactable = false;
    int _minValue = 0;
    int _maxValue = 0;
    int _delta = 0;
    bool _isHover = false;
    bool _deltaTimeReached = false;
    float _timeSinceHover = 0.0f;
    int _tmpDelta = 0;
    float _tmpOnHoverValueChangeDeltaTime = 0.0f;
    SignalOnDiscreteInputCahnged _signalOnDiscreteInputCahnged;
    signals::Signal<int> _signalOnDiscreteIncremented;
    signals::ConnectionGroup m_triggers;
    signals::ConnectionGroup m_clicks;
};

}  // namespace fd

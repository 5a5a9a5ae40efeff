/*
 * Press-and-hold on a button becomes start, repeat and end signals, and a bounded number steps on
 * clicks and on those repeats. The number's component adds a trigger to each of its buttons when
 * it awakes and listens to it from then on, while its click listeners come and go with enabling.
 * During a hold two things run side by side: the trigger's repeat writes the value by the current
 * step, and the component's own Update enlarges that step. The end of the hold puts the step and
 * its growth interval back. Clicks, repeats and Init meet in WriteValue, which clamps, refreshes
 * the label and buttons, then reports.
 */
#include "ui/framework/widgets/CountInput.h"

#include <algorithm>
#include <string>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace fd {

namespace {

// Without an engine the frame counts as 0 seconds, so the hold timers stand still.
float FrameSeconds(const engine::Component& component) {
    const engine::Engine* engine = component.GetEngine();
    return engine != nullptr ? engine->Time().deltaTime : 0.0f;
}

}  // namespace

// ---- HoverEventTrigger ----

void HoverEventTrigger::Awake() {
    _selectable = engine::ObjectRef<ui::Selectable>(GetGameObject().GetComponent<ui::Selectable>());
}

void HoverEventTrigger::OnPointerDown(const ui::PointerEventData&) {
    _isHover = true;
    _timeSinceHover = 0.0f;
    SignalOnButtonHoverStart.Dispatch();
}

// Clearing the exit flag too keeps a press released outside the control from resuming when the
// pointer comes back.
void HoverEventTrigger::OnPointerUp(const ui::PointerEventData&) {
    _isHover = false;
    _hoverButExit = false;
    _timeSinceHover = 0.0f;
    SignalOnButtonHoverEnd.Dispatch();
}

// Only a press that left the control resumes here; entering without one changes nothing.
void HoverEventTrigger::OnPointerEnter(const ui::PointerEventData&) {
    if (_hoverButExit) {
        _hoverButExit = false;
        _isHover = true;
    }
}

void HoverEventTrigger::OnPointerExit(const ui::PointerEventData&) {
    if (_isHover) {
        _isHover = false;
        _hoverButExit = true;
    }
}

// The time grows on idle frames as well, which is harmless because a press sets it back to 0. With
// a delay of 0.67 at 60 frames a second, the repeat starts on about the 41st frame of a hold.
void HoverEventTrigger::Update() {
    _timeSinceHover += FrameSeconds(*this);
    const ui::Selectable* selectable = _selectable.Get();
    if (_isHover && selectable != nullptr && selectable->IsInteractable() &&
        _timeSinceHover > HoverStartDelay) {
        SignalOnButtonHover.Dispatch();
    }
}

// ---- DiscreteCountInput ----

DiscreteCountInput::DiscreteCountInput(const DiscreteCountInput& other)
    : engine::CloneableComponent<DiscreteCountInput>(other),
      _incerementButton(other._incerementButton),
      _decrementButton(other._decrementButton),
      _textValue(other._textValue),
      _onHoverValueChangeDeltaTime(other._onHoverValueChangeDeltaTime),
      _valueChangeDeltaPerDeltaTime(other._valueChangeDeltaPerDeltaTime),
      _deltaTimeMultiplier(other._deltaTimeMultiplier),
      _value(other._value),
      _interactable(other._interactable),
      _minValue(other._minValue),
      _maxValue(other._maxValue),
      _delta(other._delta) {}

// The copy constructor takes over the source's references, so they are remapped here to the
// clone's own buttons and label.
void DiscreteCountInput::OnCloned(const engine::CloneMap& clones) {
    _incerementButton = clones.Remap(_incerementButton);
    _decrementButton = clones.Remap(_decrementButton);
    _textValue = clones.Remap(_textValue);
}

void DiscreteCountInput::Awake() {
    ShowValue();
    const auto trigger = [this](ui::Button* button, int sign) {
        if (button == nullptr) {
            return;
        }
        auto& hover = button->GetGameObject().AddComponent<HoverEventTrigger>();
        // The value and step are read at each repeat, not when the listener is made, so a step
        // enlarged by Update counts from the next repeat on.
        m_triggers += hover.SignalOnButtonHover.AddListener([this, sign] {
            WriteValue(static_cast<std::int64_t>(_value) + static_cast<std::int64_t>(sign) * _delta);
        });
        m_triggers += hover.SignalOnButtonHoverStart.AddListener([this] { OnSomeButtonHoverStart(); });
        m_triggers += hover.SignalOnButtonHoverEnd.AddListener([this] { OnSomeButtonHoverEnd(); });
    };
    trigger(_incerementButton.Get(), 1);
    trigger(_decrementButton.Get(), -1);
}

// Paired with OnDisable, which drops these connections; otherwise each re-enable would add another
// listener and one click would step several times.
void DiscreteCountInput::OnEnable() {
    if (ui::Button* increment = _incerementButton.Get()) {
        m_clicks += increment->OnClick().AddListener([this] { IncrementCount(); });
    }
    if (ui::Button* decrement = _decrementButton.Get()) {
        m_clicks += decrement->OnClick().AddListener([this] { DecrementCount(); });
    }
}

void DiscreteCountInput::OnDisable() {
    m_clicks.DisconnectAll();
}

void DiscreteCountInput::Update() {
    if (!_isHover) {
        return;
    }
    _timeSinceHover += FrameSeconds(*this);
    if (_timeSinceHover >= _onHoverValueChangeDeltaTime) {
        // Time beyond the interval is dropped, not carried over, so the step grows at most once
        // per frame.
        _timeSinceHover = 0.0f;
        // A multiplier below 1 shortens each wait: 133 becomes 106.4, then 85.12. With a growth of
        // 5, a step of 1 goes to 6, then 11.
        _onHoverValueChangeDeltaTime *= _deltaTimeMultiplier;
        _delta = static_cast<int>(std::clamp<std::int64_t>(
            static_cast<std::int64_t>(_delta) + _valueChangeDeltaPerDeltaTime, INT32_MIN, INT32_MAX));
        _deltaTimeReached = true;
        _signalOnDiscreteIncremented.Dispatch(_delta);
    }
}

void DiscreteCountInput::WriteValue(std::int64_t value) {
    // The bounds may be crossed (Init refuses that, the setters keep it); clamp to the lower one last.
    _value = static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(value, _maxValue), _minValue));
    ShowValue();
    UpdateButtonsStatus();
    // Sent last, so listeners find the value, label and buttons already settled.
    _signalOnDiscreteInputCahnged.Dispatch(this);
}

void DiscreteCountInput::ShowValue() {
    if (ui::RichTextLabel* label = _textValue.Get()) {
        label->SetText(std::to_string(_value));
    }
}

// Each button is switched off only at its own bound: with bounds 0 and 10, a value of 10 disables
// increment and leaves decrement on.
void DiscreteCountInput::UpdateButtonsStatus() {
    if (ui::Button* increment = _incerementButton.Get()) {
        increment->SetInteractable(_value != _maxValue);
    }
    if (ui::Button* decrement = _decrementButton.Get()) {
        decrement->SetInteractable(_value != _minValue);
    }
}

void DiscreteCountInput::SetInteractable(bool interactable) {
    if (ui::Button* increment = _incerementButton.Get()) {
        increment->SetInteractable(interactable);
    }
    if (ui::Button* decrement = _decrementButton.Get()) {
        decrement->SetInteractable(interactable);
    }
    _interactable = interactable;
}

// A minimum above the maximum is ignored. A value below the new minimum is raised to it and shown,
// without the change signal that WriteValue sends.
void DiscreteCountInput::SetMinValue(int value) {
    if (value > _maxValue) {
        return;
    }
    _minValue = value;
    if (_value < _minValue) {
        _value = _minValue;
        ShowValue();
    }
    UpdateButtonsStatus();
}

void DiscreteCountInput::SetMaxValue(int value) {
    if (value <= _minValue) {
        return;
    }
    _maxValue = value;
    if (_value > _maxValue) {
        _value = _maxValue;
        ShowValue();
    }
    UpdateButtonsStatus();
}

// The bounds are set before the write because it clamps to them: Init(1, 10, 1, 50) ends with a
// value of 10. Crossed bounds leave everything as it was.
void DiscreteCountInput::Init(int minValue, int maxValue, int delta, int value) {
    if (maxValue < minValue) {
        return;
    }
    _minValue = minValue;
    _maxValue = maxValue;
    _delta = delta;
    WriteValue(value);
    UpdateButtonsStatus();
}

void DiscreteCountInput::IncrementCount() {
    // While a button is held the repeat listener does the stepping, so a click then leaves the
    // value alone and only sends the step's size.
    if (!_isHover) {
        WriteValue(static_cast<std::int64_t>(_value) + _delta);
    }
    _signalOnDiscreteIncremented.Dispatch(_delta);
}

void DiscreteCountInput::DecrementCount() {
    if (!_isHover) {
        WriteValue(static_cast<std::int64_t>(_value) - _delta);
    }
    _signalOnDiscreteIncremented.Dispatch(_delta);
}

void DiscreteCountInput::OnIncrementHover() {
    // Update raises this flag once per growth of the step; clearing it lets one call act for each
    // growth.
    if (_deltaTimeReached) {
        _deltaTimeReached = false;
        IncrementCount();
    }
}

void DiscreteCountInput::OnDecrementHover() {
    if (_deltaTimeReached) {
        _deltaTimeReached = false;
        DecrementCount();
    }
}

void DiscreteCountInput::OnSomeButtonHoverStart() {
    // A second button pressed during a hold must not save again, or the already enlarged step
    // would be kept as the original.
    if (_isHover) {
        return;
    }
    _isHover = true;
    _tmpOnHoverValueChangeDeltaTime = _onHoverValueChangeDeltaTime;
    _tmpDelta = _delta;
}

// Writes back what the start saved, so the next hold begins with the original step and interval.
void DiscreteCountInput::OnSomeButtonHoverEnd() {
    _isHover = false;
    _deltaTimeReached = false;
    _timeSinceHover = 0.0f;
    _onHoverValueChangeDeltaTime = _tmpOnHoverValueChangeDeltaTime;
    _delta = _tmpDelta;
}

engine::GameObject* DiscreteCountInput::IncrementButton() const {
    ui::Button* button = _incerementButton.Get();
    return button != nullptr ? &button->GetGameObject() : nullptr;
}

}  // namespace fd

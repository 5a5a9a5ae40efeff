/*
 * Times presses and turns pointer events into signals for three kinds of component. Press() stamps
 * the start, Update() compares the elapsed engine time with the threshold, and the pointer
 * handlers end the press by clearing isPointerDown. longPressTriggered outlives the release until
 * the next Press(), which lets a release handler tell a long press from a short one.
 */
#include "core/input/LongPressTriggerBase.h"

#include "platform/engine/Engine.h"

namespace fd {

// Copies take the settings, not the listeners or the press in progress.
LongPressTriggerBase::LongPressTriggerBase(const LongPressTriggerBase& other)
    : engine::Component(other), durationThreshold(other.durationThreshold) {}

// Without an engine the time stays 0, so no time passes for a press made and polled in that state.
float LongPressTriggerBase::EngineTime() const {
    const engine::Engine* current = GetEngine();
    return current != nullptr ? static_cast<float>(current->Time().time) : 0.0f;
}

void LongPressTriggerBase::Press() {
    isPointerDown = true;
    timePressStarted = EngineTime();
    longPressTriggered = false;
}

void LongPressTriggerBase::Update() {
    // With a threshold of 1 and a press at 10.0, a frame at 11.0 does not fire and one at 11.02
    // does.
    if (isPointerDown && !longPressTriggered && EngineTime() - timePressStarted > durationThreshold) {
        // Set before the dispatch, so listeners already see the press as triggered and a Press()
        // made by one of them is not overwritten.
        longPressTriggered = true;
        onLongPress.Dispatch();
    }
}

void LongPressEventTrigger::Update() {
    if (_interactable) {
        LongPressTriggerBase::Update();
    }
}

void LongPressEventTrigger::OnPointerDown() {
    if (!_interactable) {
        return;
    }
    onPointerDown.Dispatch();
    Press();
}

void LongPressEventTrigger::OnPointerUp() {
    if (!_interactable) {
        return;
    }
    isPointerDown = false;
    onPointerUp.Dispatch();
}

// Ends the press without a signal; coming back with the pointer still held does not resume it, as
// only OnPointerDown starts one.
void LongPressEventTrigger::OnPointerExit() {
    if (_interactable) {
        isPointerDown = false;
    }
}

void LongPressEventTrigger::OnPointerClick() {
    if (_interactable) {
        onPointerClick.Dispatch();
    }
}

// Built from a fresh object, so listeners and press state start empty; a new setting must be
// copied here by hand.
std::unique_ptr<engine::Component> LongPressEventTrigger::Clone() const {
    auto copy = std::make_unique<LongPressEventTrigger>();
    copy->durationThreshold = durationThreshold;
    copy->_interactable = _interactable;
    return copy;
}

void LongPressEventTriggerForGui::OnPointerDown() {
    Press();
}

void LongPressEventTriggerForGui::OnPointerUp() {
    isPointerDown = false;
    if (longPressTriggered) {
        onLongPressEnd.Dispatch();
    } else {
        onShortTap.Dispatch();
    }
}

void LongPressEventTriggerForGui::OnPointerExit() {
    isPointerDown = false;
    onLongPressEnd.Dispatch();
}

std::unique_ptr<engine::Component> LongPressEventTriggerForGui::Clone() const {
    auto copy = std::make_unique<LongPressEventTriggerForGui>();
    copy->durationThreshold = durationThreshold;
    return copy;
}

void LongPressEventTriggerForGameObjects::OnPointerDown() {
    Press();
}

// Does not look at longPressTriggered, so a short press raises onLongPressEnd with no onLongPress
// before it.
void LongPressEventTriggerForGameObjects::OnPointerUp() {
    isPointerDown = false;
    onLongPressEnd.Dispatch();
}

void LongPressEventTriggerForGameObjects::OnPointerExit() {
    isPointerDown = false;
    onLongPressEnd.Dispatch();
}

std::unique_ptr<engine::Component> LongPressEventTriggerForGameObjects::Clone() const {
    auto copy = std::make_unique<LongPressEventTriggerForGameObjects>();
    copy->durationThreshold = durationThreshold;
    return copy;
}

}  // namespace fd

#pragma once

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"

namespace fd {

// The long-press rule shared by the long-press components: once per frame, while the pointer is
// down and no long press has fired for this press, a press held for more than durationThreshold
// seconds of engine time (strictly more) fires onLongPress once. The pointer events come from the
// UI event system or the scene's pointer routing through the On... calls.
class LongPressTriggerBase : public engine::Component {
public:
    // How long must pointer be down on this object to trigger a long press.
    float durationThreshold = 1.0f;

    signals::Signal<> onLongPress;

    bool IsPointerDown() const { return isPointerDown; }
    bool LongPressTriggered() const { return longPressTriggered; }

protected:
    LongPressTriggerBase() = default;
    LongPressTriggerBase(const LongPressTriggerBase& other);

    void Update() override;
    void Press();
    float EngineTime() const;

    bool isPointerDown = false;
    bool longPressTriggered = false;
    float timePressStarted = 0.0f;
};

// On a UI element: raises onPointerDown, onLongPress, onPointerUp and onPointerClick while
// interactable; when not interactable nothing is raised or recorded.
class LongPressEventTrigger final : public LongPressTriggerBase {
public:
    signals::Signal<> onPointerUp;
    signals::Signal<> onPointerDown;
    signals::Signal<> onPointerClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    void OnPointerClick();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Update() override;

private:
    bool _interactable = true;
};

// On a UI element: a release after a long press raises onLongPressEnd, any other release
// onShortTap; leaving the element ends the press with onLongPressEnd.
class LongPressEventTriggerForGui final : public LongPressTriggerBase {
public:
    signals::Signal<> onLongPressEnd;
    signals::Signal<> onShortTap;

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();

    std::unique_ptr<engine::Component> Clone() const override;
};

// On a scene object under the mouse or a touch: release and exit both raise onLongPressEnd.
class LongPressEventTriggerForGameObjects final : public LongPressTriggerBase {
public:
    signals::Signal<> onLongPressEnd;

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();

    std::unique_ptr<engine::Component> Clone() const override;
};

}  // namespace fd

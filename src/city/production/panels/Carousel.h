#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd::input {
class PointerInput;
}

namespace fd::ui {
class Button;
class CanvasGroup;
class EventSystem;
class Graphic;
class RadialLayoutGroup;
}  // namespace fd::ui

namespace fd {

class CarouselItemView;
class CarouselScrollView;

// One slot of the wheel. A press that moves vertically turns the wheel (onDragBegin, onDrag,
// onDragEnd); one that moves sideways, or vertically with `_allowVerticalDrag`, picks the slot
// (onPickStart, onPickEnd), handing the gesture to the panel. Movement is measured once per frame
// from the pointer's position in the event system, in units of screen height / 525, against
// `_dragThresholdY`. The slot's graphic (the Graphic on its object) takes rays while it is
// interactable; its CanvasGroup fades. Main thread only.
class CarouselItemView final : public engine::CloneableComponent<CarouselItemView, ioc::View>,
                               public ui::IPointerDownHandler,
                               public ui::IPointerUpHandler,
                               public ui::IPointerClickHandler {
public:
    static constexpr float pushFeedbackScale = 0.9f;
    static constexpr float TIME_FADE = 0.125f;

    CarouselItemView() = default;
    CarouselItemView(const CarouselItemView& other)
        : CloneableComponent(other),
          _dragThresholdY(other._dragThresholdY),
          _allowVerticalDrag(other._allowVerticalDrag) {}

    void Inject(ioc::Injector& in) override;
    input::PointerInput* jPointerInput = nullptr;
    ui::EventSystem* jEventSystem = nullptr;
    // The frame's time, for the fades.
    engine::IFrameHooks* jFrameHooks = nullptr;

    float _dragThresholdY = 3.0f;
    bool _allowVerticalDrag = false;

    using ItemEvent = signals::Signal<CarouselItemView*, const ui::PointerEventData&>;
    ItemEvent onDragBegin;
    ItemEvent onDrag;
    ItemEvent onDragEnd;
    ItemEvent onClick;
    ItemEvent onPickStart;
    ItemEvent onPickEnd;

    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    void FadeIn();
    void FadeOut();
    bool IsFading() const { return m_fading; }
    float Alpha() const;
    // Screen height / 525 (1 without a screen).
    float GetScreenScale() const;

    bool IsPointerDown() const { return _isPointerDown; }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnPointerClick(const ui::PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Fade(float target);
    engine::Vector2 PointerPosition() const;

    bool _isPointerDown = false;
    bool _didSendPick = false;
    bool _didSendBegin = false;
    // This press picked the slot.
    bool m_picked = false;
    ui::PointerEventData _eventData;
    engine::Vector2 _oldPos;
    engine::Vector2 _pointerDownTotal;
    bool m_fading = false;
    float m_fadeFrom = 0.0f;
    float m_fadeTo = 0.0f;
    float m_fadeElapsed = 0.0f;
};

// The wheel of goods: a fixed ring of slots placed on a circle by the RadialLayoutGroup on its
// object (or the first one below it), whose start angle is the wheel's angle. The player turns it by dragging
// a slot up and down (one degree per 1/525 of the screen height, upward turning forward), by tapping a slot
// or with the two arrow buttons; after each turn it eases to the nearest slot. It reports the slots that come
// into and leave view (the slot before, at and after the current one), so that a ring of six slots can show
// any number of goods.
//
// Its parts: the slots, when `_items` is empty when it wakes, are every active CarouselItemView
// below it in hierarchy order; the buttons "ButtonUp" (back) and "ButtonDown" (forward) and the
// CanvasGroup "Background", all optional. A wheel without slots logs that and does nothing.
// Main thread only.
class CarouselScrollView final : public engine::CloneableComponent<CarouselScrollView, ioc::View> {
public:
    static constexpr std::string_view kButtonUp = "ButtonUp";
    static constexpr std::string_view kButtonDown = "ButtonDown";
    static constexpr std::string_view kBackground = "Background";

    CarouselScrollView() = default;
    CarouselScrollView(const CarouselScrollView& other)
        : CloneableComponent(other),
          _backgroundOpacity(other._backgroundOpacity),
          _relaxAnglesPerSecond(other._relaxAnglesPerSecond),
          _relaxAnimationCurve(other._relaxAnimationCurve) {}

    void Inject(ioc::Injector& in) override;
    input::PointerInput* jPointerInput = nullptr;
    // The time since the scene was loaded, for the easing.
    engine::IFrameHooks* jFrameHooks = nullptr;

    float _backgroundOpacity = 0.5f;
    float _relaxAnglesPerSecond = 360.0f;
    engine::AnimationCurve _relaxAnimationCurve = engine::AnimationCurve::Linear();

    using WheelEvent = signals::Signal<CarouselScrollView*, int>;
    using PickEvent = signals::Signal<CarouselScrollView*, int, const ui::PointerEventData&>;
    using VisibilityEvent = signals::Signal<CarouselScrollView*, int, bool, int>;
    WheelEvent _onBeginValueChange;
    WheelEvent _onValueChanged;
    WheelEvent _onSelectedClicked;
    PickEvent _onPick;
    PickEvent _onPickEnd;
    VisibilityEvent _onVisibilityChanged;

    void SetItemsCount(int count);
    void Select(int idx);
    void SelectFirst() { Select(0); }
    void SelectSecond() { Select(1); }

    int Value() const;
    void Value(int v);
    int RawValue() const;
    float Angle() const;
    void Angle(float degrees);
    float DeltaAngle() const;
    int Count() const { return _limitCount; }
    int SlotCount() const { return static_cast<int>(m_items.size()); }
    bool HasLimits() const { return _hasLimits; }
    bool IsInfiniteLoop() const { return _isInfiniteLoop; }
    bool IsDragging() const { return m_dragging.isActive; }
    bool IsRelaxing() const { return m_relaxing.isActive; }
    // The easing's target angle and length (while one runs).
    float RelaxTarget() const { return m_relaxing.angleEnd; }
    double RelaxTime() const { return m_relaxing.timeTotal; }
    const std::array<int, 3>& VisibleIndices() const { return m_visibleIndices; }

    CarouselItemView* GetSlot(int index) const;
    int IndexOf(const CarouselItemView* slot) const;
    int NormalizeIndex(int idx) const;
    static float NormalizeAngle(float angle);
    float ApplyLimits(float angle) const;
    float GetScreenScale() const;

    ui::Button* ButtonUp() const;
    ui::Button* ButtonDown() const;
    ui::CanvasGroup* Background() const;
    ui::RadialLayoutGroup* Layout() const;

    // The slot handlers (the slots' events lead here while the wheel is shown).
    void OnSlotDragBegin(CarouselItemView* slot, const ui::PointerEventData& data);
    void OnSlotDrag(CarouselItemView* slot, const ui::PointerEventData& data);
    void OnSlotDragEnd(CarouselItemView* slot, const ui::PointerEventData& data);
    void OnSlotClick(CarouselItemView* slot, const ui::PointerEventData& data);
    void OnBackArrow();
    void OnForwardArrow();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct DraggingInfo {
        bool isActive = false;
        engine::ObjectRef<CarouselItemView> item;
        float angleStart = 0.0f;
        engine::Vector2 positionStart;
    };
    struct RelaxInfo {
        bool isActive = false;
        float angleStart = 0.0f;
        float angleEnd = 0.0f;
        double timeStart = 0.0;
        double timeTotal = 0.0;
    };

    bool HasSlots() const;
    double Now() const;
    void StartRelax(float target);
    void FinishRelax();
    void VisibilityCheck();
    void UpdateArrows(int value);
    void SetArrowShown(ui::Button* button, bool shown);
    void Subscribe();

    std::vector<engine::ObjectRef<CarouselItemView>> m_items;
    DraggingInfo m_dragging;
    RelaxInfo m_relaxing;
    std::array<int, 3> m_visibleIndices{5, 0, 1};
    int _lastVisibilitySavedValue = -1;
    int _value = 0;
    bool _hasLimits = false;
    bool _isInfiniteLoop = false;
    int _limitCount = 1;
    float _minAngle = 0.0f;
    float _maxAngle = 0.0f;
    int _minIndex = 0;
    int _maxIndex = 0;
    bool _needsSendVisibilityCheck = false;
    bool m_loggedNoSlots = false;
    signals::ConnectionGroup m_shown;
};

}  // namespace fd

#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace fd::ui {

// What the event system knows of one pointer (a finger or the mouse) while it is pressed. Handlers
// receive it with each event; screen positions are pixels from the bottom-left corner.
struct PointerEventData {
    int pointerId = 0;
    engine::Vector2 position;       // now
    engine::Vector2 delta;          // since the previous event of this pointer
    engine::Vector2 pressPosition;  // where it went down
    // The object whose graphic was hit last (the top-most one under the pointer), or empty.
    engine::ObjectRef<engine::GameObject> pointerCurrentRaycast;
    // The object the pointer entered last (see IPointerEnterHandler), or empty.
    engine::ObjectRef<engine::GameObject> pointerEnter;
    // The object hit when the pointer went down.
    engine::ObjectRef<engine::GameObject> rawPointerPress;
    // The object that took the press (its down handler, else its click handler), or empty.
    engine::ObjectRef<engine::GameObject> pointerPress;
    // The object that takes the drag (the drag handler above the pressed object), or empty.
    engine::ObjectRef<engine::GameObject> pointerDrag;
    engine::Vector2 scrollDelta;  // of a scroll event: the wheel's movement, positive away from the player
    // Presses in a row on the same press target, each within 0.3 s of the one before (1 for a
    // single press); counted on unscaled frame time.
    int clickCount = 0;
    bool dragging = false;
    // Still a click on release: cleared once the pointer turned into a drag.
    bool eligibleForClick = false;
};

// A navigation event (update-selected, submit, cancel) sent to the selected object. A handler
// that acts on it marks it used.
struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

enum class MoveDirection { Left, Up, Right, Down, None };

// A move of navigation: the raw axis values and the direction they give past a dead zone.
struct AxisEventData : BaseEventData {
    engine::Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

// The direction of (x, y) with a dead zone: None while its length is below `deadZone`, otherwise
// the larger axis's side (vertical on a tie).
MoveDirection DetermineMoveDirection(float x, float y, float deadZone);

// Handler interfaces. A component that implements one receives that event when it is active and
// enabled: the event system sends an event to the first object, from the hit object up through its
// parents, that has an active handler for it, and there to each such handler in component order.

// Enter and exit follow the object under the pointer: when it changes, every object from the old
// one up to (not including) the nearest ancestor shared with the new one gets an exit, child
// first; then every object from the new one up to that ancestor gets an enter, child first. Each
// object's handlers get it (not only the first object with a handler). The mouse hovers without a
// press; a finger enters on its press and exits everything on its release.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and a release over the same click handler, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// The object that takes drags; what decides which object a pressed pointer drags.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// A drag released over this object (instead of a click).
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& data) = 0;
};

// A scroll (mouse wheel) over this object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

// Sent to a pointer's drag target when the pointer goes down, before any drag has begun.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};

// Navigation, sent to the selected object each frame (update-selected) and on the named axes and
// buttons (move, submit, cancel).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& data) = 0;
};

class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& data) = 0;
};

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& data) = 0;
};

class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& data) = 0;
};

}  // namespace fd::ui

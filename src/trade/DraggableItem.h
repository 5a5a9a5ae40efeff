#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"

namespace fd::engine {
class GameObject;
}

namespace fd::ui {
class EventSystem;
class Image;
class RectTransform;
}  // namespace fd::ui

namespace fd {

class DragReceiver;
class IUIManager;

// What the drop targets know of a card dragged over them: the card's press, drag and release
// handlers.
class IDraggableItem : public ui::IBeginDragHandler,
                       public ui::IDragHandler,
                       public ui::IEndDragHandler,
                       public ui::IPointerDownHandler,
                       public ui::IPointerUpHandler {
public:
    // The scene object of the card.
    virtual engine::GameObject& ItemObject() const = 0;
};

// A drop target: the object a dragged card may be put on. It tells its listeners what was put on
// it, and when a dragged card entered and left it. Main thread only.
class DragReceiver final : public engine::CloneableComponent<DragReceiver> {
public:
    DragReceiver() = default;
    // A copy is a new target: no listeners.
    DragReceiver(const DragReceiver& other) : CloneableComponent(other) {}

    using ItemSignal = signals::Signal<IDraggableItem*, DragReceiver*>;
    ItemSignal jSignalOnDragObjectPutted;
    ItemSignal jSignalOnDragObjectEnter;
    ItemSignal jSignalOnDragObjectExit;

    void PutObject(IDraggableItem* item) { jSignalOnDragObjectPutted.Dispatch(item, this); }
    void OnDragObjectEnter(IDraggableItem* item) { jSignalOnDragObjectEnter.Dispatch(item, this); }
    void OnDragObjectExit(IDraggableItem* item) { jSignalOnDragObjectExit.Dispatch(item, this); }
};

// The first drop target under `screenPoint`: the UI is cast through in the event system's order
// (top-most first) and the first hit object that carries an enabled DragReceiver wins; nullptr when
// none does.
DragReceiver* FindDragReceiverAt(const ui::EventSystem& events, engine::Vector2 screenPoint);

// The base card that the player presses, holds and drags out of a panel. It turns the UI's pointer
// events into drag behaviour: a drag lifts the card under the overlay canvas (drawn on top) and it
// follows the pointer; the release puts the card back home and hands it to the drop target under
// the pointer, or, ended without a pointer (CancelDrag), only tells that target it left. Derived
// cards change when a drag may start, how the card follows and what it shows.
//
// The card's home (ParentTransform) is its parent when it is made, its own image the Image on its
// object. Main thread only.
class DraggableItem : public ioc::View, public IDraggableItem, public ui::IPointerClickHandler {
public:
    // Seconds of pressing that count as a hold; also the short-tap limit of the shop's card.
    static constexpr float TooltipHoldTimeout = 0.2f;

    DraggableItem() = default;
    // A copy has the card's looks, not its listeners or state.
    DraggableItem(const DraggableItem& other) : ioc::View(other), IDraggableItem(other) {}
    ~DraggableItem() override;

    void Inject(ioc::Injector& in) override;
    IUIManager* jUiManager = nullptr;
    // Where drop targets are looked up; without it no target is ever found.
    ui::EventSystem* jEventSystem = nullptr;

    // Raised when a drag begins and ends.
    signals::Signal<DraggableItem*> DragStarted;
    signals::Signal<DraggableItem*> DragEnded;
    // The pointer went down while no drag was under way.
    signals::Signal<DraggableItem*> OnItemClickSignal;
    // A click that did not start a drag.
    signals::Signal<DraggableItem*> OnPointerClickSignal;
    signals::Signal<> OnItemUpSignal;
    signals::Signal<> OnDragEndedSignal;
    // A hold was recognised; a hold ended by a drag.
    signals::Signal<DraggableItem*> OnHoldedSignal;
    signals::Signal<DraggableItem*> OnHoldedCancelSignal;

    // The card is pressed or dragged.
    bool IsDragNow = false;
    // The card's home parent; taken when the card is made.
    engine::ObjectRef<engine::GameObject> ParentTransform;
    // The image that shows the icon: the card's own image until SetItem(template) puts a copy in.
    engine::ObjectRef<ui::Image> ItemImage;

    // Clears the icon, switches the own image off and copies `iconTemplate` under it; the first
    // image in the copy becomes ItemImage, white at alpha 0.5 when `halfTransparent`, else 1.
    void SetItem(const engine::GameObject& iconTemplate, bool halfTransparent);
    // Clears the icon and shows `sprite` on the own image (switched on), tinted as above.
    void SetItem(const ui::Sprite& sprite, bool halfTransparent);
    // Clears the icon: the copy goes, the own image is emptied and switched off.
    virtual void SetEmpty();
    // Puts the card back under ParentTransform at that parent's position (without one, at its own
    // parent's).
    virtual void SetParentAndPosition();
    // Ends the drag without a pointer, so nothing is dropped.
    void CancelDrag();

    bool DidStartDrag() const { return m_didStart; }
    // Where the pointer is now: the event's position, else the last one seen (after a drag, where
    // it let the card go).
    engine::Vector2 LastPointer() const { return m_lastPointer; }
    engine::GameObject* SpawnedItem() const { return m_spawnedItem.Get(); }
    // The drop target under `screenPoint` (see FindDragReceiverAt).
    DragReceiver* ReceiverAt(engine::Vector2 screenPoint) const;

    // IDraggableItem.
    engine::GameObject& ItemObject() const override { return GetGameObject(); }
    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;
    void OnPointerClick(const ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

    // True while CancelDrag runs the end step: there is no pointer, so nothing is dropped.
    bool IsCancelling() const { return m_cancelling; }
    // The base steps, for derived cards that wrap them.
    void BaseBeginDrag();
    void BaseDrag(engine::Vector2 pointer);
    // `data` is none for a drag ended by code.
    void BaseEndDrag(const ui::PointerEventData* data);
    void SetLastPointer(engine::Vector2 pointer) { m_lastPointer = pointer; }
    ui::Image* DragImage() const { return m_dragImage.Get(); }
    ui::RectTransform* OwnRect() const;

private:
    void ClearIcon();
    void Tint(ui::Image& image, bool halfTransparent) const;

    engine::ObjectRef<ui::Image> m_dragImage;
    engine::ObjectRef<engine::GameObject> m_spawnedItem;
    bool m_didStart = false;
    bool m_cancelling = false;
    engine::Vector2 m_lastPointer;
};

// A card that tells the drop targets under the pointer when it enters and leaves them while it is
// dragged: at every drag event (while IsDragNow) it first follows the pointer, then looks up the
// target there and, when it differs from the last one, sends the last one an exit and the new one
// an enter. At the end of a drag the last target gets an exit before the base end step (which puts
// the card on the target under the pointer). When the application is paused (loses focus) it
// forgets the target and cancels the drag.
class HoverDraggableItem : public engine::CloneableComponent<HoverDraggableItem, DraggableItem> {
public:
    HoverDraggableItem() = default;
    HoverDraggableItem(const HoverDraggableItem& other) : CloneableComponent(other) {}

    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

    DragReceiver* LastHoverTarget() const { return m_lastHoverTarget.Get(); }

protected:
    void OnApplicationPause(bool paused) override;
    // The hover step with a pointer position.
    void HoverDrag(engine::Vector2 pointer);
    void HoverEndDrag(const ui::PointerEventData* data);

private:
    engine::ObjectRef<DragReceiver> m_lastHoverTarget;
};

}  // namespace fd

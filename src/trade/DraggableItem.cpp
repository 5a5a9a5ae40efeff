/*
 * Carries an item's icon under the pointer and hands the item to the receiver below it. A press
 * sets IsDragNow, the begin of a drag lifts the item to the overlay canvas, each step follows the
 * pointer, and the end returns the item to its home before the receiver is told. CancelDrag takes
 * the same path as a normal end, with a flag that turns the drop into a mere exit. The hover
 * variant also tracks the receiver below the pointer during the drag and reports each change.
 */
#include "trade/DraggableItem.h"

#include "contracts/ui/framework/IUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fd {

// Takes the first enabled receiver in the order of the raycast. Hits without a receiver, or with a
// disabled one, do not stop the search, so a receiver beneath them is still found.
DragReceiver* FindDragReceiverAt(const ui::EventSystem& events, engine::Vector2 screenPoint) {
    for (const ui::RaycastResult& hit : events.RaycastAll(screenPoint)) {
        if (hit.gameObject == nullptr) {
            continue;
        }
        if (auto* receiver = hit.gameObject->GetComponent<DragReceiver>();
            receiver != nullptr && receiver->IsEnabled()) {
            return receiver;
        }
    }
    return nullptr;
}

DraggableItem::~DraggableItem() = default;

void DraggableItem::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jUiManager)(jEventSystem);
}

void DraggableItem::Awake() {
    ioc::View::Awake();
    // The home is remembered now because a drag moves the item under the overlay, where its parent
    // no longer tells where it belongs.
    ParentTransform = engine::ObjectRef<engine::GameObject>(GetGameObject().Parent());
    m_dragImage = engine::ObjectRef<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    if (ItemImage.Get() == nullptr) {
        ItemImage = m_dragImage;
    }
}

void DraggableItem::OnDestroy() {
    // Qualified, so this class's version runs even if a subclass has its own; it destroys a
    // spawned icon.
    DraggableItem::SetEmpty();
    DragStarted.RemoveAllListeners();
    DragEnded.RemoveAllListeners();
    ioc::View::OnDestroy();
}

ui::RectTransform* DraggableItem::OwnRect() const {
    return GetGameObject().GetComponent<ui::RectTransform>();
}

DragReceiver* DraggableItem::ReceiverAt(engine::Vector2 screenPoint) const {
    return jEventSystem != nullptr ? FindDragReceiverAt(*jEventSystem, screenPoint) : nullptr;
}

void DraggableItem::Tint(ui::Image& image, bool halfTransparent) const {
    image.SetColor(engine::Color{1.0f, 1.0f, 1.0f, halfTransparent ? 0.5f : 1.0f});
}

// Destroys the copy made by SetItem, if there is one, and points ItemImage back at the item's own
// image so that it does not refer to the destroyed copy.
void DraggableItem::ClearIcon() {
    if (engine::GameObject* spawned = m_spawnedItem.Get()) {
        engine::Destroy(spawned);
    }
    m_spawnedItem = {};
    ItemImage = m_dragImage;
}

// Shows a copy of the template in place of the item's own image. The own image is switched off but
// its object still serves as parent of the copy; without one the copy hangs on the item itself. If
// the copy holds no image, ItemImage is left empty and nothing is tinted.
void DraggableItem::SetItem(const engine::GameObject& iconTemplate, bool halfTransparent) {
    ClearIcon();
    ui::Image* own = m_dragImage.Get();
    if (own != nullptr) {
        own->SetEnabled(false);
    }
    engine::GameObject* copy =
        engine::Instantiate(iconTemplate, own != nullptr ? &own->GetGameObject() : &GetGameObject());
    m_spawnedItem = engine::ObjectRef<engine::GameObject>(copy);
    ui::Image* image = copy != nullptr ? copy->GetComponentInChildren<ui::Image>(true) : nullptr;
    ItemImage = engine::ObjectRef<ui::Image>(image);
    if (image != nullptr) {
        Tint(*image, halfTransparent);
    }
}

void DraggableItem::SetItem(const ui::Sprite& sprite, bool halfTransparent) {
    ClearIcon();
    if (ui::Image* own = m_dragImage.Get()) {
        // The image may have been switched off by SetEmpty or by the template form of SetItem.
        own->SetEnabled(true);
        own->SetSprite(sprite);
        Tint(*own, halfTransparent);
        ItemImage = m_dragImage;
    }
}

void DraggableItem::SetEmpty() {
    ClearIcon();
    if (ui::Image* own = m_dragImage.Get()) {
        own->SetSprite(std::nullopt);
        own->SetEnabled(false);
    }
}

// Brings the item home: to the parent remembered in Awake, or to its present parent if that one is
// gone. With neither it stays where it is.
void DraggableItem::SetParentAndPosition() {
    engine::GameObject* home = ParentTransform.Get();
    if (home == nullptr) {
        home = GetGameObject().Parent();
    }
    if (home == nullptr) {
        return;
    }
    if (GetGameObject().Parent() != home) {
        GetGameObject().SetParent(home, false);
    }
    if (ui::RectTransform* rect = OwnRect()) {
        if (const ui::RectTransform* parentRect = home->GetComponent<ui::RectTransform>()) {
            // Done after the reparenting, so that the position is worked out under the final
            // parent.
            rect->SetPivotScreenPoint(parentRect->PivotScreenPoint());
        }
    }
}

// Runs the virtual OnEndDrag, so subclasses clean up as well. The event data passed is empty;
// m_cancelling tells the handlers not to take its position as the last pointer and not to drop the
// item.
void DraggableItem::CancelDrag() {
    m_cancelling = true;
    OnEndDrag(ui::PointerEventData{});
    m_cancelling = false;
}

void DraggableItem::OnPointerDown(const ui::PointerEventData& data) {
    m_lastPointer = data.position;
    m_didStart = false;
    // A second press before the release does not report another click.
    if (!IsDragNow) {
        OnItemClickSignal.Dispatch(this);
    }
    IsDragNow = true;
}

void DraggableItem::OnPointerUp(const ui::PointerEventData& /*data*/) {
    OnItemUpSignal.Dispatch();
    IsDragNow = false;
}

void DraggableItem::OnPointerClick(const ui::PointerEventData& /*data*/) {
    // A click that follows a drag is swallowed; m_didStart stays set until the next press clears
    // it.
    if (!m_didStart) {
        OnPointerClickSignal.Dispatch(this);
    }
}

void DraggableItem::OnBeginDrag(const ui::PointerEventData& data) {
    m_lastPointer = data.position;
    BaseBeginDrag();
}

void DraggableItem::BaseBeginDrag() {
    if (jUiManager != nullptr) {
        if (ui::RectTransform* overlay = jUiManager->OverlayCanvasTransform()) {
            // Drawn on top of everything while it is dragged.
            GetGameObject().SetParent(&overlay->GetGameObject(), true);
            // The item already counts among the children here, so with 4 children it gets index 3,
            // the last one.
            GetGameObject().SetSiblingIndex(overlay->GetGameObject().ChildCount() - 1);
        }
    }
    DragStarted.Dispatch(this);
    m_didStart = true;
}

void DraggableItem::OnDrag(const ui::PointerEventData& data) {
    BaseDrag(data.position);
}

void DraggableItem::BaseDrag(engine::Vector2 pointer) {
    // Recorded even when the item does not follow, because a cancelled drag looks for its receiver
    // at this point.
    m_lastPointer = pointer;
    if (!IsDragNow) {
        return;
    }
    if (ui::RectTransform* rect = OwnRect()) {
        rect->SetPivotScreenPoint(pointer);
    }
}

void DraggableItem::OnEndDrag(const ui::PointerEventData& data) {
    if (!m_cancelling) {
        m_lastPointer = data.position;
    }
    BaseEndDrag(m_cancelling ? nullptr : &data);
}

// Null data means a cancelled drag: the receiver is told of an exit instead of getting the item.
// The item goes home before PutObject, so whatever the receiver does with its place is not undone,
// and the end signals come last, when the receiver has finished.
void DraggableItem::BaseEndDrag(const ui::PointerEventData* data) {
    IsDragNow = false;
    SetParentAndPosition();
    DragReceiver* receiver = ReceiverAt(m_lastPointer);
    if (data != nullptr && receiver != nullptr) {
        receiver->PutObject(this);
    } else if (receiver != nullptr) {
        receiver->OnDragObjectExit(this);
    }
    OnDragEndedSignal.Dispatch();
    DragEnded.Dispatch(this);
}

void HoverDraggableItem::OnDrag(const ui::PointerEventData& data) {
    HoverDrag(data.position);
}

void HoverDraggableItem::HoverDrag(engine::Vector2 pointer) {
    if (!IsDragNow) {
        SetLastPointer(pointer);
        return;
    }
    BaseDrag(pointer);
    DragReceiver* current = ReceiverAt(pointer);
    DragReceiver* last = m_lastHoverTarget.Get();
    // Only a change is reported, the exit before the enter: moving from one receiver to another
    // calls each once, and staying over the same one calls nothing.
    if (current != last) {
        if (last != nullptr) {
            last->OnDragObjectExit(this);
        }
        if (current != nullptr) {
            current->OnDragObjectEnter(this);
        }
        m_lastHoverTarget = engine::ObjectRef<DragReceiver>(current);
    }
}

void HoverDraggableItem::OnEndDrag(const ui::PointerEventData& data) {
    if (!IsCancelling()) {
        SetLastPointer(data.position);
    }
    HoverEndDrag(IsCancelling() ? nullptr : &data);
}

void HoverDraggableItem::HoverEndDrag(const ui::PointerEventData* data) {
    // The hovered receiver is released first, so on a drop it gets its exit before BaseEndDrag
    // calls PutObject.
    if (DragReceiver* last = m_lastHoverTarget.Get()) {
        last->OnDragObjectExit(this);
    }
    m_lastHoverTarget = {};
    BaseEndDrag(data);
}

void HoverDraggableItem::OnApplicationPause(bool paused) {
    if (!paused) {
        return;
    }
    // Forgotten before the cancel, so HoverEndDrag sends no exit of its own; the one from
    // BaseEndDrag, for the receiver at the last pointer position, remains.
    m_lastHoverTarget = {};
    if (IsDragNow || DidStartDrag()) {
        CancelDrag();
    }
}

}  // namespace fd

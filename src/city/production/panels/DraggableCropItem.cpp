/*
 * Turns pointer presses into taps and drags on a carousel card through three flags: isBeingHeld
 * after a press, isBeingDragged once the finger leaves the held card, and hasExitedCarousel once
 * it reaches the exit area. The pointer handlers only switch flags and record positions; Update
 * ages the hold, tests the carousel's areas and moves the card. Start records the slot's parent,
 * sibling index and anchored position, which ResetToParent later uses to put the card back,
 * whether the drag ends by release or by re-entering the carousel.
 */
#include "city/production/panels/DraggableCropItem.h"

#include "platform/engine/Animator.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace fd {

DraggableCropItem::~DraggableCropItem() = default;

void DraggableCropItem::Inject(ioc::Injector& in) {
    DraggableProductItem::Inject(in);
    in(jFrameHooks);
}

void DraggableCropItem::Awake() {
    DraggableProductItem::Awake();
    if (root.Get() == nullptr) {
        // The card's slot on the arc: the object the carousel places.
        engine::GameObject* parent = GetGameObject().Parent();
        root = engine::ObjectRef<engine::GameObject>(parent != nullptr ? parent : &GetGameObject());
    }
}

void DraggableCropItem::Start() {
    DraggableProductItem::Start();
    // Taken before any drag reparents the card, since ResetToParent restores exactly these values.
    itemParent = engine::ObjectRef<engine::GameObject>(GetGameObject().Parent());
    siblingIndex = GetGameObject().GetSiblingIndex();
    if (const ui::RectTransform* rect = OwnRect()) {
        anchoredPosition = rect->AnchoredPosition();
    }
}

void DraggableCropItem::OnDestroy() {
    if (BackgroundCarousel* carousel = m_carousel.Get()) {
        carousel->UnregisterItem(*this);
    }
    m_carousel = {};
    DraggableProductItem::OnDestroy();
}

engine::Transform& DraggableCropItem::Transform() {
    return GetTransform();
}

engine::Transform& DraggableCropItem::Root() {
    engine::GameObject* slot = root.Get();
    return slot != nullptr ? slot->GetTransform() : GetTransform();
}

void DraggableCropItem::Show() {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->Play(kShowState);
    }
}

void DraggableCropItem::Hide() {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->Play(kHideState);
    }
}

void DraggableCropItem::SetCounterShown(bool shown) {
    if (engine::GameObject* counter = CounterObject()) {
        counter->SetActive(shown);
    }
}

// Undoes what Update does to a card outside the wheel: parent, order, position, scale and counter.
// The parent comes first because the anchored position was recorded relative to the slot. The
// counter returns to the state OnPointerExit saved when the drag began.
void DraggableCropItem::ResetToParent() {
    if (engine::GameObject* parent = itemParent.Get()) {
        GetGameObject().SetParent(parent, false);
        GetGameObject().SetSiblingIndex(siblingIndex);
    }
    if (ui::RectTransform* rect = OwnRect()) {
        rect->SetAnchoredPosition(anchoredPosition);
    }
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    SetCounterShown(wasCounterActive);
}

void DraggableCropItem::CancelDragAndHeld() {
    isBeingHeld = false;
    isBeingDragged = false;
    heldTime = 0.0f;
}

engine::Vector2 DraggableCropItem::Pointer() const {
    if (jEventSystem != nullptr) {
        if (const ui::PointerEventData* pointer = jEventSystem->Pointer(m_pointerId)) {
            return pointer->position;
        }
    }
    // No event system or no such pointer: the card stays at the last position seen.
    return m_lastPointer;
}

void DraggableCropItem::OnPointerDown(const ui::PointerEventData& data) {
    m_pointerId = data.pointerId;
    m_lastPointer = data.position;
    heldTime = 0.0f;
    isBeingHeld = true;
    hasExitedCarousel = false;
}

void DraggableCropItem::OnPointerExit(const ui::PointerEventData& /*data*/) {
    if (!isBeingHeld) {
        return;
    }
    // Held and dragged exclude each other, so the release that ends a drag can't also count as a
    // tap in OnPointerUp.
    isBeingHeld = false;
    isBeingDragged = true;
    const engine::GameObject* counter = CounterObject();
    wasCounterActive = counter != nullptr && counter->ActiveSelf();
}

void DraggableCropItem::OnPointerUp(const ui::PointerEventData& data) {
    m_lastPointer = data.position;
    // With the default interval of 0.35 s, a release after 0.2 s turns the carousel to this card,
    // while one after 0.5 s does nothing.
    if (isBeingHeld && heldTime < shortTapInterval) {
        if (BackgroundCarousel* carousel = m_carousel.Get()) {
            carousel->MoveToItem(Root());
        }
    }
    isBeingHeld = false;
    if (isBeingDragged) {
        isBeingDragged = false;
        hasExitedCarousel = false;
        ResetToParent();
    }
}

void DraggableCropItem::Update() {
    if (!isBeingHeld && !isBeingDragged) {
        // A stack of one shows no number. While held or dragged the counter is left alone, so
        // hiding it on exit lasts.
        SetCounterShown(Amount > 1);
    }
    if (isBeingHeld) {
        heldTime += jFrameHooks != nullptr ? jFrameHooks->Time().unscaledDeltaTime : 0.0f;
        if (heldTime > heldTimeInterval) {
            isBeingHeld = false;  // the hold lapsed: leaving the card now drags nothing
        }
    }
    if (!isBeingDragged) {
        return;
    }
    BackgroundCarousel* carousel = m_carousel.Get();
    if (hasExitedCarousel) {
        if (carousel != nullptr && carousel->IsPointerInCarouselArea) {
            hasExitedCarousel = false;
            carousel->Select();
            ResetToParent();
            CancelDragAndHeld();
            return;
        }
    } else if (carousel != nullptr && carousel->IsPointerInExitArea) {
        // An available card exits once and carries on below in the same frame. An unavailable one
        // stays on the wheel, so the turn is requested again each frame the pointer is in the exit
        // area.
        if (IsAvailable) {
            hasExitedCarousel = true;
            carousel->Deselect();
            carousel->MoveToItem(Root());
            SetCounterShown(false);
        } else {
            carousel->MoveToItem(Root());
        }
    }
    if (!hasExitedCarousel) {
        return;
    }
    // Reparents on the first frame outside only; afterwards the carousel already is the parent.
    if (carousel != nullptr && GetGameObject().Parent() != &carousel->GetGameObject()) {
        GetGameObject().SetParent(&carousel->GetGameObject(), true);
    }
    const engine::Vector2 pointer = Pointer();
    m_lastPointer = pointer;
    if (ui::RectTransform* rect = OwnRect()) {
        rect->SetPivotScreenPoint(pointer);
    }
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    OnDragSignal.Dispatch(GetTransform().Position(), ProducingItemData());
}

}  // namespace fd

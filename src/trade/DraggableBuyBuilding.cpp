/*
 * Tells a short tap on the card from a drag that leaves its surroundings. A press stamps the time
 * and clears the dragged-outside flag, each drag step moves the card and compares the finger's
 * distance with a limit scaled to the screen, and the release reads both the time and the flag.
 * The pointer handlers do nothing while the card is disabled, so whatever disables it must first
 * end a running drag. The base class does the reparenting and the search for a receiver.
 */
#include "trade/DraggableBuyBuilding.h"

#include "contracts/player/PlayerResourceSignals.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fd {

namespace {

// The screen width the card's drag distance is given for.
constexpr float kReferenceScreenWidth = 1920.0f;

}  // namespace

void DraggableBuyBuilding::Inject(ioc::Injector& in) {
    DraggableItem::Inject(in);
    in(jFrameHooks)(jLevelUpSignal)(jPointerInput);
}

double DraggableBuyBuilding::Now() const {
    // Without frame hooks the clock stands at 0, so the time since a press made under the same
    // condition is 0 too.
    return jFrameHooks != nullptr ? jFrameHooks->Time().time : 0.0;
}

void DraggableBuyBuilding::Start() {
    DraggableItem::Start();
    if (const ui::RectTransform* rect = OwnRect()) {
        _initialAnchoredPosition = rect->AnchoredPosition();
    }
    m_started = true;
    if (jLevelUpSignal != nullptr) {
        m_levelUp = jLevelUpSignal->AddListener([this] { OnLevelUp(); });
    }
}

void DraggableBuyBuilding::OnDestroy() {
    // Disconnected before the base teardown, so that a level-up cannot reach a card that is being
    // taken apart.
    m_levelUp.Disconnect();
    DraggableItem::OnDestroy();
}

void DraggableBuyBuilding::OnLevelUp() {
    // Sent here because OnPointerUp returns early once the card is disabled, and listeners would
    // miss the release.
    OnItemUpSignal.Dispatch();
    // Must come before SetEnabled(false): CancelDrag works through OnEndDrag, which does nothing
    // on a disabled card and would leave it on the overlay.
    if (IsDragNow || DidStartDrag()) {
        CancelDrag();
    }
    SetEnabled(false);
}

void DraggableBuyBuilding::OnEnable() {
    DraggableItem::OnEnable();
    _onDraggedOutsideCalled = false;
    // The place is known once the card has started.
    if (m_started) {
        BackToPlace();
    }
}

void DraggableBuyBuilding::BackToPlace() {
    if (ui::RectTransform* rect = OwnRect()) {
        rect->SetAnchoredPosition(_initialAnchoredPosition);
    }
}

bool DraggableBuyBuilding::IsTimeSincePushedBelowThreshold() const {
    // Within the frame clock's slack of the limit counts as reaching it.
    return Now() - _pointerDownTime + engine::kFrameTimeTolerance < TooltipHoldTimeout;
}

void DraggableBuyBuilding::OnPointerDown(const ui::PointerEventData& data) {
    if (!IsEnabled()) {
        return;
    }
    DraggableItem::OnPointerDown(data);
    _pointerDownTime = Now();
    _onDraggedOutsideCalled = false;
}

void DraggableBuyBuilding::OnPointerUp(const ui::PointerEventData& /*data*/) {
    if (!IsEnabled()) {
        return;
    }
    // The base handler is not called; its two steps are repeated here and the tap test follows
    // them.
    OnItemUpSignal.Dispatch();
    IsDragNow = false;
    if (IsTimeSincePushedBelowThreshold() && !_onDraggedOutsideCalled) {
        _onShortTap.Dispatch();
    }
}

void DraggableBuyBuilding::OnBeginDrag(const ui::PointerEventData& data) {
    if (!IsEnabled()) {
        return;
    }
    if (const ui::RectTransform* rect = OwnRect()) {
        // The distance in OnDrag is measured from the card's pivot, not from the point the finger
        // touched.
        _startDragPosition = rect->PivotScreenPoint();
    }
    DraggableItem::OnBeginDrag(data);
}

void DraggableBuyBuilding::OnDrag(const ui::PointerEventData& data) {
    if (!IsEnabled()) {
        return;
    }
    DraggableItem::OnDrag(data);
    if (IsDragNow) {
        float shift = 0.0f;
        if (const ui::Image* image = DragImage(); image != nullptr && image->GetSprite().has_value()) {
            // A sprite 200 high with the offset 0.25 hangs the card 50 below the finger.
            shift = _dragOffset * image->GetSprite()->height;
        }
        if (ui::RectTransform* rect = OwnRect()) {
            rect->SetPivotScreenPoint({data.position.x, data.position.y - shift});
        }
    }
    const float screenWidth = jPointerInput != nullptr && jPointerInput->ScreenWidth() > 0
                                  ? static_cast<float>(jPointerInput->ScreenWidth())
                                  : kReferenceScreenWidth;
    // Scaled by width: a distance of 200 becomes 100 on a screen 960 wide. With no known width the
    // factor is 1.
    const float limit = _dragDistanceToSwitchToBuilding * screenWidth / kReferenceScreenWidth;
    if ((data.position - _startDragPosition).Magnitude() > limit) {
        if (IsDragNow || DidStartDrag()) {
            CancelDrag();
        }
        // Set before the dispatch, so that listeners already get true from DraggedOutside and the
        // coming release is not taken for a tap.
        _onDraggedOutsideCalled = true;
        _onDraggedOutside.Dispatch();
    }
}

void DraggableBuyBuilding::OnEndDrag(const ui::PointerEventData& data) {
    if (!IsEnabled()) {
        return;
    }
    DraggableItem::OnEndDrag(data);
    // The base has just put the card's pivot on its parent's pivot; this restores the place stored
    // in Start.
    BackToPlace();
}

}  // namespace fd

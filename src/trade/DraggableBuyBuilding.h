#pragma once

#include "platform/engine/Vector2.h"
#include "platform/signals/Signal.h"
#include "trade/DraggableItem.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd::input {
class PointerInput;
}

namespace fd {

class UserLevelUpSignal;

// The building card of the shop's buy tooltip. A quick tap (released within TooltipHoldTimeout of
// the press) raises _onShortTap; dragged, it hangs below the finger and, once the finger is farther
// than _dragDistanceToSwitchToBuilding (in 1920-wide screen pixels) from where the drag began, the
// drag ends and _onDraggedOutside is raised: the tooltip then hands the building over to placement
// on the map. Shown again, the card is back at its place. A level-up ends any drag and switches the
// card off for good (the tooltip is rebuilt for the new level). Main thread only.
class DraggableBuyBuilding final : public engine::CloneableComponent<DraggableBuyBuilding, DraggableItem> {
public:
    DraggableBuyBuilding() = default;
    DraggableBuyBuilding(const DraggableBuyBuilding& other)
        : CloneableComponent(other),
          _dragDistanceToSwitchToBuilding(other._dragDistanceToSwitchToBuilding),
          _dragOffset(other._dragOffset) {}

    void Inject(ioc::Injector& in) override;
    engine::IFrameHooks* jFrameHooks = nullptr;
    // A level-up switches the card off.
    UserLevelUpSignal* jLevelUpSignal = nullptr;
    // The screen width the drag distance scales with (1920 without it).
    input::PointerInput* jPointerInput = nullptr;

    float _dragDistanceToSwitchToBuilding = 200.0f;
    // How far below the finger the card hangs, in heights of its image's sprite.
    float _dragOffset = 0.25f;
    signals::Signal<> _onDraggedOutside;
    signals::Signal<> _onShortTap;

    // Less than TooltipHoldTimeout has passed since the pointer went down.
    bool IsTimeSincePushedBelowThreshold() const;
    bool DraggedOutside() const { return _onDraggedOutsideCalled; }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    double Now() const;
    void BackToPlace();
    void OnLevelUp();

    engine::Vector2 _initialAnchoredPosition;
    engine::Vector2 _startDragPosition;
    double _pointerDownTime = -1.0e30;
    bool _onDraggedOutsideCalled = false;
    bool m_started = false;
    signals::ScopedConnection m_levelUp;
};

}  // namespace fd

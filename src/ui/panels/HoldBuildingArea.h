#pragma once

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace fd {

// A touch area of a building panel: a press raises OnPointerDownEvent(true), a release (false).
class HoldBuildingArea final : public engine::CloneableComponent<HoldBuildingArea>,
                               public ui::IPointerDownHandler,
                               public ui::IPointerUpHandler {
public:
    HoldBuildingArea() = default;
    HoldBuildingArea(const HoldBuildingArea& other) : CloneableComponent(other) {}

    signals::Signal<bool>& OnPointerDownEvent() { return m_onPointerDown; }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;

private:
    signals::Signal<bool> m_onPointerDown;
};

}  // namespace fd

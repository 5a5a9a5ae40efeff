#pragma once

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace fd::ui {

// A widget that reports clicks. A click (press and release over the button, see EventSystem) is
// dispatched on OnClick() when the button is active, enabled and interactable (its own flag and
// the canvas groups above); a button that is not interactable still takes the click, so it does
// not reach what lies behind or above it, but dispatches nothing.
//
// Cloning gives the clone an empty OnClick(): listeners are code, wired by whoever made the clone.
class Button final : public engine::CloneableComponent<Button, Selectable>, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other);

    signals::Signal<>& OnClick() { return m_onClick; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    signals::Signal<> m_onClick;
};

}  // namespace fd::ui

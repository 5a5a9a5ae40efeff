#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace fd::ui {

// Base of the widgets a player uses (buttons, toggles): an interactable flag, the graphic that
// shows the widget's state, and whether a pointer holds it pressed now.
class Selectable : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The widget's own flag.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // The own flag combined with the canvas groups above (CanvasGroup::AllowsInteraction).
    bool IsInteractable() const;

    // The graphic that shows the widget (usually the image of the same object); may be empty.
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = engine::ObjectRef<Graphic>(graphic); }

    // True between a press on the widget and the release of that pointer.
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    // Points the target graphic at its clone when it lies in the cloned tree.
    void OnCloned(const engine::CloneMap& clones) override;
    void OnDisable() override;

private:
    engine::ObjectRef<Graphic> m_targetGraphic;
    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace fd::ui

/*
 * Tracks whether a widget is held. Interactability is checked once, at the press, and the result
 * stands until the release or until the component is disabled.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace fd::ui {

Selectable::Selectable(const Selectable& other)
    : engine::Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      m_targetGraphic(other.m_targetGraphic),
      m_interactable(other.m_interactable) {}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::OnPointerDown(const PointerEventData& /*data*/) {
    m_pressed = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData& /*data*/) {
    m_pressed = false;
}

void Selectable::OnCloned(const engine::CloneMap& clones) {
    m_targetGraphic = clones.Remap(m_targetGraphic);
}

// Without this, a widget disabled while held would still read as pressed when enabled again.
void Selectable::OnDisable() {
    m_pressed = false;
}

}  // namespace fd::ui

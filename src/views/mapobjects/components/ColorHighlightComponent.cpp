/*
 * Turns a view's Highlight material mode on and off and switches its effect particles along with
 * it. m_modeRequested pairs the mode's on and off calls, while m_isHighlightActive records what
 * callers asked for, even without a view. The mode is given back through ReleaseMode, which has to
 * happen while the view is still set.
 */
#include "views/mapobjects/components/ColorHighlightComponent.h"

#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/INewConstructionComponent.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"

namespace fd {

void ColorHighlightComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    const ui::SpriteRenderer* renderer = target.SpriteRenderer();
    IdleMaterial = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

void ColorHighlightComponent::DisposeComponent() {
    RemoveHighlighting();
    // A highlight set while the view was gone holds no mode; the next use starts inactive.
    m_isHighlightActive = false;
    MapObjectViewComponent::DisposeComponent();
}

// Callers must have checked that a view is set, since it is dereferenced here.
void ColorHighlightComponent::SwitchParticles(bool on) const {
    const MapObjectView* view = Target();
    if (auto* animations = view->GetCachedComponent<MapObjectStaticAnimations>()) {
        animations->SwitchVfxParticles(on);
    }
    if (auto* construction = view->FindComponent<INewConstructionComponent>();
        construction != nullptr && construction->ConstructView() != nullptr) {
        construction->SwitchConstructViewParticles(on);
    }
}

void ColorHighlightComponent::ReleaseMode() {
    if (!m_modeRequested) {
        return;
    }
    m_modeRequested = false;
    if (MapObjectSemiTransparentComponent* modes = Target()->SemiTransparentComponent()) {
        modes->SetModeState(MaterialMode::Highlight, false);
    }
}

void ColorHighlightComponent::SetHighlighting(bool vfx) {
    if (MapObjectView* view = Target()) {
        SwitchParticles(vfx);
        // SetHighlighting(true) followed by SetHighlighting(false) switches the particles twice
        // but requests the mode once. Without a mode component the flag stays false, so a later
        // call tries again.
        if (!m_modeRequested) {
            if (MapObjectSemiTransparentComponent* modes = view->SemiTransparentComponent()) {
                modes->SetModeState(MaterialMode::Highlight, true);
                m_modeRequested = true;
            }
        }
    }
    m_isHighlightActive = true;
}

void ColorHighlightComponent::RemoveHighlighting() {
    if (!m_isHighlightActive || Target() == nullptr) {
        return;
    }
    ReleaseMode();
    m_isHighlightActive = false;
}

// Unlike RemoveHighlighting, this does not depend on the active flag, so the particles come back
// on even when nothing was highlighted.
void ColorHighlightComponent::ClearHighlighting() {
    if (Target() != nullptr) {
        SwitchParticles(true);
        ReleaseMode();
    }
    m_isHighlightActive = false;
}

}  // namespace fd

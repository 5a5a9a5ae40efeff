#pragma once

#include "platform/engine/Material.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

// Shows a view in the Highlight material mode ("ColorHighlightComponent"): the highlight
// controller, the prompt service and the merge service drive it. The component holds at most one
// request of the mode, so one RemoveHighlighting ends any number of SetHighlighting calls; the
// disposal ends it, so a view taken again from its pool starts unhighlighted. A view without a
// static animations, material mode or construction component goes without what that one does.
// Main thread only.
class ColorHighlightComponent : public MapObjectViewComponent {
public:
    // Written by callers before they highlight; not applied here.
    engine::MaterialPtr HighlightMaterial;
    // The main sprite's material when the component was initialised; null without a main sprite.
    engine::MaterialPtr IdleMaterial;
    bool IsHighlightActive() const { return m_isHighlightActive; }

    void InitializeComponent(MapObjectView& target) override;
    // RemoveHighlighting; then the view and model go.
    void DisposeComponent() override;

    // With a view: the idle effect particles and the construction site's particles follow `vfx`
    // and the Highlight mode comes on. Active afterwards, with or without a view.
    virtual void SetHighlighting(bool vfx);
    // When active and with a view: the Highlight mode goes off; the particles stay as they are.
    virtual void RemoveHighlighting();
    // The particles come on again, the Highlight mode goes off, inactive.
    virtual void ClearHighlighting();

private:
    void SwitchParticles(bool on) const;
    void ReleaseMode();

    bool m_isHighlightActive = false;
    // Whether this component holds a request of the Highlight mode.
    bool m_modeRequested = false;
};

}  // namespace fd

#pragma once

#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/ioc/View.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}

// The repair bubble over a repairable building (the castle, the seaport), one for the whole map:
// the world-space canvas pools it and keeps the one it pops when its pools are made, hidden. Here
// as far as the canvas pools it: pooled, it waits switched off (Restore and Retain both leave it
// hidden; a show switches it on). Template "RepairRepairablePanel": a rectangle root holding the
// panel. Main thread only.
class RepairRepairablePanel final : public engine::CloneableComponent<RepairRepairablePanel, ioc::View>,
                                    public IPoolable {
public:
    static constexpr const char* kTemplateName = "RepairRepairablePanel";

    RepairRepairablePanel() = default;
    RepairRepairablePanel(const RepairRepairablePanel& other)
        : CloneableComponent(other), IPoolable(other), CanBeHided(other.CanBeHided) {}
    ~RepairRepairablePanel() override;

    // Between a show and a hide.
    bool IsVisible = false;
    // While set, the bubble refuses to show.
    bool DontShowButton = false;
    // Whether a tap on other UI may hide the bubble.
    bool CanBeHided = true;

    // IPoolable.
    void Restore() override;
    void Retain() override;
    void Release() override {}
    bool IsRetained() const override { return retain; }

    bool retain = false;
};

// Registers the bubble's template "RepairRepairablePanel" (see the panel); a name already taken is
// left as it is.
void RegisterRepairRepairablePanelTemplate(assets::TemplateRegistry& registry);

// Registers the loading spinner's template "LoadingSpinner": a rectangle root with the spinner and
// a map object looker, and the turning child "Spinner" (an image). A name already taken is left as
// it is.
void RegisterLoadingSpinnerTemplate(assets::TemplateRegistry& registry);

}  // namespace fd

/*
 * Switches the repair bubble off whenever it moves in or out of its pool, and registers the
 * templates from which the world-space canvas clones the bubble and the loading spinner.
 * Registration only stores a builder; the objects are made when the template is built, so both
 * functions must run before the canvas makes its pools.
 */
#include "ui/hud/worldspace/RepairRepairablePanel.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/effects/LoadingSpinner.h"
#include "ui/framework/widgets/MapObjectLooker.h"

namespace fd {

RepairRepairablePanel::~RepairRepairablePanel() = default;

void RepairRepairablePanel::Restore() {
    // Restore and Retain differ only in the retain flag, which IsRetained reports; both leave the
    // bubble inactive.
    retain = false;
    IsVisible = false;
    GetGameObject().SetActive(false);
}

void RepairRepairablePanel::Retain() {
    retain = true;
    IsVisible = false;
    GetGameObject().SetActive(false);
}

void RegisterRepairRepairablePanelTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(RepairRepairablePanel::kTemplateName)) {
        return;
    }
    registry.Register(RepairRepairablePanel::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({360.0f, 240.0f});
        root.AddComponent<MapObjectLooker>();
        root.AddComponent<RepairRepairablePanel>();
    });
}

void RegisterLoadingSpinnerTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(LoadingSpinner::kTemplateName)) {
        return;
    }
    registry.Register(LoadingSpinner::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({64.0f, 64.0f});
        auto& looker = root.AddComponent<MapObjectLooker>();
        auto& spinner = root.AddComponent<LoadingSpinner>();
        engine::GameObject& turning = root.CreateChild("Spinner");
        turning.AddComponent<ui::RectTransform>().SetSizeDelta({64.0f, 64.0f});
        // The image takes no raycasts, so the spinner does not catch touches meant for what lies
        // under it.
        turning.AddComponent<ui::Image>().SetRaycastTarget(false);
        // The spinner is given the child and the looker here because both exist only once the
        // hierarchy is built.
        spinner.SpinnerObject(&turning);
        spinner.Looker(&looker);
    });
}

}  // namespace fd

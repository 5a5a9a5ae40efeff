#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIView.h"

namespace fd::ui {
class RectTransform;
}
namespace fd::assets {
class TemplateRegistry;
}
namespace fd::engine {
class GameObject;
}

namespace fd {

// The HUD's balance strip, as far as the flying reward items need it: one rectangle per counter,
// found by name among the view's descendants, which the items fly to. The game's headless template
// (RegisterBalancePanelView) lays the counters along the top of the screen. Shown at start-up with
// the HUD.
class BalancePanelView final : public engine::CloneableComponent<BalancePanelView, UIView> {
public:
    static constexpr std::string_view kSoftCurrency = "SoftCurrency";
    static constexpr std::string_view kHardCurrency = "HardCurrency";
    static constexpr std::string_view kKeyCurrency = "KeyCurrency";
    static constexpr std::string_view kLevelPanel = "LevelPanel";
    static constexpr std::string_view kWarehousePanel = "WarehousePanel";
    static constexpr std::string_view kPopulationPanel = "PopulationPanel";
    static constexpr std::string_view kEnergyCurrency = "EnergyCurrency";
    static constexpr std::string_view kWorkers = "Workers";

    BalancePanelView() = default;
    BalancePanelView(const BalancePanelView& other) : CloneableComponent(other) {}

    // The rectangle of the named counter; nullptr when the view has none of that name.
    ui::RectTransform* Element(std::string_view name) const;
};

// Shows and hides the balance view (its counters are driven by later parts of the panel).
class BalancePanelMediator final : public UIMediator<BalancePanelView> {};

// Builds the balance view's headless template on `root`: the view and its counters' rectangles along
// the top edge (a panel that shows its own copy of the balance builds it so).
BalancePanelView& BuildBalancePanelView(engine::GameObject& root);
// Registers the balance view's headless template under the view's type name.
void RegisterBalancePanelView(assets::TemplateRegistry& registry);

}  // namespace fd

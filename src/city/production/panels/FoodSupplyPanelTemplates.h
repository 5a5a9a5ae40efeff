#pragma once

namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

// Registers the food supply panel's template (unless registered already), built in code under the
// short name of the panel's key, IFoodSupplyPanelView: the bar with its tips, the tabs with four
// meal positions and four ingredient cards for cooking and four slots for feeding.
void RegisterFoodSupplyPanelTemplate(assets::TemplateRegistry& registry);

}  // namespace fd

#include "ui/hud/balance/BalancePanelView.h"

#include <string>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"

namespace fd {

ui::RectTransform* BalancePanelView::Element(std::string_view name) const {
    engine::GameObject* element = ui::FindDescendant(GetGameObject(), name);
    return element != nullptr ? element->GetComponent<ui::RectTransform>() : nullptr;
}

BalancePanelView& BuildBalancePanelView(engine::GameObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& view = root.AddComponent<BalancePanelView>();
    // Left to right along the top edge, 120 by 60 each.
    const std::string_view counters[] = {
        BalancePanelView::kLevelPanel,     BalancePanelView::kPopulationPanel,
        BalancePanelView::kWarehousePanel, BalancePanelView::kWorkers,
        BalancePanelView::kEnergyCurrency, BalancePanelView::kSoftCurrency,
        BalancePanelView::kHardCurrency,   BalancePanelView::kKeyCurrency,
    };
    float x = 80.0f;
    for (const std::string_view counter : counters) {
        engine::GameObject& child = root.CreateChild(std::string(counter));
        auto& counterRect = child.AddComponent<ui::RectTransform>();
        counterRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        counterRect.SetSizeDelta({120.0f, 60.0f});
        counterRect.SetAnchoredPosition({x, -40.0f});
        x += 140.0f;
    }
    return view;
}

void RegisterBalancePanelView(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(BalancePanelView));
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) { BuildBalancePanelView(root); });
}

}  // namespace fd

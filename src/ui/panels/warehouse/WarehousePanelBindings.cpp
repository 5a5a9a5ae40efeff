#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "trade/ProductCountCardTemplate.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/PanelTemplateParts.h"
#include "ui/panels/warehouse/WarehousePanelMediator.h"

namespace fd {
namespace {

constexpr engine::Vector2 kWarehouseCardSize = kProductCountCardSize;

}  // namespace

void BuildWarehousePanel(engine::GameObject& root) {
    using View = WarehouseView;
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::Image>();
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<View>();
    PanelButton(root, View::kCloseButton, {440.0f, 800.0f}, {100.0f, 100.0f});

    engine::GameObject& slider = PanelImage(root, View::kCapacitySlider, {0.0f, 650.0f}, {800.0f, 40.0f});
    auto& bar = slider.AddComponent<ui::Slider>();
    bar.SetRange(0.0f, 1.0f);
    PanelRect(root, View::kCapacityText, {0.0f, 650.0f}, {300.0f, 40.0f})
        .AddComponent<ui::TextLabel>()
        .SetRaycastTarget(false);

    engine::GameObject& scroll = PanelImage(root, View::kScroll, {0.0f, 0.0f}, {900.0f, 1000.0f});
    auto& scrollRect = scroll.AddComponent<ui::ScrollRect>();
    scrollRect.SetHorizontal(false);
    scrollRect.SetViewport(scroll.GetComponent<ui::RectTransform>());
    engine::GameObject& items = PanelRect(scroll, "Items", {0.0f, 0.0f}, {900.0f, 1000.0f});
    auto& grid = items.AddComponent<ui::GridLayoutGroup>();
    grid.SetCellSize(kWarehouseCardSize);
    grid.SetSpacing({20.0f, 20.0f});
    items.AddComponent<ItemContainer>();
    scrollRect.SetContent(items.GetComponent<ui::RectTransform>());

    engine::GameObject& card = PanelRect(root, View::kItemTemplate, {0.0f, 0.0f}, kWarehouseCardSize);
    BuildProductCountCard(card);
    card.SetActive(false);

    engine::GameObject& upgrade = PanelRect(root, View::kUpgrade, {0.0f, -650.0f}, {900.0f, 200.0f});
    upgrade.AddComponent<WarehouseUpgrade>();
    PanelButton(upgrade, WarehouseUpgrade::kUpgradeButton, {300.0f, 0.0f}, {220.0f, 80.0f});
}

void RegisterWarehousePanel(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(IWarehouseView));
    if (!registry.Has(name)) {
        registry.Register(name, &BuildWarehousePanel);
    }
}

void WarehousePanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<WarehousePanelMediator>();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterWarehousePanel(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd

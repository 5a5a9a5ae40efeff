/*
 * Builds the locked sector panel's object tree in code and makes it available to the UI.
 * LockedSectorPanelBinds attaches the mediator to the panel container and, if a template registry
 * is bound, registers the builder under the short type name of the view interface. The child names
 * come from constants of the view class.
 */
#include <string>
#include <typeinfo>

#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/tooltips/TooltipsManager.h"
#include "ui/panels/repair/LockedSectorPanelMediator.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelMediator.h"

namespace fd {
namespace {

// As many slots as a sector's price may ask products for.
constexpr int kSlots = 4;
constexpr engine::Vector2 kCardSize = {150.0f, 150.0f};

}  // namespace

void BuildLockedSectorPanel(engine::GameObject& root) {
    using View = LockedSectorPanelView;
    auto& rect = root.AddComponent<ui::RectTransform>();
    // Anchors from 0 to 1 across with a width delta of 0 make the panel as wide as its parent; it
    // sits on the bottom edge and is 400 high.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, 400.0f});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<View>();
    engine::GameObject& area = PanelImage(root, View::kDropArea, {0.0f, 0.0f}, {1080.0f, 400.0f});
    // The drop area is fully transparent and ignores raycasts at first; the mediator switches
    // raycasts on for the length of a drag.
    area.GetComponent<ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    area.GetComponent<ui::Image>()->SetRaycastTarget(false);
    PanelRect(root, View::kTitle, {0.0f, 150.0f}, {700.0f, 60.0f})
        .AddComponent<ui::TextLabel>()
        .SetRaycastTarget(false);
    engine::GameObject& slots = PanelRect(root, View::kSlots, {0.0f, 0.0f}, {700.0f, 180.0f});
    slots.AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(20.0f);
    // The slots are named Slot0 to Slot3, each holding one Card of the same size.
    for (int index = 0; index < kSlots; ++index) {
        engine::GameObject& slot = PanelRect(slots, "Slot" + std::to_string(index), {0.0f, 0.0f}, kCardSize);
        BuildUpgradeSlotCard(PanelRect(slot, "Card", {0.0f, 0.0f}, kCardSize));
    }
    engine::GameObject& tooltip = root.CreateChild(std::string(View::kTooltip));
    tooltip.AddComponent<ui::RectTransform>();
    BuildSpecialItemsTooltip(tooltip);
}

void RegisterLockedSectorPanel(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(ILockedSectorPanelView));
    // The check lets the binds run more than once against one registry without registering the
    // name again.
    if (!registry.Has(name)) {
        registry.Register(name, &BuildLockedSectorPanel);
    }
}

void LockedSectorPanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<LockedSectorPanelMediator>();
    // A context without a registry still gets the mediator binding.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterLockedSectorPanel(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd

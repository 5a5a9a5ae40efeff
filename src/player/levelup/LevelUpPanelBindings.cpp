/*
 * Wires the level-up panel into a context and builds its template in code. BindLevelUpPanel binds
 * the data source and panel type, enters the view in the UI filter, registers the template and
 * attaches the mediator. The template's parts carry the name constants of LevelUpPanelView, which
 * is how the view finds them later, so a part and its constant have to change together.
 */
#include "player/levelup/LevelUpPanelBindings.h"

#include <memory>
#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerExperience.h"
#include "player/levelup/LevelUpContext.h"
#include "player/levelup/LevelUpPanelMediator.h"
#include "player/levelup/LevelUpPanelView.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd {

namespace {

// Creates a named child with its RectTransform already set; the caller adds the visible or
// clickable components to the returned object.
engine::GameObject& AddPart(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::GameObject& child = parent.CreateChild(std::string(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return child;
}

}  // namespace

void RegisterLevelUpPanelTemplate(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(LevelUpPanelView));
    // A template registered earlier under this name wins, so a repeated call changes nothing.
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        // Anchors on the parent's opposite corners with a zero size delta stretch the panel over
        // its whole parent.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
        root.AddComponent<ui::CanvasGroup>();
        auto& animator = root.AddComponent<engine::Animator>();
        // Only the appear and hide states get a length here, one second each. With the view's
        // default timings the mediator waits 1.0 + 2.0 = 3 seconds after starting the hide state,
        // so that state can finish first.
        animator.SetStateLength(LevelUpPanelView::kAppearState, 1.0f);
        animator.SetStateLength(LevelUpPanelView::kHideState, 1.0f);
        root.AddComponent<LevelUpPanelView>();
        // The text takes no raycasts, so it cannot catch a tap meant for something beneath it.
        AddPart(root, LevelUpPanelView::kCongratulationsText, {0.0f, 300.0f}, {800.0f, 120.0f})
            .AddComponent<ui::TextLabel>()
            .SetRaycastTarget(false);
        engine::GameObject& box =
            AddPart(root, LevelUpPanelView::kRewardBoxButton, {0.0f, 0.0f}, {400.0f, 400.0f});
        auto& image = box.AddComponent<ui::Image>();
        image.SetColor(ui_colors::kButton);
        // The button needs the box's image as its target graphic, so the image is added first.
        box.AddComponent<ui::Button>().SetTargetGraphic(&image);
        AddPart(root, LevelUpPanelView::kUnlockedItems, {0.0f, -300.0f}, {900.0f, 200.0f});
        AddPart(root, LevelUpPanelView::kRewardItems, {0.0f, 250.0f}, {900.0f, 200.0f});
    });
}

void BindLevelUpPanel(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<LevelUpContext>().ToSingleton();
    binder.Bind<LevelUpPanelType>().ToValue(
        std::make_shared<LevelUpPanelType>(LevelUpPanelType{typeid(LevelUpPanelView)}));
    // The filter and the template registry are optional, but they are looked up only now: one that
    // is bound after this call gets no entry for the panel.
    if (binder.HasBinding<UIFilter>()) {
        auto filter = binder.GetInstance<UIFilter>();
        filter->DefaultOnlyVisible.insert(typeid(LevelUpPanelView));
        filter->NeverHardClosed.insert(typeid(LevelUpPanelView));
    }
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterLevelUpPanelTemplate(*binder.GetInstance<assets::TemplateRegistry>());
    }
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<LevelUpPanelMediator>();
}

}  // namespace fd

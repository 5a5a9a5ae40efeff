#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/NotEnoughResourcesPopupSettings.h"
#include "contracts/ui/popups/PopulationLimitPopupSettings.h"
#include "contracts/ui/popups/TutorialTipsPopupSettings.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "trade/ProductCountCard.h"
#include "trade/ProductCountCardTemplate.h"
#include "ui/framework/ItemContainer.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "ui/popups/PopulationLimitPopupView.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/TutorialTipsPopup.h"

namespace fd {

using namespace popup_templates;

namespace {

// The parts every not-enough-money popup has; the view is `View`.
template <typename View>
void BuildShortagePopup(engine::GameObject& root) {
    PopupRoot<View>(root);
    AddLabel(root, std::string(View::kHeaderText), {0.0f, 350.0f});
    AddLabel(root, std::string(View::kDescriptionText), {0.0f, 200.0f});
    AddGroup(root, std::string(View::kProductRoot), {-100.0f, 0.0f}, {150.0f, 150.0f});
    AddLabel(root, std::string(View::kResourceAmount), {100.0f, 0.0f});
    AddButton(root, std::string(View::kGetMoreButton), 1);
    AddButtonAt(root, std::string(View::kClose), {400.0f, 500.0f}, {kButtonHeight, kButtonHeight});
}

// A shortage popup with a question-mark button that opens its tutorial tip.
template <typename View>
void BuildShortagePopupWithTip(engine::GameObject& root) {
    BuildShortagePopup<View>(root);
    AddButtonAt(root, std::string(View::kInfoButton), {-400.0f, 500.0f}, {kButtonHeight, kButtonHeight});
}

void RegisterOnce(assets::TemplateRegistry& registry, std::string_view kind,
                  void (*build)(engine::GameObject&)) {
    if (!registry.Has(std::string(kind))) {
        registry.Register(std::string(kind), build);
    }
}

void BuildPopulationLimitPopup(engine::GameObject& root) {
    using View = PopulationLimitPopupView;
    PopupRoot<View>(root);
    // Behind everything else of the popup: a press beside the dialog closes it.
    engine::GameObject& overlay = root.CreateChild(std::string(View::kOverlayButton));
    Stretch(overlay);
    overlay.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
    overlay.AddComponent<ui::Button>();
    AddLabel(root, std::string(View::kNotificationText), {0.0f, 300.0f});
    AddLabel(root, std::string(View::kPopulationCountText), {0.0f, 150.0f});
    engine::GameObject& icon =
        AddGroup(root, std::string(View::kServiceIcon), {0.0f, 0.0f}, {200.0f, 200.0f});
    auto& iconImage = icon.AddComponent<ui::Image>();
    iconImage.SetColor(ui_colors::kToggle);
    iconImage.SetRaycastTarget(false);
    AddButton(root, std::string(View::kGoToButton), 1);
    AddButtonAt(root, std::string(View::kCloseButton), {400.0f, 500.0f}, {kButtonHeight, kButtonHeight});
}

constexpr engine::Vector2 kCardSize = kProductCountCardSize;

// A product card, kept switched off: the list's cards are its copies.
void AddProductCardTemplate(engine::GameObject& parent, std::string_view name) {
    engine::GameObject& card = parent.CreateChild(std::string(name));
    BuildProductCountCard(card);
    card.SetActive(false);
}

void BuildNotEnoughResourcesPopup(engine::GameObject& root) {
    using View = NotEnoughResourcesPopupView;
    PopupRoot<View>(root);
    // Behind everything else of the popup: a press beside the dialog closes it.
    engine::GameObject& overlay = root.CreateChild(std::string(View::kCloseBackground));
    Stretch(overlay);
    overlay.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
    overlay.AddComponent<ui::Button>();
    engine::GameObject& panel =
        AddGroup(root, std::string(View::kPanel), {0.0f, 0.0f}, {View::kMinPanelWidth, 900.0f});
    panel.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    AddLabel(root, std::string(View::kMessageText), {0.0f, 350.0f});
    engine::GameObject& list =
        AddGroup(root, std::string(View::kContainer), {0.0f, 100.0f}, {900.0f, kCardSize.y});
    list.AddComponent<ui::HorizontalLayoutGroup>();
    list.AddComponent<ItemContainer>();
    AddProductCardTemplate(root, View::kItemTemplate);
    AddGroup(root, std::string(View::kCurrencyIconRoot), {-100.0f, -150.0f}, {80.0f, 80.0f});
    AddLabel(root, std::string(View::kCostText), {50.0f, -150.0f});
    AddButton(root, std::string(View::kBuyButton), 0);
    AddButton(root, std::string(View::kTradeButton), 2);
    AddButtonAt(root, std::string(View::kCloseButton), {400.0f, 500.0f}, {kButtonHeight, kButtonHeight});
}

void BuildTutorialTipsPopup(engine::GameObject& root) {
    using View = TutorialTipsPopup;
    PopupRoot<View>(root);
    engine::GameObject& tips = AddGroup(root, std::string(View::kTips), {0.0f, 100.0f}, {800.0f, 600.0f});
    for (int key = static_cast<int>(TutorialTipType::Deco);
         key <= static_cast<int>(TutorialTipType::PlatformsDeco); ++key) {
        engine::GameObject& tip =
            tips.CreateChild(std::string(View::TipName(static_cast<TutorialTipType>(key))));
        Stretch(tip);
        auto& picture = tip.AddComponent<ui::Image>();
        picture.SetColor(ui_colors::kPanel);
        picture.SetRaycastTarget(false);
    }
    AddButton(root, std::string(View::kCloseButton), 1);
}

}  // namespace

// The templates of the shortage popups.
void RegisterShortagePopupTemplates(assets::TemplateRegistry& registry) {
    RegisterOnce(registry, NotEnoughMoneyPopupSettings::kPopupKind,
                 BuildShortagePopup<NotEnoughMoneyPopupView>);
    RegisterOnce(registry, NotEnoughMoneyPopupSettings::kHardPopupKind,
                 BuildShortagePopup<NotEnoughHardPopupView>);
    RegisterOnce(registry, NotEnoughMoneyPopupSettings::kKeysPopupKind,
                 BuildShortagePopupWithTip<NotEnoughKeysPopupView>);
    RegisterOnce(registry, NotEnoughMoneyPopupSettings::kBricksPopupKind,
                 BuildShortagePopupWithTip<NotEnoughBricksPopupView>);
    RegisterOnce(registry, NotEnoughMoneyPopupSettings::kEnergyPopupKind,
                 BuildShortagePopup<NotEnoughEnergyPopupView>);
    RegisterOnce(registry, PopulationLimitPopupSettings::kPopupKind, BuildPopulationLimitPopup);
    RegisterOnce(registry, NotEnoughResourcesPopupSettings::kPopupKind, BuildNotEnoughResourcesPopup);
    RegisterOnce(registry, TutorialTipsPopupSettings::kPopupKind, BuildTutorialTipsPopup);
}

}  // namespace fd

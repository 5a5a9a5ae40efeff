/*
 * Builds the clouds' two world templates in code, each as a function that equips the root object
 * it is handed. The views later find their parts by child name, so the names here are taken from
 * the views' own constants and from RowName.
 */
#include "ui/hud/worldspace/CloudTemplates.h"

#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/hud/worldbuttons/CloudWorldButtonView.h"
#include "ui/hud/worldspace/CloudLockedLabelView.h"

namespace fd {
namespace {

// The kinds of condition a cloud's label has a row for: user level, population, discover
// building, find character.
constexpr int kLabelRows[] = {1, 9, 92, 103};

}  // namespace

void RegisterCloudTemplates(assets::TemplateRegistry& registry) {
    if (!registry.Has(CloudWorldButtonView::kTemplateName)) {
        registry.Register(CloudWorldButtonView::kTemplateName, [](engine::GameObject& root) {
            auto& rect = root.AddComponent<ui::RectTransform>();
            // Both anchors sit on one point, so the button keeps its 220 by 120 size and does not
            // stretch with its parent.
            rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            rect.SetSizeDelta({220.0f, 120.0f});
            root.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
            root.AddComponent<ui::Button>();
            root.AddComponent<ui::CanvasGroup>();
            root.AddComponent<CloudWorldButtonView>();
            engine::GameObject& title = root.CreateChild(std::string(CloudWorldButtonView::kTitle));
            title.AddComponent<ui::RectTransform>();
            // Title and slider let raycasts through, so a tap on them lands on the root's image
            // and its button.
            title.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
            engine::GameObject& slider = root.CreateChild(std::string(CloudWorldButtonView::kSlider));
            slider.AddComponent<ui::RectTransform>();
            auto& fill = slider.AddComponent<ui::Image>();
            fill.SetType(ui::ImageType::Filled);
            fill.SetFillMethod(ui::FillMethod::Horizontal);
            fill.SetFillAmount(0.0f);
            fill.SetColor(ui_colors::kCheckmark);
            fill.SetRaycastTarget(false);
        });
    }
    if (!registry.Has(CloudLockedLabelView::kTemplateName)) {
        registry.Register(CloudLockedLabelView::kTemplateName, [](engine::GameObject& root) {
            root.AddComponent<ui::CanvasGroup>();
            root.AddComponent<CloudLockedLabelView>();
            // The view skips a condition whose row it cannot find, so a new kind needs an entry in
            // kLabelRows before it can appear.
            for (const int kind : kLabelRows) {
                engine::GameObject& row = root.CreateChild(CloudLockedLabelView::RowName(kind));
                row.CreateChild(std::string(CloudLockedLabelView::kConditionText))
                    .AddComponent<ui::TextLabel>();
                row.CreateChild(std::string(CloudLockedLabelView::kIconRoot));
                // Mark and row start switched off: a fresh label shows no row until UpdateText has
                // filled one.
                row.CreateChild(std::string(CloudLockedLabelView::kCheckmark)).SetActive(false);
                row.SetActive(false);
            }
        });
    }
}

}  // namespace fd

/*
 * Registers the code-built templates of the popups under the names they are looked up by. Popups
 * with a registration function of their own are handled first, then four are described here in
 * place. Each builder turns an empty root into a popup with PopupRoot and then adds the children,
 * named by the view's own constants so that the view can find them. Children made later lie above
 * earlier ones, so the order of creation matters.
 */
#include "ui/popups/PopupTemplates.h"

#include <string>
#include <string_view>
#include <utility>

#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/effects/PanelEffects.h"
#include "ui/framework/widgets/TextButton.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/ChestRewardsPopup.h"
#include "ui/popups/MaintenancePopup.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/PlatformRequirementsPopup.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/RewardBoxPopupView.h"
#include "ui/popups/SkipTimerPopupView.h"
#include "ui/popups/UserReportPopupView.h"
#include "ui/popups/WarehouseSelectionPopupView.h"

namespace fd {

using namespace popup_templates;

// The Has checks let a template registered earlier under the same name win, and they make a second
// call harmless for the four templates built here. The builders capture nothing and work only on
// the root they are given.
void RegisterPopupTemplates(assets::TemplateRegistry& registry) {
    RegisterInfoPopupTemplates(registry);
    RegisterAgreementPopupTemplates(registry);
    RegisterConfirmPopupTemplates(registry);
    RegisterShortagePopupTemplates(registry);
    RegisterWarehouseSelectionPopupTemplate(registry);
    RegisterPlatformRequirementsPopupTemplate(registry);
    RegisterRewardBoxPopupTemplate(registry);
    RegisterSkipTimerPopupTemplate(registry);
    RegisterChestRewardsPopupTemplate(registry);
    if (!registry.Has("PopupView")) {
        registry.Register("PopupView", [](engine::GameObject& root) {
            PopupRoot<PopupView>(root);
            AddLabel(root, std::string(PopupView::kHeader), {0.0f, 300.0f});
            AddLabel(root, std::string(PopupView::kMessage), {0.0f, 100.0f});
            // Slots 0 and 2 put the two buttons at x = -280 and 280 and leave the middle of the
            // row empty.
            AddButton(root, std::string(PopupView::kOkButton), 0);
            AddButton(root, std::string(PopupView::kCancelButton), 2);
        });
    }
    if (!registry.Has("NetworkErrorPopup")) {
        registry.Register("NetworkErrorPopup", [](engine::GameObject& root) {
            PopupRoot<NetworkErrorPopup>(root);
            AddLabel(root, std::string(NetworkErrorPopup::kTitle), {0.0f, 300.0f});
            AddLabel(root, std::string(NetworkErrorPopup::kMessage), {0.0f, 100.0f});
            AddButton(root, std::string(NetworkErrorPopup::kReloadButton), 0);
            AddButton(root, std::string(NetworkErrorPopup::kTryContinueButton), 1);
            AddButton(root, std::string(NetworkErrorPopup::kSendReportButton), 2);
            // Unlike the buttons of the bottom row, this one has no "Text" child. It is a 100 by
            // 100 square centred on (400, 500), so it spans 350 to 450 across and stays inside the
            // right edge at 540.
            engine::GameObject& close = root.CreateChild(std::string(NetworkErrorPopup::kCloseButton));
            auto& rect = close.AddComponent<ui::RectTransform>();
            rect.SetSizeDelta({kButtonHeight, kButtonHeight});
            rect.SetAnchoredPosition({400.0f, 500.0f});
            close.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
            close.AddComponent<ui::Button>();
        });
    }
    if (!registry.Has("MaintenancePopup")) {
        registry.Register("MaintenancePopup", [](engine::GameObject& root) {
            PopupRoot<MaintenancePopup>(root);
            AddLabel(root, std::string(MaintenancePopup::kTitle), {0.0f, 300.0f});
            AddLabel(root, std::string(MaintenancePopup::kMessage), {0.0f, 100.0f});
            // A label is 120 high, so this one reaches from -310 to -190 and ends 40 above the
            // button row, whose top edge is at -350.
            AddLabel(root, std::string(MaintenancePopup::kClaimButtonText), {0.0f, -250.0f});
            for (const auto& [name, slot] : {std::pair{MaintenancePopup::kFirstButton, 0},
                                             std::pair{MaintenancePopup::kSecondButton, 2}}) {
                engine::GameObject& button = AddButton(root, std::string(name), slot);
                auto& caption = button.AddComponent<TextButton>();
                // Child 0 is the "Text" label that AddButton creates as the button's only child.
                // If another child were ever made before it, the caption would be bound to the
                // wrong object or to none.
                caption._buttonText = engine::ObjectRef<ui::RichTextLabel>(
                    button.GetChild(0).GetComponent<ui::RichTextLabel>());
            }
        });
    }
    if (!registry.Has("UserReportPopupView")) {
        registry.Register("UserReportPopupView", [](engine::GameObject& root) {
            PopupRoot<UserReportPopupView>(root);
            // Behind everything else of the popup: a press beside the dialog closes it.
            engine::GameObject& background =
                root.CreateChild(std::string(UserReportPopupView::kBackgroundButton));
            // Being the first child, it stays below the title, input and buttons, so it receives
            // only the presses that miss them.
            Stretch(background);
            background.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
            background.AddComponent<ui::Button>();
            AddLabel(root, std::string(UserReportPopupView::kTitle), {0.0f, 300.0f});
            engine::GameObject& input = root.CreateChild(std::string(UserReportPopupView::kMessageInput));
            auto& inputRect = input.AddComponent<ui::RectTransform>();
            // Centred at 300 high, the input covers -150 to 150, clear of the title above (from
            // 240 up) and of the buttons below (from -350 down).
            inputRect.SetSizeDelta({800.0f, 300.0f});
            inputRect.SetAnchoredPosition({0.0f, 0.0f});
            input.AddComponent<ui::Image>().SetColor(ui_colors::kToggle);
            auto& field = input.AddComponent<ui::InputField>();
            engine::GameObject& placeholder =
                input.CreateChild(std::string(UserReportPopupView::kPlaceholder));
            Stretch(placeholder);
            auto& placeholderLabel = placeholder.AddComponent<ui::RichTextLabel>();
            // The placeholder fills the input, so it must let pointer rays through for a press to
            // reach the field's own image.
            placeholderLabel.SetRaycastTarget(false);
            field.SetPlaceholder(&placeholderLabel);
            // Only slots 1 and 2 are used, so Send is in the centre of the row and Close to its
            // right.
            AddButton(root, std::string(UserReportPopupView::kSendButton), 1);
            AddButton(root, std::string(UserReportPopupView::kCloseButton), 2);
            // Made last so that it lies above the input and both buttons; created any earlier, it
            // would leave the later ones open to presses.
            engine::GameObject& sending = root.CreateChild(std::string(UserReportPopupView::kSending));
            Stretch(sending);
            // Takes the presses while the report goes out.
            sending.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
            engine::GameObject& sendingText = sending.CreateChild("Text");
            Stretch(sendingText);
            sendingText.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
        });
    }
}

}  // namespace fd

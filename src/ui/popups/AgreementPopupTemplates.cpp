/*
 * Builds the object trees of the agreement popup and the migrate-player popup in code and
 * registers each as a builder under its popup kind. The small helpers at the top make captioned
 * labels, buttons and reward items, and the two register functions put them together below the
 * root they are handed. Names taken from the view classes tie the parts to the views, so a part
 * and its constant have to change together. Parts that must not show at first are switched off as
 * the last step of building them.
 */
#include <string>
#include <string_view>

#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/LoadingSpinnerV2.h"
#include "ui/framework/widgets/ButtonFeedback.h"
#include "ui/popups/AgreementPopupView.h"
#include "ui/popups/MigratePlayerPopupView.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/StartupPopupSettings.h"

namespace fd {

using namespace popup_templates;

namespace {

// Sets the text of the label found on the object or below it; an object without a label is left as
// it is, with no error.
void Caption(engine::GameObject& object, std::string_view text) {
    if (auto* label = object.GetComponentInChildren<ui::Label>(true)) {
        label->SetText(text);
    }
}

// Hands the new label back so that a caller can go on to change it, as the inactive confirm look
// does with its size.
engine::GameObject& TextLabel(engine::GameObject& parent, std::string name, engine::Vector2 position,
                              std::string_view text) {
    engine::GameObject& label = AddLabel(parent, std::move(name), position);
    Caption(label, text);
    return label;
}

// Relies on AddButtonAt giving the button a descendant named "Text": the search result is
// dereferenced directly, so a button built without one can't be used here.
engine::GameObject& CaptionedButton(engine::GameObject& parent, std::string name, engine::Vector2 position,
                                    std::string_view text) {
    engine::GameObject& button =
        AddButtonAt(parent, std::move(name), position, {kButtonWidth, kButtonHeight});
    Caption(*ui::FindDescendant(button, "Text"), text);
    return button;
}

// One reward item: its amount and the product's picture; hidden, copied per reward.
void RewardItem(engine::GameObject& root, std::string_view name) {
    engine::GameObject& item = AddGroup(root, std::string(name), {0.0f, 0.0f}, {160.0f, 160.0f});
    engine::GameObject& product =
        AddGroup(item, std::string(MigratePlayerPopupView::kItemProduct), {0.0f, 20.0f}, {120.0f, 120.0f});
    // The picture takes no pointer input, so it doesn't catch clicks or drags meant for what lies
    // around or behind it.
    product.AddComponent<ui::Image>().SetRaycastTarget(false);
    engine::GameObject& quantity =
        AddLabel(item, std::string(MigratePlayerPopupView::kItemQuantity), {0.0f, -60.0f});
    // Measured from centres, the picture covers heights -40 to 80 and this label -80 to -40, so
    // together they fill the 160 high item without overlapping.
    quantity.GetComponent<ui::RectTransform>()->SetSizeDelta({160.0f, 40.0f});
    item.SetActive(false);
}

// The builder captures nothing, so it stays valid after this function has returned and can run for
// any root it is given.
void RegisterAgreement(assets::TemplateRegistry& registry) {
    registry.Register(std::string(AgreementPopupSettings::kPopupKind), [](engine::GameObject& root) {
        using View = AgreementPopupView;
        PopupRoot<View>(root);
        TextLabel(root, "Title", {0.0f, 400.0f}, "Before you play");
        // Adds one consent line: the toggle at x -400 and its "Read" button at x 400, both at
        // height y. The calls below use 220, 70 and -80, a step of 150, so a further line would go
        // at -230. The lambda holds root by reference and is used only while the builder runs.
        const auto row = [&](std::string_view toggle, std::string_view toggleText, std::string_view link,
                             float y) {
            engine::GameObject& part = AddToggle(root, std::string(toggle), {-400.0f, y});
            // The popup plays its own window sounds; its toggles click.
            part.AddComponent<UiToggleSounds>();
            Caption(*ui::FindDescendant(part, "Text"), toggleText);
            CaptionedButton(root, std::string(link), {400.0f, y}, "Read");
        };
        row(View::kPrivacyPolicyToggle, "I accept the privacy policy", View::kPrivacyPolicyLink, 220.0f);
        row(View::kTermsOfUseToggle, "I accept the terms of use", View::kTermsOfUseLink, 70.0f);
        row(View::kCollectingDataToggle, "I agree to the collection of data",
            View::kCollectingDataPermissions, -80.0f);
        engine::GameObject& confirm = AddButton(root, std::string(View::kConfirmButton), 1);
        Caption(*ui::FindDescendant(confirm, "Text"), "Accept");
        // The confirm button's inactive look: a plain picture with the same caption.
        engine::GameObject& disabled =
            AddGroup(root, std::string(View::kDisableButton), {0.0f, -400.0f}, {kButtonWidth, kButtonHeight});
        disabled.AddComponent<ui::Image>().SetColor(ui_colors::kButtonDisabled);
        // The label is made as large as the picture and centred on it, so the caption is laid out
        // over the whole button area.
        TextLabel(disabled, "Text", {0.0f, 0.0f}, "Accept")
            .GetComponent<ui::RectTransform>()
            ->SetSizeDelta({kButtonWidth, kButtonHeight});
    });
}

// The three pages share one position and size and lie on top of each other. Only the first is left
// active, so a freshly built popup opens on it and the view has to switch pages.
void RegisterMigratePlayer(assets::TemplateRegistry& registry) {
    registry.Register(std::string(MigratePlayerPopupSettings::kPopupKind), [](engine::GameObject& root) {
        using View = MigratePlayerPopupView;
        PopupRoot<View>(root);
        const engine::Vector2 page{1000.0f, 1100.0f};

        engine::GameObject& first = AddGroup(root, std::string(View::kFirstPage), {0.0f, 0.0f}, page);
        TextLabel(first, "Text", {0.0f, 200.0f}, "Your city is moving to a new home.");
        CaptionedButton(first, "NextButton", {0.0f, -400.0f}, "Next");

        // The reward rows are 180 high and centred at 400, 160 and -80, so they cover 310 to 490,
        // 70 to 250 and -170 to 10. That leaves gaps of 60, and the two captions sit in their
        // middles at 280 and 40; moving a row means moving its caption too.
        engine::GameObject& second = AddGroup(root, std::string(View::kSecondPage), {0.0f, 0.0f}, page);
        AddGroup(second, "GeneralRewards", {0.0f, 400.0f}, {900.0f, 180.0f});
        TextLabel(second, "ResetRewardsText", {0.0f, 280.0f}, "Start over and receive");
        AddGroup(second, "ResetRewards", {0.0f, 160.0f}, {900.0f, 180.0f});
        TextLabel(second, "MigrateRewardsText", {0.0f, 40.0f}, "Move your city and receive");
        AddGroup(second, "MigrateRewards", {0.0f, -80.0f}, {900.0f, 180.0f});
        CaptionedButton(second, "ResetButton", {-300.0f, -400.0f}, "Start over");
        engine::GameObject& choose = AddGroup(second, "ChoosePage", {0.0f, -260.0f}, {1000.0f, 400.0f});
        engine::GameObject& toggle = AddToggle(choose, "ResetToggle", {-300.0f, 0.0f});
        Caption(*ui::FindDescendant(toggle, "Text"), "Start over instead of moving");
        // A second part named "NextButton", besides the one on the first page, so a lookup must go
        // through the parent. Its height of -140 inside a group at -260 comes to -400 on the page,
        // level with "ResetButton" and mirrored to it at x 300.
        CaptionedButton(choose, "NextButton", {300.0f, -140.0f}, "Next");
        second.SetActive(false);

        engine::GameObject& agreement = AddGroup(root, std::string(View::kAgreementPage), {0.0f, 0.0f}, page);
        // Unlike the other captions of this popup, this label gets no text from the builder.
        AddLabel(agreement, "TextAgree", {0.0f, 200.0f});
        engine::GameObject& spinner = AddGroup(agreement, "Spinner", {0.0f, -100.0f}, {120.0f, 120.0f});
        auto& spinnerImage = spinner.AddComponent<ui::Image>();
        spinnerImage.SetColor(ui_colors::kToggle);
        spinnerImage.SetRaycastTarget(false);
        spinner.AddComponent<LoadingSpinnerV2>();
        // Starts hidden, apart from the page's own state, so showing the page doesn't by itself
        // show the spinner.
        spinner.SetActive(false);
        engine::GameObject& buttons =
            AddGroup(agreement, "AgreementButtons", {0.0f, -400.0f}, {1000.0f, 120.0f});
        CaptionedButton(buttons, "AgreeButton", {200.0f, 0.0f}, "Agree");
        CaptionedButton(buttons, "BackButton", {-200.0f, 0.0f}, "Back");
        agreement.SetActive(false);

        RewardItem(root, View::kGeneralRewardTemplate);
        RewardItem(root, View::kRewardTemplate);
    });
}

}  // namespace

// The templates of the agreement and migrate-player popups.
void RegisterAgreementPopupTemplates(assets::TemplateRegistry& registry) {
    // A kind that already has a template keeps it, so calling this again changes nothing and an
    // earlier registration wins. The two kinds are checked separately, so one can be replaced
    // without losing the other.
    if (!registry.Has(std::string(AgreementPopupSettings::kPopupKind))) {
        RegisterAgreement(registry);
    }
    if (!registry.Has(std::string(MigratePlayerPopupSettings::kPopupKind))) {
        RegisterMigratePlayer(registry);
    }
}

}  // namespace fd

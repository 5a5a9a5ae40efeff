/*
 * Takes a popup through one showing, from Show to the single result its callback hears. Show
 * resets the result and the hidden flag, a button handler stores its answer in CurrentPopupResult
 * and calls Hide, and BeginHide lets the first Hide of a showing through to FinishHide, which
 * reports the answer. PopupView builds on this: it fills its labels and buttons from the settings
 * and keeps its button listeners connected while it is enabled.
 */
#include "ui/popups/BasePopupView.h"

#include "contracts/ui/popups/PopupSignals.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/ISpecialEffect.h"
#include "ui/popups/BasePopupSettings.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTexts.h"

namespace fd {

void BasePopupView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jPopupOpenedSignal)(jPopupClosedSignal)(jTranslationTable);
    in(jLocalizationHolder);
}

PopupTexts BasePopupView::Texts() const {
    return PopupTexts(jTranslationTable, jLocalizationHolder->Get());
}

void BasePopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    m_settings = settings;
    UIView::Initialize(std::any());
}

void BasePopupView::Show() {
    Show(nullptr);
}

void BasePopupView::Show(IPopupManager::PopupResultCallback callback) {
    FD_LOG(LoggingChannel::Ui, "Popup <b>" + Name() + "</b> Show");
    EnsureRegistered();
    // Reset before the panel opens, so a showing that is closed without a button press reports
    // Cancel and not the answer left by the showing before it.
    CurrentPopupResult = PopupResult::Cancel;
    CurrentPopupCallback = std::move(callback);
    m_hidden = false;
    BeginShow();
    if (jPopupOpenedSignal != nullptr) {
        jPopupOpenedSignal->Dispatch(this);
    }
}

void BasePopupView::Hide() {
    if (!BeginHide()) {
        return;
    }
    FinishHide();
}

bool BasePopupView::BeginHide() {
    if (m_hidden) {
        return false;
    }
    // Set before any hide step runs, so a Hide called from a closed listener finds the flag up and
    // returns at once instead of reporting a second result.
    m_hidden = true;
    return true;
}

void BasePopupView::FinishHide() {
    // Names the panel's Hide explicitly: the virtual Hide would come back to BeginHide, be turned
    // away there and leave the panel open.
    UIPanelView::Hide();
    if (jPopupClosedSignal != nullptr) {
        jPopupClosedSignal->Dispatch(this);
    }
    if (m_settings != nullptr) {
        // Written before the callback runs, so a callback that reads the result from the settings
        // sees the same value as its argument.
        m_settings->Result = CurrentPopupResult;
    }
    if (CurrentPopupCallback) {
        // A copy: the callback may show this popup again, which replaces it.
        IPopupManager::PopupResultCallback callback = CurrentPopupCallback;
        callback(CurrentPopupResult);
    }
}

void BasePopupView::OnOkButtonClick() {
    // The answer has to be stored before Hide, because FinishHide reads it from the member during
    // that call.
    CurrentPopupResult = PopupResult::Ok;
    Hide();
}

void BasePopupView::OnCancelButtonClick() {
    CurrentPopupResult = PopupResult::Cancel;
    Hide();
}

void BasePopupView::SafeHide() {
    const ISpecialEffect* show = SpecialShowEffect();
    if ((show != nullptr && show->IsPlaying()) || IsHideAnimationPlaying()) {
        return;
    }
    Hide();
}

void PopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    engine::GameObject& root = GetGameObject();
    // Settings of another class, or none, leave all four texts unset: the header is blank, the
    // generic message shows and both buttons are switched off.
    const auto* texts = dynamic_cast<const BasePopupSettings*>(settings.get());
    const PopupTexts shown = Texts();
    const std::optional<std::string> title = texts != nullptr ? texts->Title(shown) : std::nullopt;
    const std::optional<std::string> message = texts != nullptr ? texts->Message(shown) : std::nullopt;
    const std::optional<std::string> confirm =
        texts != nullptr ? texts->ConfirmButtonText(shown) : std::nullopt;
    const std::optional<std::string> cancel =
        texts != nullptr ? texts->CancelButtonText(shown) : std::nullopt;
    popup_parts::SetTextAt(root, kHeader, title.value_or(std::string()));
    popup_parts::SetTextAt(root, kMessage, shown.MessageFor(message.value_or(std::string())));
    if (engine::GameObject* ok = ui::FindDescendant(root, kOkButton)) {
        // The test is for a given text, not for a filled one: an empty string still shows the
        // button with a blank label, while nullopt switches it off.
        ok->SetActive(confirm.has_value());
    }
    popup_parts::SetTextAt(root, kOkText, confirm.value_or(std::string()));
    if (engine::GameObject* cancelButton = ui::FindDescendant(root, kCancelButton)) {
        cancelButton->SetActive(cancel.has_value());
    }
    popup_parts::SetTextAt(root, kCancelText, cancel.value_or(std::string()));
}

void PopupView::OnCancelPressed() {
    CurrentPopupResult = PopupResult::Cancel;
    Hide();
}

void PopupView::OnEnable() {
    BasePopupView::OnEnable();
    // Clears listeners left from an earlier enable, so that one press is not handled twice.
    m_buttons.DisconnectAll();
    engine::GameObject& root = GetGameObject();
    if (engine::GameObject* ok = ui::FindDescendant(root, kOkButton)) {
        if (auto* button = ok->GetComponent<ui::Button>()) {
            m_buttons += button->OnClick().AddListener([this]() { OnConfirmPressed(); });
        }
    }
    if (engine::GameObject* cancel = ui::FindDescendant(root, kCancelButton)) {
        if (auto* button = cancel->GetComponent<ui::Button>()) {
            m_buttons += button->OnClick().AddListener([this]() { OnCancelPressed(); });
        }
    }
}

void PopupView::OnDisable() {
    m_buttons.DisconnectAll();
    BasePopupView::OnDisable();
}

}  // namespace fd

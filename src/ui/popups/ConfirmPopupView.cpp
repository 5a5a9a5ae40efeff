/*
 * Fills the labels of several popups when they are initialized and turns presses on the question
 * popups into a result. For those, Show clears old handlers and calls OnShowing, which attaches
 * buttons through OnPress. A press first passes PlayClose, then a result is set and Hide drops the
 * handlers before FinishHide. The connection group m_showing ties these steps together: what
 * OnPress adds lasts until the next Show, Hide or OnDisable. The other popups override just
 * Initialize, to write one label or to leave the template's texts alone.
 */
#include "ui/popups/ConfirmPopupView.h"

#include <string>

#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTexts.h"

namespace fd {

void QuestionPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jSoundManager);
}

void QuestionPopupView::Show(IPopupManager::PopupResultCallback callback) {
    // Showing again without a hide in between would otherwise leave two handlers on a button, and
    // one press would run both.
    m_showing.DisconnectAll();
    BasePopupView::Show(std::move(callback));
    PlaySound(SfxSoundTypes::AppWindow);
    OnShowing();
}

void QuestionPopupView::Hide() {
    // When BeginHide refuses, nothing below runs, so a repeated Hide neither calls OnHiding again
    // nor finishes twice.
    if (!BeginHide()) {
        return;
    }
    // First: the base hide hands the result to the caller, who may show this popup again.
    m_showing.DisconnectAll();
    OnHiding();
    FinishHide();
}

void QuestionPopupView::OnPress(std::string_view path, std::function<void()> handler) {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), path);
    auto* button = object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
    // A layout without this object or without a Button on it is accepted: the handler is dropped
    // silently and the popup still shows.
    if (button == nullptr) {
        return;
    }
    m_showing += button->OnClick().AddListener(std::move(handler));
}

void QuestionPopupView::PlaySound(SfxSoundTypes sound) const {
    if (jSoundManager != nullptr) {
        jSoundManager->Play(sound, SoundChannel::SoundFX);
    }
}

// The check comes before the sound, so a late press is silent as well as without effect. Click
// handlers must call this before touching CurrentPopupResult, or a late press could change a
// result already decided.
bool QuestionPopupView::PlayClose() {
    if (HasHidden()) {
        return false;
    }
    PlaySound(SfxSoundTypes::CloseWindow);
    return true;
}

// Covers a popup that is disabled without going through Hide. Enabling it again does not bring the
// handlers back; they return with the next Show.
void QuestionPopupView::OnDisable() {
    m_showing.DisconnectAll();
    BasePopupView::OnDisable();
}

void ConfirmPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    // The cast gives null both for null settings and for settings of another type. Every label is
    // then written as empty, which replaces whatever the template held.
    const auto* texts = dynamic_cast<const BasePopupSettings*>(settings.get());
    const PopupTexts shown = Texts();
    engine::GameObject& root = GetGameObject();
    // Takes a pointer to one of the settings' text getters and calls it with the popup's texts, so
    // the null check and the fallback for an absent text stand in one place for all four labels.
    const auto text = [&](auto read) {
        return texts != nullptr ? (texts->*read)(shown).value_or(std::string()) : std::string();
    };
    popup_parts::SetTextAt(root, kTitle, text(&BasePopupSettings::Title));
    popup_parts::SetTextAt(root, kMessage, text(&BasePopupSettings::Message));
    popup_parts::SetTextAt(root, kConfirmText, text(&BasePopupSettings::ConfirmButtonText));
    popup_parts::SetTextAt(root, kCancelText, text(&BasePopupSettings::CancelButtonText));
}

void ConfirmPopupView::OnShowing() {
    OnPress(kConfirmButton, [this] { OnConfirmClick(); });
    OnPress(kCancelButton, [this] { OnCancelClick(); });
}

void ConfirmPopupView::OnConfirmClick() {
    if (PlayClose()) {
        OnOkButtonClick();
    }
}

void ConfirmPopupView::OnCancelClick() {
    if (PlayClose()) {
        // Must be set before Hide, because the base hide reports the result to the caller.
        CurrentPopupResult = PopupResult::Cancel;
        Hide();
    }
}

void ConfirmMergePopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    const PopupTexts shown = Texts();
    engine::GameObject& root = GetGameObject();
    popup_parts::SetTextAt(root, kTitle, shown.Term(kTitleTerm));
    popup_parts::SetTextAt(root, kMessage, shown.Term(kMessageTerm));
    popup_parts::SetTextAt(root, kBuyText, shown.Text(kBuyKey));
    popup_parts::SetTextAt(root, kCancelText, shown.Text(kCancelKey));
}

void ConfirmMergePopupView::OnShowing() {
    OnPress(kBuyButton, [this] { OnBuyClick(); });
    OnPress(kCancelButton, [this] { OnCancelClick(); });
}

void ConfirmMergePopupView::OnBuyClick() {
    if (PlayClose()) {
        OnOkButtonClick();
    }
}

void ConfirmMergePopupView::OnCancelClick() {
    if (PlayClose()) {
        CurrentPopupResult = PopupResult::Cancel;
        Hide();
    }
}

void GameExitPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    // Past the generic popup's own: the template's texts stay.
    BasePopupView::Initialize(settings);  // NOLINT(bugprone-parent-virtual-call)
}

void FinishProductionPopup::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    const auto* finish = dynamic_cast<const FinishProductionPopupSettings*>(settings.get());
    // Settings of another type clear the label, so a price from the template is not shown as if it
    // were real.
    popup_parts::SetTextAt(GetGameObject(), kCount,
                           finish != nullptr ? std::to_string(finish->Price) : std::string());
}

void LicensePopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    const auto* license = dynamic_cast<const LicensePopupSettings*>(settings.get());
    popup_parts::SetTextAt(GetGameObject(), kLicense,
                           license != nullptr ? Texts().Text(license->LicenseKey) : std::string());
}

}  // namespace fd

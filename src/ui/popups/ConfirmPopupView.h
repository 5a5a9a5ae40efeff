#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/popups/BasePopupView.h"

namespace fd {

class ISoundManager;
enum class SfxSoundTypes;

// Base of the popups whose buttons answer a question. A button handler is added for each showing
// (OnShowing) and dropped as the first step of hiding, before the base hide hands the result to
// the caller: a second press during the hide effect reaches nothing, and a caller that shows the
// popup again from its result callback keeps the handlers of that new showing. Plays AppWindow when
// shown; PlayClose plays CloseWindow (both on SoundFX) for the button that closes it.
class QuestionPopupView : public BasePopupView {
public:
    QuestionPopupView() = default;
    QuestionPopupView(const QuestionPopupView& other) : BasePopupView(other) {}

    void Inject(ioc::Injector& in) override;
    // Injected when bound.
    ISoundManager* jSoundManager = nullptr;

    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;
    void Hide() override;

protected:
    // Adds this showing's handlers (through OnPress) and listeners (into ShowingConnections).
    virtual void OnShowing() {}
    // Runs when hiding begins, after the handlers went and before the base hide.
    virtual void OnHiding() {}
    // Calls `handler` when the named descendant's button is pressed, until this showing hides.
    void OnPress(std::string_view path, std::function<void()> handler);
    signals::ConnectionGroup& ShowingConnections() { return m_showing; }
    void PlaySound(SfxSoundTypes sound) const;
    // Plays CloseWindow; false when this showing is already hiding (the press then does nothing).
    bool PlayClose();

    void OnDisable() override;

private:
    signals::ConnectionGroup m_showing;
};

// The general yes/no question. Its parts, found by name: the labels "Title" and "Message" (the
// settings' texts, an absent one empty) and the buttons "ConfirmButton" and "CancelButton" with
// their labels "Text" (the settings' confirm and cancel texts).
class ConfirmPopupView final : public engine::CloneableComponent<ConfirmPopupView, QuestionPopupView> {
public:
    ConfirmPopupView() = default;
    ConfirmPopupView(const ConfirmPopupView& other) = default;

    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kMessage = "Message";
    static constexpr std::string_view kConfirmButton = "ConfirmButton";
    static constexpr std::string_view kConfirmText = "ConfirmButton/Text";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kCancelText = "CancelButton/Text";

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    // Ok.
    void OnConfirmClick();
    // Cancel.
    void OnCancelClick();

protected:
    void OnShowing() override;
};

// Asks before a merge: Ok from "BuyButton", Cancel from "CancelButton". Its labels ("Title",
// "Message" and the buttons' "Text") show the popup's own texts, translated when it is shown.
class ConfirmMergePopupView final
    : public engine::CloneableComponent<ConfirmMergePopupView, QuestionPopupView> {
public:
    ConfirmMergePopupView() = default;
    ConfirmMergePopupView(const ConfirmMergePopupView& other) = default;

    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kMessage = "Message";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kBuyText = "BuyButton/Text";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kCancelText = "CancelButton/Text";
    // The texts of its labels: full terms, and keys of the "Localization/" table.
    static constexpr std::string_view kTitleTerm = "Localization/MERGE_WINDOW_TITLE";
    static constexpr std::string_view kMessageTerm = "UICommon/CONFIRM_MERGE_DESCRIPTION";
    static constexpr std::string_view kBuyKey = "SHARED_BTN_YES";
    static constexpr std::string_view kCancelKey = "SHARED_BTN_NO";

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    void OnBuyClick();
    void OnCancelClick();

protected:
    void OnShowing() override;
};

// Asks whether to quit the game, with the generic popup's parts and buttons and the texts of its
// template. No feature shows it.
class GameExitPopupView final : public engine::CloneableComponent<GameExitPopupView, PopupView> {
public:
    GameExitPopupView() = default;
    GameExitPopupView(const GameExitPopupView& other) = default;

    using BasePopupView::Initialize;
    // Keeps the settings only: the template's texts stay.
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
};

// Offers to finish a production: its label "Count" shows the price. No feature shows it.
class FinishProductionPopup final : public engine::CloneableComponent<FinishProductionPopup, BasePopupView> {
public:
    FinishProductionPopup() = default;
    FinishProductionPopup(const FinishProductionPopup& other) = default;

    static constexpr std::string_view kCount = "Count";

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
};

// Shows a licence text: its label "License" shows the translation of the settings' key. No
// feature shows it.
class LicensePopupView final : public engine::CloneableComponent<LicensePopupView, BasePopupView> {
public:
    LicensePopupView() = default;
    LicensePopupView(const LicensePopupView& other) = default;

    static constexpr std::string_view kLicense = "License";

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
};

// Tells that asking for help failed; nothing of its own. No feature shows it.
class AskForHelpFailView final : public engine::CloneableComponent<AskForHelpFailView, BasePopupView> {
public:
    AskForHelpFailView() = default;
    AskForHelpFailView(const AskForHelpFailView& other) = default;
};

}  // namespace fd

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"
#include "ui/framework/UIPanelView.h"
#include "ui/popups/PopupTexts.h"

namespace fd::ui {
class Button;
}
namespace fd::localization {
class TranslationTable;
}

namespace fd {

class LocalizationHolder;
class PopupClosedSignal;
class PopupOpenedSignal;

// Base of every popup view: a panel that the popup manager shows with a settings record and a
// result callback. Show(callback) makes the result Cancel, keeps the callback, shows the panel
// (its show effect plays) and dispatches PopupOpenedSignal. Hide runs the panel's hide (its hide
// effect plays), dispatches PopupClosedSignal and then hands the result to the callback (also
// writing it into the settings, for callers that read it there). One showing reports one result:
// a second Hide of the same showing (a second press during the hide effect, a close from outside
// while it hides) does nothing. OK buttons set Ok, cancel and close buttons Cancel. Main thread
// only.
//
// A subclass whose Hide does work of its own before or after the base hide writes it as
//     void Hide() override { if (!BeginHide()) return; ...before...; FinishHide(); ...after...; }
// so that its own steps run once per showing too.
class BasePopupView : public UIPanelView {
public:
    BasePopupView() = default;
    BasePopupView(const BasePopupView& other) : UIPanelView(other) {}

    void Inject(ioc::Injector& in) override;
    PopupOpenedSignal* jPopupOpenedSignal = nullptr;
    PopupClosedSignal* jPopupClosedSignal = nullptr;
    // The process's translation table, which the popup's texts come from.
    localization::TranslationTable* jTranslationTable = nullptr;
    // Injected when bound.
    LocalizationHolder* jLocalizationHolder = nullptr;

    PopupResult CurrentPopupResult = PopupResult::Cancel;
    IPopupManager::PopupResultCallback CurrentPopupCallback;
    // Set by the manager while a closed instance still plays its hide effect.
    bool IsHiding = false;

    // The kind this instance shows (its settings' PopupKind); set by the popup manager.
    const std::string& Kind() const { return m_kind; }
    void SetKind(std::string kind) { m_kind = std::move(kind); }

    using UIView::Initialize;
    // Runs the view's initialisation; subclasses fill themselves from their own settings class.
    virtual void Initialize(const std::shared_ptr<PopupSettings>& settings);
    void Show() override;
    virtual void Show(IPopupManager::PopupResultCallback callback);
    void Hide() override;
    virtual void OnOkButtonClick();
    void OnCancelButtonClick();
    // Hides unless the show or hide effect is playing.
    void SafeHide();
    // True from the start of this showing's hide until the next show.
    bool HasHidden() const { return m_hidden; }

protected:
    // Marks this showing as hiding; false when it already was (the caller then does nothing).
    bool BeginHide();
    // The base hide's steps: the panel's hide, PopupClosedSignal, the result to the callback.
    void FinishHide();

    const std::shared_ptr<PopupSettings>& Settings() const { return m_settings; }
    // The texts this popup shows, from its translation table and the game's language object.
    PopupTexts Texts() const;

private:
    std::shared_ptr<PopupSettings> m_settings;
    std::string m_kind;
    bool m_hidden = false;
};

// The generic popup: a header, a message and OK and cancel buttons, found by name in its object
// ("Header", "Message", "OkButton" with its label "OkButton/Text", "CancelButton" with
// "CancelButton/Text"). A button shows only when its text is given. An empty or missing message
// shows the generic message instead.
class PopupView : public engine::CloneableComponent<PopupView, BasePopupView> {
public:
    PopupView() = default;
    PopupView(const PopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kHeader = "Header";
    static constexpr std::string_view kMessage = "Message";
    static constexpr std::string_view kOkButton = "OkButton";
    static constexpr std::string_view kOkText = "OkButton/Text";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kCancelText = "CancelButton/Text";

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    void OnConfirmPressed() { OnOkButtonClick(); }
    void OnCancelPressed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd

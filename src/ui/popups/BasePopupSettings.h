#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"
#include "ui/popups/PopupTexts.h"

namespace fd {

// Base of the popup settings records that carry texts: a title, a message and the texts of the
// confirm and cancel buttons (an absent button text hides that button). By default there is no
// title, message or cancel button, the confirm button reads the translation of
// "Localization/SHARED_BTN_OK", and the generic popup view shows the record. Subclasses override
// the getters they need; the getters translate through the texts the view hands them, so texts
// arrive translated.
class BasePopupSettings : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "PopupView";

    std::string_view PopupKind() const override { return kPopupKind; }

    virtual std::optional<std::string> Title(const PopupTexts& /*texts*/) const { return m_title; }
    virtual void SetTitle(std::optional<std::string> title) { m_title = std::move(title); }
    virtual std::optional<std::string> Message(const PopupTexts& /*texts*/) const { return m_message; }
    virtual void SetMessage(std::optional<std::string> message) { m_message = std::move(message); }
    virtual std::optional<std::string> ConfirmButtonText(const PopupTexts& texts) const {
        return m_confirmIsOk ? std::optional<std::string>(texts.Term(PopupTexts::kOkTerm))
                             : m_confirmButtonText;
    }
    virtual void SetConfirmButtonText(std::optional<std::string> text) {
        m_confirmButtonText = std::move(text);
        m_confirmIsOk = false;
    }
    virtual std::optional<std::string> CancelButtonText(const PopupTexts& /*texts*/) const {
        return m_cancelButtonText;
    }
    virtual void SetCancelButtonText(std::optional<std::string> text) {
        m_cancelButtonText = std::move(text);
    }

private:
    std::optional<std::string> m_title;
    std::optional<std::string> m_message;
    std::optional<std::string> m_confirmButtonText;
    std::optional<std::string> m_cancelButtonText;
    // Until a confirm text is set, the confirm button reads the translation of the OK term.
    bool m_confirmIsOk = true;
};

// The generic popup that tells the player the account is playing on another device and offers to
// reload the game.
class DualConnectionPopupSettings final : public BasePopupSettings {
public:
    std::optional<std::string> Title(const PopupTexts& texts) const override;
    std::optional<std::string> Message(const PopupTexts& texts) const override;
    std::optional<std::string> ConfirmButtonText(const PopupTexts& texts) const override;
};

}  // namespace fd

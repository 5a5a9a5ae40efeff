#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "ui/popups/BasePopupSettings.h"

namespace fd {

// The info popup: a title and a message given by the caller (translated, or a localization term
// for the message), and the OK button.
class InfoPopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "InfoPopup";

    InfoPopupSettings(std::string title, std::string message) {
        SetTitle(std::move(title));
        SetMessage(std::move(message));
    }
    std::string_view PopupKind() const override { return kPopupKind; }
};

// The info popup about drops on ruins, repairable buildings and dwelling requirements: texts as
// for InfoPopupSettings.
class InfoPopupRuinsSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "InfoPopupRuins";

    InfoPopupRuinsSettings(std::string title, std::string message) {
        SetTitle(std::move(title));
        SetMessage(std::move(message));
    }
    std::string_view PopupKind() const override { return kPopupKind; }
};

// The info popup with a button to the workers shop, whose label is `OfferButton`.
class InfoPopupWorkersSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "InfoPopupWorkers";

    InfoPopupWorkersSettings(std::string title, std::string message, std::string offerButton)
        : OfferButton(std::move(offerButton)) {
        SetTitle(std::move(title));
        SetMessage(std::move(message));
    }
    std::string_view PopupKind() const override { return kPopupKind; }

    std::string OfferButton;
};

}  // namespace fd

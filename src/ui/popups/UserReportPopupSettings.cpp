/*
 * Answers both button texts with an optional that holds an empty string, not nullopt, so a caller
 * testing has_value() sees a text.
 */
#include "ui/popups/UserReportPopupSettings.h"

#include "core/logging/Logging.h"

namespace fd {

std::optional<std::string> UserReportPopupSettings::ConfirmButtonText(const PopupTexts& /*texts*/) const {
    FD_LOG_ERROR(LoggingChannel::Debug, "Not supported field");
    return std::string();
}

std::optional<std::string> UserReportPopupSettings::CancelButtonText(const PopupTexts& /*texts*/) const {
    FD_LOG_ERROR(LoggingChannel::Debug, "Not supported field");
    return std::string();
}

}  // namespace fd

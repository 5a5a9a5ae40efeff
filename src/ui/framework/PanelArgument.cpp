/*
 * Builds the error for a panel argument of the wrong type. It only logs; the PanelArgument
 * template calls it after a failed any_cast and then returns nullptr itself.
 */
#include "ui/framework/PanelArgument.h"

#include <string>

#include "core/logging/Logging.h"
#include "platform/ioc/TypeName.h"

namespace fd::detail {

void LogWrongPanelArgument(std::type_index panel, const std::type_info& expected,
                           const std::type_info& given) {
    FD_LOG_ERROR(LoggingChannel::Ui, "[UI] Panel " + ioc::TypeName(panel) +
                                         " was opened with an argument of type " + ioc::TypeName(given) +
                                         " where it reads " + ioc::TypeName(expected) +
                                         "; the argument is ignored.");
}

}  // namespace fd::detail

/*
 * Logs errors that reach an observer lacking an error callback.
 */
#include "platform/rx/Observer.h"

#include "platform/engine/Log.h"

namespace fd::rx::detail {

void ReportUnhandledError(std::exception_ptr error) {
    engine::Log::Exception(std::move(error));
}

}  // namespace fd::rx::detail

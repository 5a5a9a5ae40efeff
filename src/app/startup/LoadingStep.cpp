/*
 * A skipped step ends inside its own constructor, so whoever subscribes afterwards gets the end by
 * replay.
 */
#include "app/startup/LoadingStep.h"

#include "core/logging/Logging.h"

namespace fd {

SkippedLoadingStep::SkippedLoadingStep(std::string_view name, std::string_view what) {
    Logging::Log(LoggingChannel::Commands, std::string(kLinePrefix) + std::string(name) + " (" +
                                               std::string(what) + "): not built yet.");
    Complete();
}

}  // namespace fd

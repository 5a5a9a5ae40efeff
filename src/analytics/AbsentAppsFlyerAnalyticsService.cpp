/*
 * Writes a single log line at an instance's first Initialize and does nothing on its later ones.
 */
#include "analytics/AbsentAppsFlyerAnalyticsService.h"

#include "core/logging/Logging.h"

namespace fd {

void AbsentAppsFlyerAnalyticsService::Initialize() {
    if (!m_told) {
        m_told = true;
        FD_LOG(LoggingChannel::Analytics,
               "[Analytics] No attribution service is built: a stand-in that does nothing takes its place.");
    }
}

}  // namespace fd

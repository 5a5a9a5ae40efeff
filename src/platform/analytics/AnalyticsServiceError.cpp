/*
 * Turns a stored failure message into an AnalyticsServiceError prefixed with the operation name.
 */
#include "platform/analytics/AnalyticsServiceError.h"

namespace fd::analytics {

void FailSwitch::ThrowIfFailing(std::string_view operation) const {
    if (m_failure) {
        throw AnalyticsServiceError(std::string(operation) + ": " + *m_failure);
    }
}

}  // namespace fd::analytics

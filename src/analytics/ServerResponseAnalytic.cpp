/*
 * Formats the two quartiles and the median as one line of text, turning each float into text
 * through the analytics value type.
 */
#include "analytics/ServerResponseAnalytic.h"

#include "platform/analytics/AnalyticsValue.h"

namespace fd {

std::string ServerResponseAnalytic::ToString() const {
    using analytics::Value;
    using analytics::ValueText;
    return "quart1 " + ValueText(Value(Response_time_quart1)) + " | quart3 " +
           ValueText(Value(Response_time_quart3)) + " | median " + ValueText(Value(Response_time_median));
}

}  // namespace fd

/*
 * Converts between Unix seconds and UTC time points by counting 100-nanosecond ticks from the
 * epoch.
 */
#include "data/helpers/DateTimeUtils.h"

#include <cmath>

namespace fd {

DateTimeUtils::DateTime DateTimeUtils::ConvertUnixTimestampToDateTime(double seconds) {
    // Rounds to the nearest tick instead of cutting the fraction; 1.5 seconds becomes 15,000,000
    // ticks.
    const auto ticks = static_cast<std::int64_t>(std::llround(seconds * 10'000'000.0));
    return DateTime(Ticks(ticks));
}

std::int64_t DateTimeUtils::GetUnixTimestamp(DateTime dateTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

std::int64_t DateTimeUtils::GetDayTimeInSecondsFromUnixTimestamp(std::int64_t seconds) {
    const std::int64_t day = 86'400;
    // The remainder keeps the sign of a moment before 1970: -1 gives -1, then 86,399, which is
    // 23:59:59.
    return ((seconds % day) + day) % day;
}

DateTimeUtils::DateTime DateTimeUtils::FromUnixToDateTimeOffset(std::int64_t seconds) {
    return DateTime(std::chrono::duration_cast<Ticks>(std::chrono::seconds(seconds)));
}

double DateTimeUtils::TotalSeconds(DateTime dateTime) {
    const std::int64_t ticks = dateTime.time_since_epoch().count();
    return static_cast<double>(kEpochSecondsFromYearOne) + static_cast<double>(ticks) / 10'000'000.0;
}

}  // namespace fd

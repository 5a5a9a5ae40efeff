#pragma once

#include <chrono>
#include <cstdint>

namespace fd {

// Unix-time helpers; the epoch is 1970-01-01 00:00:00 UTC. Date-times are UTC time points with
// 100-nanosecond ticks.
class DateTimeUtils final {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    static DateTime ConvertUnixTimestampToDateTime(double seconds);
    // Whole seconds from the epoch, cut toward zero.
    static std::int64_t GetUnixTimestamp(DateTime dateTime);
    // Seconds since midnight UTC of that moment.
    static std::int64_t GetDayTimeInSecondsFromUnixTimestamp(std::int64_t seconds);
    // Seconds, with fraction, from 0001-01-01 00:00:00 to the date-time.
    static double TotalSeconds(DateTime dateTime);
    // The moment as a UTC time point (the offset is always zero).
    static DateTime FromUnixToDateTimeOffset(std::int64_t seconds);
    // Seconds from 0001-01-01 to the epoch.
    static constexpr std::int64_t kEpochSecondsFromYearOne = 62'135'596'800;
};

}  // namespace fd

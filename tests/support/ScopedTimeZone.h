#pragma once

// Sets the process's time zone (TZ) for a scope and restores the previous one, for tests of code
// that must not depend on the device's zone. POSIX zone texts ("CET-1CEST,M3.5.0,M10.5.0/3") need
// no zone database. Main thread only; the zone is process-wide.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace fd::test {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            m_previous = previous;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous) {
            ::setenv("TZ", m_previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // Whether the local time at `seconds` since the epoch is daylight-saving time.
    static bool IsDaylightSaving(std::int64_t seconds) {
        const std::time_t time = static_cast<std::time_t>(seconds);
        std::tm local{};
        ::localtime_r(&time, &local);
        return local.tm_isdst > 0;
    }

private:
    std::optional<std::string> m_previous;
};

}  // namespace fd::test

#pragma once

#include <cstdint>
#include <string>

namespace fd {

// Positions of the sorted last ten server response times.
enum class MedianParameter : std::int32_t {
    Bot = 0,
    Mid = 1,
    Top = 2,
};

// Statistics of recent server response times, in milliseconds; 0 when unset.
class ServerResponseAnalytic {
public:
    // "quart1 {q1} | quart3 {q3} | median {m}".
    std::string ToString() const;

    float Response_time_quart1 = 0.0f;
    float Response_time_quart3 = 0.0f;
    float Response_time_median = 0.0f;
};

}  // namespace fd

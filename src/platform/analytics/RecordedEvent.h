#pragma once

#include <optional>
#include <string>

#include "platform/analytics/AnalyticsValue.h"

namespace fd::analytics {

// One event as a stand-in back end received it; no parameters is not the same as an empty map.
struct RecordedEvent {
    std::string name;
    std::optional<ParameterMap> parameters;

    bool operator==(const RecordedEvent& other) const = default;
};

}  // namespace fd::analytics

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsValue.h"

namespace fd {

// The record of one analytics event on its way to the back ends. The analytics manager extends
// the record it is given (default parameters, converted Firebase parameters), so a record is
// built for one send.
class CustomEventData {
public:
    CustomEventData() = default;
    explicit CustomEventData(std::string eventName) : EventName(std::move(eventName)) {}
    // One text parameter.
    CustomEventData(std::string eventName, std::string key, std::string value);

    // "<EventName>: " followed by "key: value" entries of Params joined by "\n".
    std::string ToString() const;

    std::string EventName;
    // Absent: the event goes out as a bare name, without default parameters. Present but empty:
    // the default parameters are still added.
    std::optional<analytics::ParameterMap> Params;
    // The typed parameters of the Firebase-only route.
    std::optional<std::vector<analytics::FirebaseParameter>> Parameters;
};

}  // namespace fd

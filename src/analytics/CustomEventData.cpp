/*
 * Builds one-parameter event records and renders a record as readable text.
 */
#include "analytics/CustomEventData.h"

#include <utility>

namespace fd {

CustomEventData::CustomEventData(std::string eventName, std::string key, std::string value)
    : EventName(std::move(eventName)), Params(analytics::ParameterMap{}) {
    Params->Set(std::move(key), analytics::Value(std::move(value)));
}

// With a=1 and b=2, event "e" gives "e: a: 1", a line break, then "b: 2". Absent and empty Params
// both give "e: ", and Parameters is not printed.
std::string CustomEventData::ToString() const {
    std::string text = EventName + ": ";
    if (!Params) {
        return text;
    }
    bool first = true;
    for (const auto& [key, value] : *Params) {
        if (!first) {
            text += "\n";
        }
        first = false;
        text += key + ": " + analytics::ValueText(value);
    }
    return text;
}

}  // namespace fd

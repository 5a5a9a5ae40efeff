#pragma once

#include <string>
#include <string_view>

#include "localserver/LocalServer.h"

namespace fd::testing {

// The value of a request's first parameter of that name, or "(none)" when it has none.
inline std::string Parameter(const localserver::RecordedRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.parameters) {
        if (key == name) {
            return value;
        }
    }
    return "(none)";
}

}  // namespace fd::testing

#pragma once

#include <stdexcept>
#include <string>

namespace fd::ioc {

// A wiring mistake: a request for a type nobody bound, a binding that cannot serve the request, a
// cycle of per-request objects. These are programming errors and are raised, not logged.
class BindingError : public std::logic_error {
public:
    explicit BindingError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace fd::ioc

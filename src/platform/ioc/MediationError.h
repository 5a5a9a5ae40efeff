#pragma once

#include <stdexcept>
#include <string>

namespace fd::ioc {

// A view or behaviour that cannot be mediated: raised, like BindingError, for a wiring mistake.
enum class MediationExceptionType { NoContext };

class MediationError : public std::logic_error {
public:
    MediationError(MediationExceptionType kind, const std::string& message)
        : std::logic_error(message), m_kind(kind) {}

    MediationExceptionType Kind() const { return m_kind; }

private:
    MediationExceptionType m_kind;
};

}  // namespace fd::ioc

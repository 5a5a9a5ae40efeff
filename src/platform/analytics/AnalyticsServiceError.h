#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fd::analytics {

// Thrown by an analytics back end that cannot take a call (not reachable, not started).
class AnalyticsServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lets a stand-in back end be told to fail its calls the way an unreachable service would.
class FailSwitch {
public:
    // Every later call throws AnalyticsServiceError with `message` and records nothing.
    void FailWith(std::string message) { m_failure = std::move(message); }
    void Recover() { m_failure.reset(); }
    bool IsFailing() const { return m_failure.has_value(); }

protected:
    FailSwitch() = default;
    ~FailSwitch() = default;
    void ThrowIfFailing(std::string_view operation) const;

private:
    std::optional<std::string> m_failure;
};

}  // namespace fd::analytics

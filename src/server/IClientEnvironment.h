#pragma once

#include <cstdint>
#include <string>

namespace fd {

// What the request headers and timing read of the device and the process, behind one interface so
// tests control it. Main thread only.
class IClientEnvironment {
public:
    IClientEnvironment() = default;
    IClientEnvironment(const IClientEnvironment&) = delete;
    IClientEnvironment& operator=(const IClientEnvironment&) = delete;
    virtual ~IClientEnvironment() = default;

    virtual std::string ClientVersion() const = 0;
    // The installer that installed the application.
    virtual std::string BuildSource() const = 0;
    virtual std::string DeviceModel() const = 0;
    // "ANDROID", or "EDITOR" inside the editor.
    virtual std::string DeviceType() const = 0;
    // The analytics instance id; "Not Initialized" until it is known.
    virtual std::string FirebaseAnalyticId() const = 0;
    // Device UTC time in Unix milliseconds ("millis" header).
    virtual std::int64_t UtcMilliseconds() const = 0;
    // A steady clock in milliseconds for request durations.
    virtual double MonotonicMilliseconds() const = 0;
    // A new random UUID, 36 characters, hyphenated, lower case.
    virtual std::string NewUuid() = 0;
};

}  // namespace fd

#pragma once

namespace fd {

// What the game clock reads from its surroundings. Bound once per context; tests bind a scripted
// one so that real time, the device clock and the time scale are under their control.
class IClockEnvironment {
public:
    IClockEnvironment() = default;
    IClockEnvironment(const IClockEnvironment&) = delete;
    IClockEnvironment& operator=(const IClockEnvironment&) = delete;
    virtual ~IClockEnvironment() = default;

    // Seconds of real time since the application started; never goes backwards.
    virtual double RealtimeSinceStartup() const = 0;
    // The device's own clock: seconds since 1970-01-01 00:00 UTC, with fraction.
    virtual double UtcNowSeconds() const = 0;
    // The engine's global time scale (1 running, 0 frozen).
    virtual void SetTimeScale(float scale) = 0;
};

}  // namespace fd

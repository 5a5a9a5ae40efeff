#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/server/IServerCommunicator.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "core/clock/TimerManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "server/ServerCommunicatorStub.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd::test {

// Real time, device time and time scale under the test's control.
class ScriptedClockEnvironment final : public IClockEnvironment {
public:
    double RealtimeSinceStartup() const override { return realTime; }
    double UtcNowSeconds() const override { return utc; }
    void SetTimeScale(float scale) override { timeScale = scale; }

    double realTime = 50.0;
    double utc = 1'700'000'000.25;
    float timeScale = 1.0f;
};

// Keeps the server-time requests; the test answers them, or not.
class FakeServerCommunicator final : public ServerCommunicatorStub {
public:
    void GetServerTime(std::function<void(std::int64_t)> callback) override {
        requests.push_back(std::move(callback));
    }
    void Answer(std::size_t request, std::int64_t time) { requests.at(request)(time); }

    std::vector<std::function<void(std::int64_t)>> requests;
};

// A clock wired to scripted time, stepped frames and a fake server.
class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        clock.jServerTimeTickSignal = &tickSignal;
        clock.jServerCommunicator = &server;
        clock.jNetworkSettings = &settings;
        clock.jSignalOnApplicationPause = &pauseSignal;
        clock.jFrameHooks = &hooks;
        clock.jClockEnvironment = &environment;
        tickConnection = tickSignal.AddListener([this](const std::int64_t& time) { ticks.push_back(time); });
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Runs frames of `frameSeconds` for `seconds`, real and device time advancing with them.
    void Step(double seconds, double frameSeconds = 0.25) {
        const auto frames = static_cast<int>(seconds / frameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            environment.realTime += frameSeconds;
            environment.utc += frameSeconds;
            hooks.Tick(static_cast<float>(frameSeconds));
        }
    }

    // Pauses the application for `seconds` of wall-clock time, during which no frame runs.
    void PauseFor(double seconds) {
        pauseSignal.Dispatch(true);
        environment.utc += seconds;
        environment.realTime += seconds;
        pauseSignal.Dispatch(false);
    }

    engine::ScopedLogCapture log;
    engine::ManualFrameHooks hooks;
    ScriptedClockEnvironment environment;
    FakeServerCommunicator server;
    NetworkSettings settings;
    ServerTimeTickSignal tickSignal;
    SignalOnApplicationPause pauseSignal;
    std::vector<std::int64_t> ticks;
    signals::ScopedConnection tickConnection;
    TimerManager clock;
};

}  // namespace fd::test

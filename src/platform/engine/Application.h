#pragma once

#include <optional>
#include <string_view>

#include "platform/signals/Signal.h"

namespace fd::engine {

class Engine;

// Priority of work that loads in the background.
enum class LoadingPriority { Low, BelowNormal, Normal, High };

// The kind of device the game runs on, as the engine reports it.
enum class DeviceType { Unknown, Handheld, Console, Desktop };

// "Unknown", "Handheld", "Console" or "Desktop".
std::string_view DeviceTypeName(DeviceType type);

class ApplicationPauseSignal : public signals::Signal<bool> {};
class ApplicationQuitSignal : public signals::Signal<> {};

// The application part of an engine: pause and quit, and the settings a game sets at start-up.
// Main thread only.
class Application final {
public:
    static constexpr int kSleepNever = -1;
    static constexpr int kSleepSystemSetting = -2;

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // On a change of state, calls OnApplicationPause(paused) on every active and enabled component
    // of the loaded scene (hierarchy order), then dispatches OnPause() with the flag. Setting the
    // current state again does nothing.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    ApplicationPauseSignal& OnPause() { return m_pauseSignal; }

    // Marks the quit as requested, calls OnApplicationQuit on every component of the loaded scene
    // that has had its Awake (active or not; hierarchy order), then dispatches OnQuit(). Only the
    // first call does anything. The host loop stops ticking when it sees IsQuitRequested().
    void Quit();
    bool IsQuitRequested() const { return m_quitRequested; }
    ApplicationQuitSignal& OnQuit() { return m_quitSignal; }

    // Frames per second the host should aim for; -1 (the default) is the platform's default.
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }

    // Normal by default.
    LoadingPriority BackgroundLoadingPriority() const { return m_loadingPriority; }
    void SetBackgroundLoadingPriority(LoadingPriority priority) { m_loadingPriority = priority; }

    // Seconds of inactivity before the screen dims; kSleepNever or kSleepSystemSetting (default).
    int SleepTimeout() const { return m_sleepTimeout; }
    void SetSleepTimeout(int seconds) { m_sleepTimeout = seconds; }

    // Desktop for this headless host; a test may say otherwise.
    DeviceType GetDeviceType() const { return m_deviceType; }
    void SetDeviceType(DeviceType type) { m_deviceType = type; }

    // Memory the system can still hand out, in MiB: the value set by SetAvailableMemoryMiB, or
    // else the host's available memory (0 when it cannot be read).
    int AvailableMemoryMiB() const;
    void SetAvailableMemoryMiB(std::optional<int> mebibytes) { m_availableMemoryMiB = mebibytes; }

private:
    friend class Engine;

    explicit Application(Engine& engine) : m_engine(engine) {}

    Engine& m_engine;
    ApplicationPauseSignal m_pauseSignal;
    ApplicationQuitSignal m_quitSignal;
    int m_targetFrameRate = -1;
    int m_sleepTimeout = kSleepSystemSetting;
    LoadingPriority m_loadingPriority = LoadingPriority::Normal;
    DeviceType m_deviceType = DeviceType::Desktop;
    std::optional<int> m_availableMemoryMiB;
    bool m_paused = false;
    bool m_quitRequested = false;
};

}  // namespace fd::engine

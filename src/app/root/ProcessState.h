#pragma once

#include "analytics/AnalyticsRunState.h"
#include "app/loader/ApplicationReloadState.h"
#include "app/startup/ServerAddressChoice.h"
#include "data/resources/ResourceManagers.h"

namespace fd {

namespace ioc {
class InjectionBinder;
}

// The game's own state that outlives every game scene of a run, beside the platform services:
// GameProcess owns one and hands it to each game context, which binds its parts as values. A
// context started without one (a test of a few subsystems) makes its own, so each such context
// starts from a fresh process state. Main thread only.
class ProcessState final {
public:
    ProcessState() = default;
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    ApplicationReloadState& Reload() { return m_reload; }
    // Whether an analytics facade of the run has been disposed.
    AnalyticsRunState& Analytics() { return m_analytics; }
    // The loaded settings assets, sprite atlases and asset bundles of the run.
    ResourceManagers& Resources() { return m_resources; }
    // Whether the game server's address was given to the process, and by what.
    ServerAddressChoice& ServerChoice() { return m_serverChoice; }

    // Binds each part as a value under the type the game asks for.
    void BindTo(ioc::InjectionBinder& binder);

private:
    ApplicationReloadState m_reload;
    AnalyticsRunState m_analytics;
    ResourceManagers m_resources;
    ServerAddressChoice m_serverChoice;
};

}  // namespace fd

#pragma once

namespace fd {

// What the analytics facade keeps for the whole run of the process: whether a facade of this
// process has been disposed (the game was reloaded), after which the load steps and the user's
// creation are not reported again, and whether the opening from a notification was reported. The process
// state owns one and binds it in each game context; a context started without a process state binds one of
// its own. Main thread only.
class AnalyticsRunState final {
public:
    bool IsGameReloaded() const { return m_gameReloaded; }
    void MarkGameReloaded() { m_gameReloaded = true; }
    // Whether the opening of the game from a notification has been reported in this process.
    bool OpenedByNotificationSent() const { return m_openedByNotificationSent; }
    void MarkOpenedByNotificationSent() { m_openedByNotificationSent = true; }

private:
    bool m_gameReloaded = false;
    bool m_openedByNotificationSent = false;
};

}  // namespace fd

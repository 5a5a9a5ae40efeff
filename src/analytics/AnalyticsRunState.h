#pragma once

namespace fd {

// What the analytics facade keeps for the whole run of the process: whether a facade of this
// process has been disposed (the game was reloaded), after which the load steps and the user's
// creation are not reported again. The process state owns one and binds it in each game context;
// a context started without a process state binds one of its own. Main thread only.
class AnalyticsRunState final {
public:
    bool IsGameReloaded() const { return m_gameReloaded; }
    void MarkGameReloaded() { m_gameReloaded = true; }

private:
    bool m_gameReloaded = false;
};

}  // namespace fd

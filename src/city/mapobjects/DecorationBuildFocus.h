#pragma once

#include <functional>

#include "platform/rx/Disposable.h"

namespace fd {

namespace engine {
class IFrameHooks;
}

// The pending camera focus of the decoration built last: one slot per game, so that a new build
// replaces the focus of the one before. The focus runs kDelaySeconds of frame time after the build,
// in the frame's Update phase. Main thread only.
class DecorationBuildFocus {
public:
    static constexpr double kDelaySeconds = 0.25;

    DecorationBuildFocus() = default;
    DecorationBuildFocus(const DecorationBuildFocus&) = delete;
    DecorationBuildFocus& operator=(const DecorationBuildFocus&) = delete;

    // Cancels the pending focus, whichever decoration it was for, and schedules `focus`.
    void Start(engine::IFrameHooks& hooks, std::function<void()> focus);
    void Cancel();
    bool IsPending() const { return m_pending; }

private:
    rx::SerialDisposable m_scheduled;
    bool m_pending = false;
};

}  // namespace fd

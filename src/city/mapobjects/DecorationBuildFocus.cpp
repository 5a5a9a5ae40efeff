/*
 * Keeps at most one delayed focus pending: Start cancels the earlier one before it schedules its
 * own.
 */
#include "city/mapobjects/DecorationBuildFocus.h"

#include <utility>

#include "platform/engine/FrameTime.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {

void DecorationBuildFocus::Start(engine::IFrameHooks& hooks, std::function<void()> focus) {
    Cancel();
    m_pending = true;
    m_scheduled.Set(rx::FrameScheduler(hooks).Schedule(kDelaySeconds, [this, focus = std::move(focus)] {
        // Lowered first, so IsPending is already false while the focus runs.
        m_pending = false;
        if (focus) {
            focus();
        }
    }));
}

void DecorationBuildFocus::Cancel() {
    m_pending = false;
    m_scheduled.Set(rx::Disposable());
}

}  // namespace fd

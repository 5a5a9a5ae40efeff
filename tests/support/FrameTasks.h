#pragma once

// The worker pool and the main-thread dispatcher of a unit fixture, run by its frames instead of
// by threads: the pool has none, and in every Update phase of the hooks its queued jobs run on the
// main thread, oldest first; the dispatcher drains in the Deferred phase that follows, as the
// game's does. So a job queued before a frame's Update answers in that frame's Deferred phase, and
// one queued later in the next frame, whatever the machine's speed. `BindTo` binds both under the
// keys the platform services bind them under. Declare it after the hooks it runs on and before
// the context that hands it out. Header-only.

#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/signals/Signal.h"
#include "platform/tasks/WorkerPool.h"

namespace fd::testing {

class FrameTasks {
public:
    explicit FrameTasks(engine::IFrameHooks& hooks) : dispatcher(hooks) {
        m_run = hooks.OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime&) {
            workers.RunQueued();
        });
    }
    FrameTasks(const FrameTasks&) = delete;
    FrameTasks& operator=(const FrameTasks&) = delete;

    void BindTo(ioc::InjectionBinder& binder) {
        binder.Bind<tasks::WorkerPool>().ToValue(workers);
        binder.Bind<rx::MainThreadDispatcher>().ToValue(dispatcher);
    }

    // Runs the queued jobs and hands their answers over at once, between frames.
    void Settle() {
        workers.RunQueued();
        dispatcher.Drain();
    }

    rx::MainThreadDispatcher dispatcher;
    tasks::WorkerPool workers{tasks::WorkerPool::kManual};

private:
    signals::ScopedConnection m_run;
};

}  // namespace fd::testing

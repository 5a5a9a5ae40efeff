#include "platform/rx/FrameScheduler.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/Log.h"
#include "platform/signals/Signal.h"

namespace fd::rx {

namespace {

class ConnectionDisposable final : public IDisposable {
public:
    explicit ConnectionDisposable(signals::Connection connection) : m_connection(std::move(connection)) {}

    void Dispose() override {
        m_disposed = true;
        m_connection.Disconnect();
    }
    bool IsDisposed() const override { return m_disposed; }

private:
    signals::Connection m_connection;
    bool m_disposed = false;
};

// Listens to one phase. The listener owns whatever it captures; the handle only disconnects it, so a
// dropped handle keeps the listener running and no ownership cycle goes through the handle. The
// listener is held by the signal as it is (no function object around it), so that a frame's call
// reaches its captures in one step.
template <typename Listener>
Disposable ListenToPhase(engine::IFrameHooks& hooks, engine::FramePhase phase, Listener listener) {
    signals::Connection connection = hooks.OnPhase(phase).AddListener(
        [listener = std::move(listener)](const engine::FrameTime& time) mutable {
            try {
                listener(time);
            } catch (...) {
                engine::Log::Exception(std::current_exception());
            }
        });
    return Disposable(std::make_shared<ConnectionDisposable>(std::move(connection)));
}

}  // namespace

double FrameScheduler::DeltaOf(const engine::FrameTime& time) const {
    return m_kind == TimeKind::Scaled ? static_cast<double>(time.deltaTime)
                                      : static_cast<double>(time.unscaledDeltaTime);
}

Disposable FrameScheduler::EveryUpdate(std::function<void(double delta)> tick) const {
    return ListenToPhase(*m_hooks, engine::FramePhase::Update,
                         [scheduler = *this, tick = std::move(tick)](const engine::FrameTime& time) {
                             tick(scheduler.DeltaOf(time));
                         });
}

Disposable FrameScheduler::Schedule(double seconds, std::function<void()> action) const {
    struct State {
        double elapsed = 0.0;
        std::int64_t madeIn = 0;
        std::function<void()> action;
        Disposable hook;
    };
    auto state = std::make_shared<State>();
    state->action = std::move(action);
    // A frame's delta is the time that led up to it, so the frame current at the call (whose
    // Update phase may still be to come) does not count: only the frames after it do.
    state->madeIn = m_hooks->Time().frameCount;
    state->hook = ListenToPhase(*m_hooks, engine::FramePhase::Update,
                                [scheduler = *this, state, seconds](const engine::FrameTime& time) {
                                    if (time.frameCount != state->madeIn) {
                                        state->elapsed += scheduler.DeltaOf(time);
                                    }
                                    if (state->elapsed + kTolerance < seconds) {
                                        return;
                                    }
                                    state->hook.Dispose();
                                    const std::function<void()> fire = std::exchange(state->action, nullptr);
                                    if (fire) {
                                        fire();
                                    }
                                });
    return Disposable::Create([weak = std::weak_ptr<State>(state)] {
        if (const std::shared_ptr<State> live = weak.lock()) {
            live->hook.Dispose();
            live->action = nullptr;
        }
    });
}

Observable<Unit> Timer(engine::IFrameHooks& hooks, double seconds, TimeKind kind) {
    const FrameScheduler scheduler(hooks, kind);
    return Observable<Unit>([scheduler, seconds](const Observer<Unit>& down) {
        return scheduler.Schedule(seconds, [down] {
            down.OnNext(Unit{});
            down.OnCompleted();
        });
    });
}

Observable<std::int64_t> Interval(engine::IFrameHooks& hooks, double period, TimeKind kind) {
    const FrameScheduler scheduler(hooks, kind);
    return Observable<std::int64_t>([scheduler, period](const Observer<std::int64_t>& down) {
        // The count of the subscription lives in its listener, which the signal keeps in place
        // until the end of a dispatch that removes it.
        struct State {
            double elapsed = 0.0;
            std::int64_t nextPeriod = 1;  // index of the next multiple of the period that emits
            std::int64_t count = 0;
        };
        const std::int64_t madeIn = scheduler.Hooks().Time().frameCount;
        return ListenToPhase(
            scheduler.Hooks(), engine::FramePhase::Update,
            [scheduler, state = State{}, down, period, madeIn](const engine::FrameTime& time) mutable {
                if (time.frameCount != madeIn) {
                    state.elapsed += scheduler.DeltaOf(time);
                }
                if (period > 0.0) {
                    const auto passed = static_cast<std::int64_t>(
                        std::floor((state.elapsed + FrameScheduler::kTolerance) / period));
                    if (passed < state.nextPeriod) {
                        return;
                    }
                    state.nextPeriod = passed + 1;
                }
                down.OnNext(state.count++);
            });
    });
}

namespace {

Observable<std::int64_t> FrameCounts(engine::IFrameHooks& hooks, engine::FramePhase phase) {
    engine::IFrameHooks* source = &hooks;
    return Observable<std::int64_t>([source, phase](const Observer<std::int64_t>& down) {
        return ListenToPhase(*source, phase,
                             [down](const engine::FrameTime& time) { down.OnNext(time.frameCount); });
    });
}

}  // namespace

Observable<std::int64_t> EveryUpdate(engine::IFrameHooks& hooks) {
    return FrameCounts(hooks, engine::FramePhase::Update);
}

Observable<std::int64_t> EveryLateUpdate(engine::IFrameHooks& hooks) {
    return FrameCounts(hooks, engine::FramePhase::LateUpdate);
}

Observable<Unit> TimerFrame(engine::IFrameHooks& hooks, std::int64_t frames) {
    engine::IFrameHooks* source = &hooks;
    return Observable<Unit>([source, frames](const Observer<Unit>& down) {
        const std::int64_t due = source->Time().frameCount + frames;
        auto hook = std::make_shared<Disposable>();
        *hook = ListenToPhase(*source, engine::FramePhase::Update,
                              [due, down, hook](const engine::FrameTime& time) {
                                  if (time.frameCount < due) {
                                      return;
                                  }
                                  hook->Dispose();
                                  down.OnNext(Unit{});
                                  down.OnCompleted();
                              });
        return *hook;
    });
}

Observable<Unit> NextFrame(engine::IFrameHooks& hooks) {
    return TimerFrame(hooks, 1);
}

}  // namespace fd::rx

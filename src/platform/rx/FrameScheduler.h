#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/FrameTime.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

// Time and frames for streams. Everything here is driven by the frame loop alone -- never by the wall
// clock or by threads: time advances by the frame deltas seen in the FramePhase::Update hook (or the
// LateUpdate hook for EveryLateUpdate), and a frame hook added while a phase is being dispatched is
// first called in the next frame. Disposing a subscription, or its stream ending, removes its hook.
//
// The frame hooks must outlive every stream and subscription made from them. An exception thrown by
// a subscriber called from a frame hook is written to the engine log and the frame goes on.
// Main thread only.

namespace fd::rx {

// Which clock a time-based stream follows: the frame time scaled by the time scale (pauses when the
// scale is 0), or the unscaled one.
enum class TimeKind { Scaled, Unscaled };

// Runs actions in the Update phase of a frame source, measuring time in frame deltas of one kind.
// A cheap copyable value; the hooks must outlive it and everything it scheduled.
class FrameScheduler {
public:
    // Slack when comparing accumulated time with a due time (the platform's one value, shared with
    // the tweens).
    static constexpr double kTolerance = engine::kFrameTimeTolerance;

    explicit FrameScheduler(engine::IFrameHooks& hooks, TimeKind kind = TimeKind::Scaled)
        : m_hooks(&hooks), m_kind(kind) {}

    engine::IFrameHooks& Hooks() const { return *m_hooks; }
    TimeKind Kind() const { return m_kind; }

    // The seconds this scheduler's clock advances in the frame `time`.
    double DeltaOf(const engine::FrameTime& time) const;

    // Calls `tick(delta)` in every Update phase from the next one on, until the handle is disposed.
    Disposable EveryUpdate(std::function<void(double delta)> tick) const;

    // Calls `action` once, in the first Update phase by which `seconds` have passed in the frames
    // after the one current at the call (the next Update phase that runs when `seconds` <= 0): the
    // frame rule of docs/ARCHITECTURE.md, "Frame ticks". Made anywhere in frame F, a wait of N
    // frames' deltas fires in frame F + N. Disposing the handle first cancels it. The action runs
    // even if the handle is dropped.
    Disposable Schedule(double seconds, std::function<void()> action) const;

private:
    engine::IFrameHooks* m_hooks;
    TimeKind m_kind;
};

// One Unit once `seconds` have passed (counted as Schedule counts), then completion.
Observable<Unit> Timer(engine::IFrameHooks& hooks, double seconds, TimeKind kind = TimeKind::Scaled);

// 0, 1, 2, ... at every multiple of `period` of the frames after the one current at subscription
// (every frame when `period` <= 0).
// At most one value per frame: when one long frame spans several periods, one value is emitted and
// the periods missed are dropped rather than caught up later, so the values count emissions and
// the schedule stays on the multiples of `period`.
Observable<std::int64_t> Interval(engine::IFrameHooks& hooks, double period,
                                  TimeKind kind = TimeKind::Scaled);

// The frame count, in every Update phase.
Observable<std::int64_t> EveryUpdate(engine::IFrameHooks& hooks);

// The frame count, in every LateUpdate phase.
Observable<std::int64_t> EveryLateUpdate(engine::IFrameHooks& hooks);

// One Unit in the Update phase of the frame after the one current at subscription, then completion.
Observable<Unit> NextFrame(engine::IFrameHooks& hooks);

// One Unit in the Update phase of the frame `frames` frames after the one current at subscription,
// then completion; with 0, in the next Update phase that runs.
Observable<Unit> TimerFrame(engine::IFrameHooks& hooks, std::int64_t frames);

// Shifts values and completion later by `seconds` of frame time, counted as Schedule counts (from
// the frame after the one in which each came); they come out in an Update phase, never during the
// call that emitted them, and in their order. An error passes at once and drops
// what is still waiting.
inline auto Delay(engine::IFrameHooks& hooks, double seconds, TimeKind kind = TimeKind::Scaled) {
    const FrameScheduler scheduler(hooks, kind);
    return detail::MakeOperator([scheduler, seconds]<typename T>(const Observable<T>& source) {
        return Observable<T>([source, scheduler, seconds](const Observer<T>& down) {
            struct Pending {
                double due = 0.0;
                std::optional<T> value;   // none: the completion
                std::int64_t madeIn = 0;  // the frame current when it came
            };
            struct State {
                double clock = 0.0;
                std::deque<Pending> queue;
            };
            auto state = std::make_shared<State>();
            auto group = std::make_shared<detail::DisposableGroup>();
            engine::IFrameHooks* frames = &scheduler.Hooks();
            group->Add(scheduler.EveryUpdate([state, down, frames](double delta) {
                state->clock += delta;
                // The frame in which a value came does not count towards its delay (the rule of
                // Schedule): those of this frame, at the end of the queue, are due that much later.
                const std::int64_t frame = frames->Time().frameCount;
                for (auto it = state->queue.rbegin(); it != state->queue.rend() && it->madeIn == frame;
                     ++it) {
                    it->due += delta;
                }
                while (!state->queue.empty() &&
                       state->queue.front().due <= state->clock + FrameScheduler::kTolerance) {
                    Pending item = std::move(state->queue.front());
                    state->queue.pop_front();
                    if (!item.value.has_value()) {
                        down.OnCompleted();
                        return;
                    }
                    down.OnNext(*item.value);
                }
            }));
            group->Add(source.Subscribe(Observer<T>(
                [state, seconds, frames](const T& value) {
                    state->queue.push_back(Pending{state->clock + seconds, value, frames->Time().frameCount});
                },
                [state, down](std::exception_ptr error) {
                    state->queue.clear();
                    down.OnError(std::move(error));
                },
                [state, seconds, frames] {
                    state->queue.push_back(
                        Pending{state->clock + seconds, std::nullopt, frames->Time().frameCount});
                })));
            return Disposable(group);
        });
    });
}

}  // namespace fd::rx

#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/FrameTime.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/signals/Signal.h"

namespace fd::rx {

// The way onto the main thread. Post may be called from any thread; the posted work runs on the main
// thread, in posting order, when the dispatcher drains: in every FramePhase::Deferred phase of the
// frame hooks it is bound to, or by hand with Drain(). Work posted while a drain runs waits for the
// next drain, so work that keeps posting cannot starve the frame. An exception escaping posted
// work is written to the engine log and the drain goes on with the rest.
//
// Destroying the dispatcher drops the work still waiting. It must outlive every thread that may
// still post to it, and must not be destroyed from inside its own work. Everything but Post and
// PendingCount is main thread only.
class MainThreadDispatcher {
public:
    // A dispatcher drained only by hand.
    MainThreadDispatcher() = default;
    // A dispatcher drained in every Deferred phase of `hooks`; the hooks must outlive it.
    explicit MainThreadDispatcher(engine::IFrameHooks& hooks);
    ~MainThreadDispatcher() = default;
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // Queues `work` for the main thread. Any thread. Empty functions are ignored.
    void Post(std::function<void()> work);

    // Runs the work queued before this call, in order, and returns how many ran.
    std::size_t Drain();

    // Number of posted functions still waiting. Any thread.
    std::size_t PendingCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    // Whether m_queue holds work: written under the lock, read without it by Drain, so that a
    // frame with nothing posted does not take the lock.
    std::atomic<bool> m_waiting{false};
    signals::ScopedConnection m_connection;
};

// Delivers every notification of the source through `dispatcher`: each one is posted and reaches
// the subscriber in the dispatcher's next drain, in order. Disposing the subscription drops what is
// posted but not delivered yet. The part of the chain before this operator may emit from one other
// thread if it is made of Create and the pure operators only; subjects, properties and frame streams
// stay on the main thread. The dispatcher must outlive the subscription.
inline auto ObserveOnMainThread(MainThreadDispatcher& dispatcher) {
    return detail::MakeOperator([target = &dispatcher]<typename T>(const Observable<T>& source) {
        return Observable<T>([source, target](const Observer<T>& down) {
            // Written and read on the main thread only: by the disposal and by the posted work.
            auto live = std::make_shared<bool>(true);
            Disposable upstream = source.Subscribe(Observer<T>(
                [target, down, live](const T& value) {
                    target->Post([down, live, value] {
                        if (*live) {
                            down.OnNext(value);
                        }
                    });
                },
                [target, down, live](std::exception_ptr error) {
                    target->Post([down, live, error] {
                        if (*live) {
                            down.OnError(error);
                        }
                    });
                },
                [target, down, live] {
                    target->Post([down, live] {
                        if (*live) {
                            down.OnCompleted();
                        }
                    });
                }));
            return Disposable::Create([upstream, live]() mutable {
                *live = false;
                upstream.Dispose();
            });
        });
    });
}

}  // namespace fd::rx

#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/ObserverList.h"

namespace fd::rx {

// A subject with a current value: subscribing emits the current value first, then every later one.
// After OnError or OnCompleted late subscribers get only the ending. Destroying the subject releases
// its subscribers without notifying them. Main thread only.
template <typename T>
class BehaviorSubject {
public:
    explicit BehaviorSubject(T initial) : m_state(std::make_shared<State>(std::move(initial))) {}
    ~BehaviorSubject() { m_state->Close(); }
    BehaviorSubject(const BehaviorSubject&) = delete;
    BehaviorSubject& operator=(const BehaviorSubject&) = delete;

    // The last value given (kept after the subject ended).
    const T& Value() const { return m_state->value; }

    void OnNext(const T& value) { State::Next(m_state, value); }
    void OnError(std::exception_ptr error) { State::Error(m_state, std::move(error)); }
    void OnCompleted() { State::Completed(m_state); }

    Observable<T> AsObservable() const {
        return Observable<T>(
            [state = m_state](const Observer<T>& observer) { return state->Subscribe(observer); });
    }

    bool HasObservers() const { return m_state->observers.Size() > 0; }

private:
    struct State {
        explicit State(T initial) : value(std::move(initial)) {}

        detail::ObserverList<T> observers;
        detail::StopState stop;
        T value;
        bool closed = false;

        static void Next(const std::shared_ptr<State> self, const T& next) {
            if (self->closed || self->stop.IsStopped()) {
                return;
            }
            self->value = next;
            // A copy: a subscriber setting a new value must not change what the others get now.
            const T current = self->value;
            self->observers.ForEach([&current](const Observer<T>& observer) { observer.OnNext(current); });
        }
        static void Error(const std::shared_ptr<State> self, std::exception_ptr error) {
            if (self->closed || self->stop.IsStopped()) {
                return;
            }
            self->stop.SetError(error);
            self->observers.Terminate([&error](const Observer<T>& observer) { observer.OnError(error); });
        }
        static void Completed(const std::shared_ptr<State> self) {
            if (self->closed || self->stop.IsStopped()) {
                return;
            }
            self->stop.SetCompleted();
            self->observers.Terminate([](const Observer<T>& observer) { observer.OnCompleted(); });
        }
        Disposable Subscribe(const Observer<T>& observer) {
            if (stop.Replay(observer)) {
                return Disposable();
            }
            const T current = value;
            if (closed) {
                observer.OnNext(current);
                return Disposable();
            }
            // Added before the first value goes out, so that a value set from inside that first
            // callback reaches this subscriber too.
            Disposable subscription = observers.Add(observer);
            observer.OnNext(current);
            return subscription;
        }
        void Close() {
            closed = true;
            observers.Clear();
        }
    };

    std::shared_ptr<State> m_state;
};

}  // namespace fd::rx

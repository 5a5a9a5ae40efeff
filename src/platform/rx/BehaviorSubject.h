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
    struct State : detail::SubjectCore<T> {
        explicit State(T initial) : value(std::move(initial)) {}

        T value;

        static void Next(const std::shared_ptr<State> self, const T& next) {
            if (!self->IsOpen()) {
                return;
            }
            self->value = next;
            // A copy: a subscriber setting a new value must not change what the others get now.
            const T current = self->value;
            self->observers.ForEach([&current](const Observer<T>& observer) { observer.OnNext(current); });
        }
        static void Error(const std::shared_ptr<State> self, std::exception_ptr error) {
            self->Fail(std::move(error));
        }
        static void Completed(const std::shared_ptr<State> self) { self->Complete(); }
        Disposable Subscribe(const Observer<T>& observer) {
            if (this->stop.Replay(observer)) {
                return Disposable();
            }
            const T current = value;
            if (this->closed) {
                observer.OnNext(current);
                return Disposable();
            }
            // Added before the first value goes out, so that a value set from inside that first
            // callback reaches this subscriber too.
            Disposable subscription = this->observers.Add(observer);
            observer.OnNext(current);
            return subscription;
        }
    };

    std::shared_ptr<State> m_state;
};

}  // namespace fd::rx

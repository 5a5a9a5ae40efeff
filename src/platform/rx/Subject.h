#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/ObserverList.h"

namespace fd::rx {

// A stream fed by hand: OnNext reaches every current subscriber, in subscription order. After
// OnError or OnCompleted the subject ignores further input, and late subscribers get that ending at
// once. Subscribing during a notification takes effect from the next one.
//
// The observables it hands out share its state. Destroying the subject releases its subscribers
// without notifying them (they will never hear from it again). Main thread only.
template <typename T>
class Subject {
public:
    Subject() : m_state(std::make_shared<State>()) {}
    ~Subject() { m_state->Close(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) { State::Next(m_state, value); }
    void OnError(std::exception_ptr error) { State::Error(m_state, std::move(error)); }
    void OnCompleted() { State::Completed(m_state); }

    Observable<T> AsObservable() const {
        return Observable<T>(
            [state = m_state](const Observer<T>& observer) { return state->Subscribe(observer); });
    }

    // An observer that feeds this subject, for `source.Subscribe(subject.AsObserver())`. It does not
    // keep the subject alive.
    Observer<T> AsObserver() const {
        const std::weak_ptr<State> weak = m_state;
        return Observer<T>(
            [weak](const T& value) {
                if (const std::shared_ptr<State> state = weak.lock()) {
                    State::Next(state, value);
                }
            },
            [weak](std::exception_ptr error) {
                if (const std::shared_ptr<State> state = weak.lock()) {
                    State::Error(state, std::move(error));
                }
            },
            [weak] {
                if (const std::shared_ptr<State> state = weak.lock()) {
                    State::Completed(state);
                }
            });
    }

    bool HasObservers() const { return m_state->observers.Size() > 0; }
    bool IsStopped() const { return m_state->stop.IsStopped(); }

private:
    struct State : detail::SubjectCore<T> {
        // These hold their own handle of the state (taken by value), so that a subscriber destroying
        // the subject cannot free the state in the middle of a notification.
        static void Next(const std::shared_ptr<State> self, const T& value) {
            if (self->IsOpen()) {
                self->observers.ForEach([&value](const Observer<T>& observer) { observer.OnNext(value); });
            }
        }
        static void Error(const std::shared_ptr<State> self, std::exception_ptr error) {
            self->Fail(std::move(error));
        }
        static void Completed(const std::shared_ptr<State> self) { self->Complete(); }
        Disposable Subscribe(const Observer<T>& observer) {
            if (this->stop.Replay(observer) || this->closed) {
                return Disposable();
            }
            return this->observers.Add(observer);
        }
    };

    std::shared_ptr<State> m_state;
};

}  // namespace fd::rx

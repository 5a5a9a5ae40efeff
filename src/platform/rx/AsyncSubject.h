#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/ObserverList.h"

namespace fd::rx {

// The result of one asynchronous operation. OnNext only stores the value (the last one wins); on
// OnCompleted every subscriber gets that value, if any, then the completion. Subscribers that come
// after the end get the stored result at once, so handing out AsObservable() to late readers is safe.
// This is the shape of a loading step's completion: an AsyncSubject<Unit> given one value and
// completed.
//
// Destroying the subject before it ends releases its subscribers without notifying them; once it has
// ended, its observables keep replaying the result. Main thread only.
template <typename T>
class AsyncSubject {
public:
    AsyncSubject() : m_state(std::make_shared<State>()) {}
    ~AsyncSubject() { m_state->Close(); }
    AsyncSubject(const AsyncSubject&) = delete;
    AsyncSubject& operator=(const AsyncSubject&) = delete;

    void OnNext(const T& value) {
        if (m_state->IsOpen()) {
            m_state->value = value;
        }
    }
    void OnError(std::exception_ptr error) { State::Error(m_state, std::move(error)); }
    void OnCompleted() { State::Completed(m_state); }

    Observable<T> AsObservable() const {
        return Observable<T>(
            [state = m_state](const Observer<T>& observer) { return state->Subscribe(observer); });
    }

    bool HasValue() const { return m_state->value.has_value(); }
    bool IsCompleted() const { return m_state->stop.IsStopped(); }
    bool HasObservers() const { return m_state->observers.Size() > 0; }

private:
    struct State : detail::SubjectCore<T> {
        std::optional<T> value;

        static void Error(const std::shared_ptr<State> self, std::exception_ptr error) {
            self->Fail(std::move(error));
        }
        static void Completed(const std::shared_ptr<State> self) {
            self->Complete([&self](const Observer<T>& observer) { self->Deliver(observer); });
        }
        void Deliver(const Observer<T>& observer) const {
            if (value.has_value()) {
                observer.OnNext(*value);
            }
            observer.OnCompleted();
        }
        Disposable Subscribe(const Observer<T>& observer) {
            if (this->stop.Error() != nullptr) {
                observer.OnError(this->stop.Error());
                return Disposable();
            }
            if (this->stop.IsCompleted()) {
                Deliver(observer);
                return Disposable();
            }
            if (this->closed) {
                return Disposable();
            }
            return this->observers.Add(observer);
        }
    };

    std::shared_ptr<State> m_state;
};

}  // namespace fd::rx

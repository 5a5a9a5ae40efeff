#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Observer.h"

namespace fd {

// The error a stream made by StreamExtensions::FromAsync reports for a cancelled task.
class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("A task was canceled.") {}
};

// How an asynchronous operation reports its end to FromAsync: exactly one of the three calls,
// from whatever thread finishes the work. Later calls are ignored.
template <typename T>
class TaskCompletion {
public:
    using Sink = std::function<void(std::exception_ptr error, bool canceled, const T* result)>;

    explicit TaskCompletion(Sink sink) : m_state(std::make_shared<State>(std::move(sink))) {}

    void SetResult(const T& result) const { Finish(nullptr, false, &result); }
    // A std::nested_exception reports what it wraps (the first inner error), else the error itself.
    void SetException(std::exception_ptr error) const { Finish(std::move(error), false, nullptr); }
    void SetCanceled() const { Finish(nullptr, true, nullptr); }

private:
    struct State {
        explicit State(Sink s) : sink(std::move(s)) {}
        std::atomic<bool> done{false};
        Sink sink;
    };

    void Finish(std::exception_ptr error, bool canceled, const T* result) const {
        if (!m_state->done.exchange(true)) {
            m_state->sink(std::move(error), canceled, result);
        }
    }

    std::shared_ptr<State> m_state;
};

class StreamExtensions final {
public:
    StreamExtensions() = delete;

    // A cold stream: each subscription starts a new operation through `asyncMethod` and, when it
    // ends, emits its result once and completes, or reports its error (a cancellation as
    // TaskCanceledError). Unsubscribing neither cancels nor waits for the operation. The end is
    // delivered on the thread that finishes the operation: subscribers that touch game state hand
    // it to the main thread themselves (rx::ObserveOnMainThread).
    template <typename T>
    static rx::Observable<T> FromAsync(std::function<void(TaskCompletion<T>)> asyncMethod) {
        return rx::Create<T>([asyncMethod](const rx::Observer<T>& observer) {
            TaskCompletion<T> completion(
                [observer](std::exception_ptr error, bool canceled, const T* result) {
                    if (canceled) {
                        observer.OnError(std::make_exception_ptr(TaskCanceledError()));
                    } else if (error != nullptr) {
                        observer.OnError(InnerError(error));
                    } else {
                        observer.OnNext(*result);
                        observer.OnCompleted();
                    }
                });
            if (!asyncMethod) {
                completion.SetException(
                    std::make_exception_ptr(std::invalid_argument("FromAsync: no operation")));
                return rx::Disposable();
            }
            try {
                asyncMethod(completion);
            } catch (...) {
                completion.SetException(std::current_exception());
            }
            return rx::Disposable();
        });
    }

private:
    static std::exception_ptr InnerError(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::nested_exception& nested) {
            if (nested.nested_ptr() != nullptr) {
                return nested.nested_ptr();
            }
        } catch (...) {
        }
        return error;
    }
};

}  // namespace fd

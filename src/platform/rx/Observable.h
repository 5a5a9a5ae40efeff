#pragma once

#include <atomic>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observer.h"

// Streams of values over time.
//
// An Observable<T> is a cheap copyable value wrapping a subscribe function. Subscribing calls that
// function with an observer and returns a Disposable that ends the subscription. Every subscription
// keeps to the usual grammar: OnNext any number of times, then at most one OnError or OnCompleted,
// then nothing. Disposing a subscription stops delivery at once, also when it is disposed from
// inside one of its own callbacks or before the subscribe call has returned; a subscription that
// ends (error or completion) releases its source on its own.
//
// Exceptions thrown by the functions given to operators (predicates, selectors) become OnError of
// the stream. Exceptions thrown by the final subscriber's own callbacks propagate to whoever emitted
// the value.
//
// Operators are free functions. Those that transform one stream return an adapter applied with `|`:
//     subject.AsObservable() | rx::Where(isEven) | rx::Select(toText) | rx::First()
// those that join several streams take them as arguments: rx::Merge(a, b), rx::WhenAll(steps).
//
// Main thread only, with one exception: a chain made of Create and the pure operators may emit from
// one other thread into ObserveOnMainThread (see MainThreadDispatcher.h).

namespace fd::rx {

namespace detail {

// The state of one subscription: whether it still delivers, and the source subscription to release
// when it ends. Safe to stop and dispose from a thread other than the one delivering.
class SubscriptionLink final : public IDisposable {
public:
    bool IsStopped() const { return m_stopped.load(std::memory_order_acquire); }
    // Stops delivery; true for the call that stopped it.
    bool Stop() { return !m_stopped.exchange(true, std::memory_order_acq_rel); }
    // Keeps the source subscription, or disposes it at once when this link is already disposed.
    void SetUpstream(Disposable upstream);
    void Dispose() override;
    bool IsDisposed() const override;

private:
    std::atomic<bool> m_stopped{false};
    mutable std::mutex m_mutex;
    bool m_disposed = false;
    Disposable m_upstream;
};

// Disposes the link when the terminal callback returns, even by an exception.
class DisposeOnExit {
public:
    explicit DisposeOnExit(SubscriptionLink& link) : m_link(link) {}
    DisposeOnExit(const DisposeOnExit&) = delete;
    DisposeOnExit& operator=(const DisposeOnExit&) = delete;
    ~DisposeOnExit() { m_link.Dispose(); }

private:
    SubscriptionLink& m_link;
};

[[noreturn]] void ThrowEmptyObservable();

// A one-stream operator waiting for its source; see operator| below.
template <typename F>
struct Operator {
    F apply;
};

template <typename F>
Operator<F> MakeOperator(F apply) {
    return Operator<F>{std::move(apply)};
}

}  // namespace detail

template <typename T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Disposable(const Observer<T>&)>;

    // An empty observable; subscribing to it throws std::logic_error.
    Observable() = default;
    explicit Observable(SubscribeFn subscribe)
        : m_subscribe(std::make_shared<const SubscribeFn>(std::move(subscribe))) {}

    bool IsValid() const { return m_subscribe != nullptr && *m_subscribe; }

    Disposable Subscribe(const Observer<T>& observer) const {
        if (!IsValid()) {
            detail::ThrowEmptyObservable();
        }
        auto link = std::make_shared<detail::SubscriptionLink>();
        Observer<T> sink(
            [observer, link](const T& value) {
                if (!link->IsStopped()) {
                    observer.OnNext(value);
                }
            },
            [observer, link](std::exception_ptr error) {
                if (link->Stop()) {
                    const detail::DisposeOnExit release(*link);
                    observer.OnError(std::move(error));
                }
            },
            [observer, link] {
                if (link->Stop()) {
                    const detail::DisposeOnExit release(*link);
                    observer.OnCompleted();
                }
            });
        link->SetUpstream((*m_subscribe)(sink));
        return Disposable(link);
    }
    Disposable Subscribe(typename Observer<T>::NextFn onNext) const {
        return Subscribe(Observer<T>(std::move(onNext)));
    }
    Disposable Subscribe(typename Observer<T>::NextFn onNext, typename Observer<T>::ErrorFn onError) const {
        return Subscribe(Observer<T>(std::move(onNext), std::move(onError)));
    }
    Disposable Subscribe(typename Observer<T>::NextFn onNext, typename Observer<T>::ErrorFn onError,
                         typename Observer<T>::CompletedFn onCompleted) const {
        return Subscribe(Observer<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

private:
    std::shared_ptr<const SubscribeFn> m_subscribe;
};

// Applies a one-stream operator: `source | rx::Take(3)`.
template <typename T, typename F>
auto operator|(const Observable<T>& source, const detail::Operator<F>& op) -> decltype(op.apply(source)) {
    return op.apply(source);
}

// ---- Factories ----

// A stream made from a subscribe function. The function gets the subscriber and returns what to
// release when the subscription ends (an empty Disposable when there is nothing).
template <typename T>
Observable<T> Create(typename Observable<T>::SubscribeFn subscribe) {
    return Observable<T>(std::move(subscribe));
}

// Emits `value` and completes, at subscription.
template <typename T>
Observable<T> Return(T value) {
    return Observable<T>([value = std::move(value)](const Observer<T>& observer) {
        observer.OnNext(value);
        observer.OnCompleted();
        return Disposable();
    });
}

// Completes at subscription without a value.
template <typename T>
Observable<T> Empty() {
    return Observable<T>([](const Observer<T>& observer) {
        observer.OnCompleted();
        return Disposable();
    });
}

// Never emits and never ends.
template <typename T>
Observable<T> Never() {
    return Observable<T>([](const Observer<T>&) { return Disposable(); });
}

// Fails with `error` at subscription.
template <typename T>
Observable<T> Throw(std::exception_ptr error) {
    return Observable<T>([error = std::move(error)](const Observer<T>& observer) {
        observer.OnError(error);
        return Disposable();
    });
}

// Fails with a copy of `exception` at subscription: `rx::Throw<int>(std::runtime_error("no file"))`.
template <typename T, typename E>
requires std::derived_from<std::decay_t<E>, std::exception> Observable<T> Throw(E&& exception) {
    return Throw<T>(std::make_exception_ptr(std::forward<E>(exception)));
}

}  // namespace fd::rx

#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/ObserverList.h"

namespace fd::rx {

namespace detail {

template <typename T>
struct PropertyState {
    explicit PropertyState(T initial) : value(std::move(initial)) {}

    ObserverList<T> observers;
    T value;
    bool closed = false;

    static void Notify(const std::shared_ptr<PropertyState> self) {
        if (self->closed) {
            return;
        }
        // A copy: a subscriber setting a new value must not change what the others get now.
        const T current = self->value;
        self->observers.ForEach([&current](const Observer<T>& observer) { observer.OnNext(current); });
    }

    static Observable<T> MakeObservable(std::shared_ptr<PropertyState> state) {
        return Observable<T>([state = std::move(state)](const Observer<T>& observer) {
            const T current = state->value;
            if (state->closed) {
                observer.OnNext(current);
                return Disposable();
            }
            // Added before the first value goes out, so that a value set from inside that first
            // callback reaches this subscriber too.
            Disposable subscription = state->observers.Add(observer);
            observer.OnNext(current);
            return subscription;
        });
    }
};

}  // namespace detail

template <typename T>
class ReadOnlyReactiveProperty;

// A value that tells when it changes. Subscribing emits the current value first, then each change.
// SetValue notifies only when the new value differs (operator==); SetValueAndForceNotify always
// notifies. The property never completes; destroying it releases its subscribers without notifying
// them, while read-only views keep reading the last value. Main thread only.
template <typename T>
class ReactiveProperty {
public:
    ReactiveProperty() requires std::default_initializable<T> : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : m_state(std::make_shared<detail::PropertyState<T>>(std::move(initial))) {}
    ~ReactiveProperty() {
        m_state->closed = true;
        m_state->observers.Clear();
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return m_state->value; }

    void SetValue(T value) requires std::equality_comparable<T> {
        if (m_state->value == value) {
            return;
        }
        m_state->value = std::move(value);
        detail::PropertyState<T>::Notify(m_state);
    }

    void SetValueAndForceNotify(T value) {
        m_state->value = std::move(value);
        detail::PropertyState<T>::Notify(m_state);
    }

    Observable<T> AsObservable() const { return detail::PropertyState<T>::MakeObservable(m_state); }
    ReadOnlyReactiveProperty<T> AsReadOnly() const { return ReadOnlyReactiveProperty<T>(m_state); }

    bool HasObservers() const { return m_state->observers.Size() > 0; }

private:
    std::shared_ptr<detail::PropertyState<T>> m_state;
};

// A view of a ReactiveProperty that can read and subscribe but not set. Copies share the property;
// the view stays readable after the property is destroyed.
template <typename T>
class ReadOnlyReactiveProperty {
public:
    const T& Value() const { return m_state->value; }
    Observable<T> AsObservable() const { return detail::PropertyState<T>::MakeObservable(m_state); }

private:
    friend class ReactiveProperty<T>;
    explicit ReadOnlyReactiveProperty(std::shared_ptr<detail::PropertyState<T>> state)
        : m_state(std::move(state)) {}

    std::shared_ptr<detail::PropertyState<T>> m_state;
};

}  // namespace fd::rx

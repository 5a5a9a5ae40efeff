#pragma once

#include <memory>

#include "platform/ioc/InjectionBinder.h"

namespace fd::ioc {

// How models made on worker threads reach the game's services. Such models (award actions, map
// objects) are made and filled from JSON while an answer is converted, where the container serves
// only single instances that exist and makes none, and many of the services they use may not exist
// yet when an answer is read at start-up. So such a model injects only a finder, which its group
// binds as a value (it exists from the start), and resolves the service it needs when it acts, on
// the main thread, where a single instance that is not made yet can be made. Each user derives its
// own finder type, so that each is bound under its own key.
class ServiceFinder {
public:
    explicit ServiceFinder(InjectionBinder& binder) : m_binder(&binder) {}

    // The single instance or value bound to T (under `name`), made now if needed; null when T is
    // not bound (or bound per request). Main thread only.
    template <typename T>
    T* Find(const BindingName& name = {}) const {
        if (!m_binder->HasBinding<T>(name) || !m_binder->IsContainerOwned<T>(name)) {
            return nullptr;
        }
        return &m_binder->Get<T>(name);
    }

    // A new injected instance of what T is bound to per request (a map object model of a kind);
    // null when T is not bound. Main thread only.
    template <typename T>
    std::shared_ptr<T> Make() const {
        if (!m_binder->HasBinding<T>()) {
            return nullptr;
        }
        return m_binder->GetInstance<T>();
    }

private:
    InjectionBinder* m_binder;  // the context's binder, which owns the finder
};

}  // namespace fd::ioc

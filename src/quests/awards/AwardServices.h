#pragma once

#include "platform/ioc/InjectionBinder.h"

namespace fd {

// How award actions reach the game's services. Awards are made (and filled from JSON) on worker
// threads while an answer is converted, where the container serves only single instances that
// exist and makes none; most of the services an award grants through (the wallet, the experience
// model, the energy and booster services, the map services) may not exist yet when the level table
// or a quest list is read at start-up. So an award injects only this object, which the award
// bindings bind as a value (it exists from the start), and resolves the service it needs when it
// grants, on the main thread, where a single instance that is not made yet can be made.
class AwardServices final {
public:
    explicit AwardServices(ioc::InjectionBinder& binder) : m_binder(&binder) {}

    // The single instance or value bound to T, made now if needed; null when T is not bound (or
    // bound per request). Main thread only.
    template <typename T>
    T* Find() const {
        if (!m_binder->HasBinding<T>() || !m_binder->IsContainerOwned<T>()) {
            return nullptr;
        }
        return &m_binder->Get<T>();
    }

private:
    ioc::InjectionBinder* m_binder;  // the context's binder, which owns this object
};

}  // namespace fd

#pragma once

#include "platform/ioc/InjectionBinder.h"

namespace fd::conditions::internal {

// Binds the signal `S` as one instance of the context unless a group bound it already. The condition
// families bind the signals whose senders have no binding group yet this way, so that whichever of
// them (or the sender's group, once it exists) binds first makes the one instance the others use.
template <typename S>
void BindSignalOnce(ioc::InjectionBinder& binder) {
    if (!binder.HasBinding<S>()) {
        binder.Bind<S>().ToSingleton();
    }
}

}  // namespace fd::conditions::internal

#pragma once

#include "platform/ioc/InjectionBinder.h"

namespace fd::ioc {

// Binds the signal `S` as one instance of the context unless a group bound it already. Groups bind
// this way the signals whose owner has no binding group yet (or whose owner's group may run after
// them), so that whichever binds first makes the one instance the others use. Commands can still
// be added to it later through the command binder.
template <typename S>
void BindSignalOnce(InjectionBinder& binder) {
    if (!binder.HasBinding<S>()) {
        binder.Bind<S>().ToSingleton();
    }
}

}  // namespace fd::ioc

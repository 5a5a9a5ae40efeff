#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/ioc/BindingError.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"

namespace fd {

// For the few steps that must go on with whatever the context has (the first start-up settings,
// the reload): fills `member` when T is bound and can be made; a bound service whose own
// dependencies are not wired yet is skipped with a warning tagged `tag` ("[Reload]"), leaving the
// member null.
template <typename T>
void InjectIfCreatable(ioc::Injector& in, T*& member, std::string_view tag) {
    member = nullptr;
    if (!in.Binder().HasBinding<T>()) {
        return;
    }
    try {
        in(member);
    } catch (const ioc::BindingError& error) {
        member = nullptr;
        engine::Log::Warning(std::string(tag) + " " + ioc::TypeName<T>() +
                             " cannot be created yet: " + error.what());
    }
}

}  // namespace fd

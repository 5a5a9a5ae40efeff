#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/ioc/BindingError.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"

namespace fd {

// Makes instances of `T` with a creation function, for pools of plain objects. The function is
// called anew for each request.
template <typename T>
class InstanceProvider final : public ioc::IInstanceProvider {
public:
    explicit InstanceProvider(std::function<std::shared_ptr<T>()> createInstance)
        : m_createInstance(std::move(createInstance)) {}

    // The result of the creation function (nullptr when there is none). Only `T` can be served
    // through this untyped form, since the pointer must be adjusted to the requested type; any other
    // key is a wiring mistake and raises ioc::BindingError.
    std::shared_ptr<void> GetInstance(std::type_index key, const ioc::BindingName& /*name*/) override {
        if (key != std::type_index(typeid(T))) {
            throw ioc::BindingError("InstanceProvider<" + ioc::TypeName<T>() + "> cannot make " +
                                    ioc::TypeName(key));
        }
        return Create();
    }

    // The result of the creation function as `U`: nullptr when the function made nothing or, for a
    // `U` reached by a cast down, when the instance is not a `U`.
    template <typename U>
    std::shared_ptr<U> GetInstance(const ioc::BindingName& /*name*/ = {}) {
        std::shared_ptr<T> instance = Create();
        if constexpr (std::is_convertible_v<T*, U*>) {
            return instance;
        } else {
            return std::dynamic_pointer_cast<U>(instance);
        }
    }

private:
    std::shared_ptr<T> Create() const { return m_createInstance ? m_createInstance() : nullptr; }

    std::function<std::shared_ptr<T>()> m_createInstance;
};

}  // namespace fd

#pragma once

#include <memory>
#include <typeindex>

#include "data/serialization/JsonCreationConverter.h"
#include "platform/ioc/Context.h"

namespace fd {

// A creation converter whose object is the game context's instance of T (a new injected object
// for a plain binding, the shared one for a single instance), so that models read from JSON get
// the same services as models made in code. Before a game context exists it creates nothing.
template <typename T>
class InjectedCreationConverter : public JsonCreationConverter<T> {
protected:
    std::shared_ptr<T> Create(std::type_index /*declared*/, const nlohmann::json& /*json*/) const override {
        ioc::InjectionBinder* binder = ioc::Context::CurrentInjectionBinder();
        if (binder == nullptr) {
            return nullptr;
        }
        return binder->GetInstance<T>();
    }
};

}  // namespace fd

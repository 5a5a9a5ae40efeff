#pragma once

#include <memory>
#include <typeindex>

#include "data/serialization/JsonCreationConverter.h"
#include "data/serialization/ModelFactory.h"

namespace fd {

// A creation converter whose object is the game context's instance of T (a new injected object
// for a plain binding, the shared one for a single instance), so that models read from JSON get
// the same services as models made in code. The context is the one of the conversion's model
// factory (ModelFactory::Current()); without a factory it creates nothing.
template <typename T>
class InjectedCreationConverter : public JsonCreationConverter<T> {
protected:
    std::shared_ptr<T> Create(std::type_index /*declared*/, const nlohmann::json& /*json*/) const override {
        ModelFactory* factory = ModelFactory::Current();
        if (factory == nullptr) {
            return nullptr;
        }
        return factory->GetInstance<T>();
    }
};

}  // namespace fd

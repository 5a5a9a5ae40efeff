#pragma once

#include <memory>
#include <typeindex>

#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonCreationConverter.h"

namespace fd {

// A creation converter whose object is the game context's instance of T (a new injected object
// for a plain binding, the shared one for a single instance), so that models read from JSON get
// the same services as models made in code. The context is the one of the conversion's model
// context; a context without a model factory creates nothing.
template <typename T>
class InjectedCreationConverter : public JsonCreationConverter<T> {
protected:
    std::shared_ptr<T> Create(std::type_index /*declared*/, const nlohmann::json& /*json*/,
                              ConversionContext& context) const override {
        return context.Make<T>();
    }
};

}  // namespace fd

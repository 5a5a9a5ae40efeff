#pragma once

#include <functional>
#include <map>
#include <string>

#include "data/serialization/SerializationConverters.h"

namespace fd::serialization_internal {

// The converters whose model types this library holds, by registry name.
std::map<std::string, SerializationConverters::Factory, std::less<>> BuiltInConverterFactories();

}  // namespace fd::serialization_internal

#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace fd::ioc {

// Readable, fully qualified name of a type ("fd::GameManager"), for error messages and logs.
std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

// The class name without namespaces or template arguments ("GameManager").
std::string ShortTypeName(const std::type_info& type);

}  // namespace fd::ioc

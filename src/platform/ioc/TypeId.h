#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace fd::ioc {

namespace detail {

// One per type: its run-time type information (for names in messages) and a small number, given
// once, the first time the type's identity is asked for.
struct TypeTag {
    const std::type_info& info;
    std::uint32_t index;
};

std::uint32_t NextTypeIndex();

template <typename T>
const TypeTag* TagOf() {
    // A function-local static of an inline function: one object in the whole program, whichever
    // library or file asks first.
    static const TypeTag tag{typeid(T), NextTypeIndex()};
    return &tag;
}

}  // namespace detail

// The identity of a type, computed once per type: comparing or hashing it touches no type name.
// `const` and `volatile` are ignored, as they are by `typeid`.
using TypeId = const detail::TypeTag*;

template <typename T>
TypeId TypeIdOf() {
    return detail::TagOf<std::remove_cv_t<T>>();
}

}  // namespace fd::ioc

#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace fd::engine {

namespace detail {

// What identifies one cast: the object's class, the class of the pointer it is cast from, where
// that pointer lies in the object, and the class asked for. The same key always gives the same
// answer, so the answer is kept as the distance from the pointer to the result (or that there is
// none).
struct CastKey {
    const std::type_info* dynamicType;
    const std::type_info* from;
    const std::type_info* wanted;
    std::ptrdiff_t fromOffset;
};

// `cast(object)`, remembered by `key` in a table of the calling thread.
const void* CachedCast(const void* object, const CastKey& key, const void* (*cast)(const void*));

}  // namespace detail

// `dynamic_cast<To*>(object)`, remembered by class in one table per thread. A failed cast, or a
// cross-cast between the interfaces of a class with virtual bases, walks the class's bases and
// compares type names each time; code that asks the same object kinds the same questions over and
// over (a city's map objects, one by one, at every load) pays that once per class instead.
template <typename To, typename From>
To* CachedDynamicCast(From* object) {
    static_assert(std::is_polymorphic_v<From>, "a cached cast starts from a polymorphic class");
    static_assert(std::is_class_v<To>, "a cached cast goes to a class");
    if (object == nullptr) {
        return nullptr;
    }
    const void* const top = dynamic_cast<const void*>(object);
    const detail::CastKey key{
        &typeid(*object), &typeid(From), &typeid(To),
        static_cast<const char*>(static_cast<const void*>(object)) - static_cast<const char*>(top)};
    const void* const result = detail::CachedCast(object, key, [](const void* from) -> const void* {
        return dynamic_cast<const To*>(static_cast<const From*>(from));
    });
    // The pointer keeps the constness `To` asks for; the object is the caller's as it was.
    return static_cast<To*>(const_cast<void*>(result));
}

}  // namespace fd::engine

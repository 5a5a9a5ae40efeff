/*
 * Turns run-time type information into readable names through the C++ ABI demangler, falling back
 * to the raw name when demangling fails; the short form is cut from the full one.
 */
#include "platform/ioc/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace fd::ioc {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc buffer, so the pointer must release it with std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || demangled == nullptr) {
        return type.name();
    }
    return demangled.get();
}

std::string TypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || demangled == nullptr) {
        return type.name();
    }
    return demangled.get();
}

std::string ShortTypeName(const std::type_info& type) {
    // "fd::Box<fd::Item>" becomes "fd::Box", then "Box"; cutting the arguments first keeps rfind
    // from stopping at the "::" inside them.
    std::string name = TypeName(type);
    // Drop template arguments, then every enclosing namespace or class.
    if (const auto angle = name.find('<'); angle != std::string::npos) {
        name.erase(angle);
    }
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace fd::ioc

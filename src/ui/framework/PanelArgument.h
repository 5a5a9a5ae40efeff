#pragma once

#include <any>
#include <typeindex>
#include <typeinfo>

namespace fd {

namespace detail {

// Logs on the UI channel that `panel` was opened with an argument of type `given` where it reads
// one of type `expected`.
void LogWrongPanelArgument(std::type_index panel, const std::type_info& expected,
                           const std::type_info& given);

}  // namespace detail

// The argument a panel was opened with (the second value of ShowWindowSignal), read as a `T` by the
// panel's view or mediator. A panel opened without an argument reads nullptr, which is no error; an
// argument of another type also reads nullptr and is logged as an error on the UI channel, naming
// the panel and both types, so that a caller passing the wrong thing is seen rather than ignored.
template <typename T>
const T* PanelArgument(const std::any& argument, std::type_index panel) {
    if (!argument.has_value()) {
        return nullptr;
    }
    if (const T* value = std::any_cast<T>(&argument)) {
        return value;
    }
    detail::LogWrongPanelArgument(panel, typeid(T), argument.type());
    return nullptr;
}

}  // namespace fd

#pragma once

#include <string_view>

namespace fd::engine::internal {

// The value stored under `name` in a map searched by string view, else `fallback`.
template <typename Map, typename Value>
Value Lookup(const Map& map, std::string_view name, Value fallback) {
    const auto it = map.find(name);
    return it != map.end() ? it->second : fallback;
}

}  // namespace fd::engine::internal

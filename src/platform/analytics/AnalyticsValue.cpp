/*
 * Converts variant values to text and keeps event parameters in a vector searched linearly by
 * name. Both ValueText overloads dispatch with std::visit and send numbers through one shared
 * formatter. A map built from a list goes through Set, so names stay unique from construction on.
 */
#include "platform/analytics/AnalyticsValue.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <type_traits>

namespace fd::analytics {

namespace {

template <typename T>
std::string ShortestText(T number) {
    // 64 characters are ample: the longest 64-bit integer takes 20, the longest shortest-form
    // double 24, as in -2.2250738585072014e-308.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (error != std::errc()) {
        return {};
    }
    return std::string(buffer, end);
}

}  // namespace

std::string ValueText(const Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // Null and bool need branches ahead of the numeric fallback, because std::to_chars
                // accepts neither.
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else {
                return ShortestText(held);
            }
        },
        value);
}

std::string ValueText(const FirebaseParameter::ValueType& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else {
                return ShortestText(held);
            }
        },
        value);
}

ParameterMap::ParameterMap(std::initializer_list<Entry> entries) {
    // A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives a=3,
    // b=2.
    for (const Entry& entry : entries) {
        Set(entry.first, entry.second);
    }
}

void ParameterMap::Set(std::string name, Value value) {
    for (Entry& entry : m_entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::move(name), std::move(value));
}

bool ParameterMap::Remove(std::string_view name) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [name](const Entry& entry) { return entry.first == name; });
    if (found == m_entries.end()) {
        return false;
    }
    m_entries.erase(found);
    return true;
}

const Value* ParameterMap::Find(std::string_view name) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == name) {
            // Points into the vector, so a Set that appends or a Remove can invalidate it.
            return &entry.second;
        }
    }
    return nullptr;
}

}  // namespace fd::analytics

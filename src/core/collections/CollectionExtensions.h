#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>

#include "platform/random/Random.h"
#include "vocabulary/TextForm.h"

namespace fd {

// Small operations over sequences and dictionaries. A "missing" sequence is a null pointer.
// Random draws from the engine's one shared random source (random::Random).
class CollectionExtensions final {
public:
    CollectionExtensions() = delete;

    // True when the sequence has no element; looks at most at the first element of a lazy one.
    template <std::ranges::range R>
    static bool IsNullOrEmpty(R&& value) {
        return std::ranges::begin(value) == std::ranges::end(value);
    }
    template <std::ranges::range R>
    static bool IsNullOrEmpty(const R* value) {
        return value == nullptr || IsNullOrEmpty(*value);
    }

    // Calls `action` once per element, in order. An exception from `action` goes on to the caller.
    template <std::ranges::range R, typename F>
    static void ForEach(R&& first, F&& action) {
        for (auto&& element : first) {
            action(element);
        }
    }

    // An element at a position drawn uniformly from 0 to count - 1 (one draw, even for a single
    // element); the default value when the sequence is empty or missing, without a draw.
    template <std::ranges::forward_range R>
    static std::ranges::range_value_t<R> Random(const R& rewards) {
        const auto count = std::ranges::distance(rewards);
        if (count <= 0) {
            return std::ranges::range_value_t<R>{};
        }
        const int index = random::Random::Range(0, static_cast<int>(count));
        return *std::ranges::next(std::ranges::begin(rewards), index);
    }
    template <std::ranges::forward_range R>
    static std::ranges::range_value_t<R> Random(const R* rewards) {
        return rewards != nullptr ? Random(*rewards) : std::ranges::range_value_t<R>{};
    }

    // "[key:value]" for each entry in enumeration order, each in its default text form, without
    // separators; the empty text for an empty dictionary.
    template <typename D>
    static std::string GetValuesString(const D& dictionary) {
        std::string text;
        for (const auto& [key, value] : dictionary) {
            text += "[" + ToText(key) + ":" + ToText(value) + "]";
        }
        return text;
    }
};

// Appends to lists.
class CollectionUtilities final {
public:
    CollectionUtilities() = delete;

    // Appends every element of `range` to `list`, in order.
    template <typename L, std::ranges::range R>
    static void AddRange(L& list, R&& range) {
        for (auto&& element : range) {
            list.push_back(element);
        }
    }
};

}  // namespace fd

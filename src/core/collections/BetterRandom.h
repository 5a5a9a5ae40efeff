#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <ranges>
#include <utility>
#include <vector>

#include "core/collections/IBetterRandom.h"
#include "platform/random/Random.h"

namespace fd {

// Picks at random among the values that have been picked least often so far: while the values do
// not change, every value comes up once in each cycle of Count() calls, in random order. A value
// added later starts at count 0 and so comes up before the others until it has caught up. Draws
// from the engine's shared random source. One thread at a time.
template <typename T>
class BetterRandom : public IBetterRandom<T> {
public:
    BetterRandom() = default;
    // The items as they are, repeats kept (a repeated item is several entries), every count 0.
    template <std::ranges::input_range R>
    explicit BetterRandom(const R& objects) {
        for (const auto& item : objects) {
            m_values.push_back(item);
            m_counts.push_back(0);
        }
    }
    explicit BetterRandom(std::initializer_list<T> objects) : BetterRandom(std::vector<T>(objects)) {}

    int Count() const { return static_cast<int>(m_values.size()); }

    // The default value of `T` when there are no values (no draw, nothing changes).
    T Next() override {
        int lowest = INT_MAX;
        for (const int count : m_counts) {
            lowest = std::min(lowest, count);
        }
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < m_counts.size(); ++i) {
            if (m_counts[i] == lowest) {
                candidates.push_back(i);
            }
        }
        if (candidates.empty()) {
            return T{};
        }
        const std::size_t pick = candidates[static_cast<std::size_t>(
            random::Random::Range(0, static_cast<int>(candidates.size())))];
        if (m_counts[pick] < INT_MAX) {
            ++m_counts[pick];
        }
        return m_values[pick];
    }

    bool Contains(const T& item) const {
        return std::find(m_values.begin(), m_values.end(), item) != m_values.end();
    }

    // Appends `value` with count 0 unless it is held already.
    void Add(const T& value) {
        if (!Contains(value)) {
            m_values.push_back(value);
            m_counts.push_back(0);
        }
    }

    template <std::ranges::input_range R>
    void AddAll(const R& items) {
        for (const auto& item : items) {
            Add(item);
        }
    }

    // For each element in order, removes the first equal value with its count; elements not held
    // are skipped.
    template <std::ranges::input_range R>
    void Remove(const R& list) {
        for (const auto& element : list) {
            const auto it = std::find(m_values.begin(), m_values.end(), element);
            if (it != m_values.end()) {
                const auto index = it - m_values.begin();
                m_values.erase(it);
                m_counts.erase(m_counts.begin() + index);
            }
        }
    }

    // Removes every value for which `callback` holds; the others keep their counts.
    void RemoveWhere(const std::function<bool(const T&)>& callback) {
        std::vector<T> doomed;
        for (const T& value : m_values) {
            if (callback(value)) {
                doomed.push_back(value);
            }
        }
        Remove(doomed);
    }

    // How often the value at `index` has been picked.
    int CountAt(int index) const { return m_counts.at(static_cast<std::size_t>(index)); }

protected:
    std::vector<T> m_values;
    std::vector<int> m_counts;  // element i belongs to m_values[i]
};

}  // namespace fd

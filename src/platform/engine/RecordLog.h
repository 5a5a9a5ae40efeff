#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace fd::engine {

// How many entries a stand-in keeps of what it was given (events sent, ids set, sounds played).
constexpr std::size_t kRecordCapacity = 4096;

// Appends `value` to such a record. Once the record holds `capacity` entries the older half goes,
// so that a game that runs for days holds bounded memory while tests still read everything recent.
template <typename T, typename U>
void AppendRecord(std::vector<T>& record, U&& value, std::size_t capacity = kRecordCapacity) {
    if (capacity != 0 && record.size() >= capacity) {
        record.erase(record.begin(),
                     std::next(record.begin(), static_cast<std::ptrdiff_t>(record.size() / 2 + 1)));
    }
    record.push_back(std::forward<U>(value));
}

}  // namespace fd::engine

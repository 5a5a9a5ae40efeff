#pragma once

#include <atomic>

namespace fd {

// The process-wide counter of local ids (map objects, reward records): the first id of a run is 1.
// Ids are unique within one run only and never sent to the server. Safe from any thread, since
// records are also made by JSON readers on worker threads.
class UniqIdGenerator final {
public:
    UniqIdGenerator() = delete;

    static int GenerateId() { return s_counter.fetch_add(1, std::memory_order_relaxed) + 1; }

private:
    static inline std::atomic<int> s_counter{0};
};

}  // namespace fd

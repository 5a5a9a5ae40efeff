#pragma once

namespace fd {

// The local ids of a run (map objects, reward records): the first id of a run is 1. Ids are unique
// within one run only and never sent to the server. The counter is the run's own
// (engine::Process), so a new run counts from 1 again. Safe from any thread, since records are
// also made by JSON readers on worker threads.
class UniqIdGenerator final {
public:
    UniqIdGenerator() = delete;

    static int GenerateId();
};

}  // namespace fd

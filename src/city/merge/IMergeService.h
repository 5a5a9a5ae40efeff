#pragma once

namespace fd {

// Pairs a dragged building with its identical twins and merges them. Declared as far as the code
// built so far uses it.
class IMergeService {
public:
    IMergeService() = default;
    IMergeService(const IMergeService&) = delete;
    IMergeService& operator=(const IMergeService&) = delete;
    virtual ~IMergeService() = default;

    // Whether merging is on (a building is being dragged in build mode).
    virtual bool IsActive() const = 0;
};

}  // namespace fd

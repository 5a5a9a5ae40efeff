#pragma once

namespace fd {

// A map object that merges with an identical one. Declared as far as the code built so far uses it.
class IMergeable {
public:
    IMergeable() = default;
    IMergeable(const IMergeable&) = delete;
    IMergeable& operator=(const IMergeable&) = delete;
    virtual ~IMergeable() = default;

    // Whether the object takes a merge now.
    virtual bool MergeIsEnabled() const = 0;
};

}  // namespace fd

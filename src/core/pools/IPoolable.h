#pragma once

namespace fd {

// An object that a VantorPool hands out and takes back. The pool calls Retain() when it hands the
// object out, Release() when it takes it back, and Restore() when the object returns to the idle
// instances, so that the object can reset itself for its next user.
class IPoolable {
public:
    IPoolable() = default;
    IPoolable(const IPoolable&) = default;
    IPoolable& operator=(const IPoolable&) = default;
    virtual ~IPoolable() = default;

    virtual void Restore() = 0;
    virtual void Retain() = 0;
    virtual void Release() = 0;
    // True between Retain() and Release().
    virtual bool IsRetained() const = 0;
};

}  // namespace fd

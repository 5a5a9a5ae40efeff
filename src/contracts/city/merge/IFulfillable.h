#pragma once

namespace fd {

// A consumer of drops whose needs can be met.
class IFulfillable {
public:
    IFulfillable() = default;
    IFulfillable(const IFulfillable&) = delete;
    IFulfillable& operator=(const IFulfillable&) = delete;
    virtual ~IFulfillable() = default;

    // True when the consumer's requirements are met.
    virtual bool IsFulfilled() const = 0;
};

}  // namespace fd

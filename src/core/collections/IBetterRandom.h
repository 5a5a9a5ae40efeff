#pragma once

namespace fd {

// A picker that hands out one value per call.
template <typename T>
class IBetterRandom {
public:
    IBetterRandom() = default;
    IBetterRandom(const IBetterRandom&) = default;
    IBetterRandom& operator=(const IBetterRandom&) = default;
    virtual ~IBetterRandom() = default;

    virtual T Next() = 0;
};

}  // namespace fd

#pragma once

namespace fd {

// The gifts the citizens leave at buildings. Declared as far as the code built so far uses it.
// Main thread only.
class ICityGiftsService {
public:
    ICityGiftsService() = default;
    ICityGiftsService(const ICityGiftsService&) = delete;
    ICityGiftsService& operator=(const ICityGiftsService&) = delete;
    virtual ~ICityGiftsService() = default;

    // Whether citizen gifts wait at the building of that map id.
    virtual bool HasAvailableGifts(int mapId) const = 0;
};

}  // namespace fd

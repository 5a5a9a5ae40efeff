#pragma once

#include <utility>
#include <vector>

namespace fd {

// The premium skip prices of the map buildings by remaining time: entries of a remaining time in
// seconds to a premium price, in their order. The server link hands the model back unchanged
// (nothing is downloaded); no part of the game reads its prices yet.
class IMapBuildingsSkipData {
public:
    using SkipEntries = std::vector<std::pair<int, int>>;

    IMapBuildingsSkipData() = default;
    IMapBuildingsSkipData(const IMapBuildingsSkipData&) = delete;
    IMapBuildingsSkipData& operator=(const IMapBuildingsSkipData&) = delete;
    virtual ~IMapBuildingsSkipData() = default;

    virtual const SkipEntries& SkipData() const = 0;
    virtual void SkipData(SkipEntries entries) = 0;
    // The price of the first entry whose time is at least `seconds`; the last entry's when none
    // is; 0 without entries.
    virtual int GetNearesSkipPrice(int seconds) const = 0;
};

}  // namespace fd

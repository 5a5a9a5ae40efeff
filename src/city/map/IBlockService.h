#pragma once

#include <vector>

#include "player/BalanceRecords.h"

namespace fd {

// The blocked cells of the business sectors' maps, as far as the balance holders use it (the
// service itself comes with the city map).
class IBlockService {
public:
    IBlockService() = default;
    IBlockService(const IBlockService&) = delete;
    IBlockService& operator=(const IBlockService&) = delete;
    virtual ~IBlockService() = default;

    // Takes the cliff cells of each business sector it manages into that sector's blocked cells.
    virtual void InitCliffsData(const std::vector<CliffSectorData>& cliffs) = 0;
};

}  // namespace fd

#pragma once

#include <vector>

#include "contracts/data/shop/BuildingSlotData.h"

namespace fd {

// The slot configuration of the production buildings, loaded with the balance data.
class IBuildingSlotsData {
public:
    IBuildingSlotsData() = default;
    IBuildingSlotsData(const IBuildingSlotsData&) = delete;
    IBuildingSlotsData& operator=(const IBuildingSlotsData&) = delete;
    virtual ~IBuildingSlotsData() = default;

    virtual const std::vector<BuildingSlotData>& BuildingSlotsDataList() const = 0;
};

}  // namespace fd

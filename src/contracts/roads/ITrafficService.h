#pragma once

#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// The traffic on a city map's roads (cars and walkers), declared as far as the map's services
// tell it that the roads changed. Not bound by the game yet: callers take it when it is there.
// Main thread only.
class ITrafficService {
public:
    ITrafficService() = default;
    ITrafficService(const ITrafficService&) = delete;
    ITrafficService& operator=(const ITrafficService&) = delete;
    virtual ~ITrafficService() = default;

    // The roads of the sector's map changed (roads were added or revealed): the traffic follows them.
    virtual void UpdateRoads(BusinessSectorsTypes sector) = 0;
};

}  // namespace fd

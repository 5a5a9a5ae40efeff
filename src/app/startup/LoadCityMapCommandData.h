#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class ICityMap;
class IGlobalCityMap;
class IPlayerProfile;
class IUserCity;

// The one record the commands of the city map load share: which city of which player is loaded,
// the sectors to load in order, and what has been loaded so far. The load's signal carries it and
// every command of the chain is given the same record. Main thread only.
class LoadCityMapCommandData {
public:
    using CityMaps = std::vector<std::pair<BusinessSectorsTypes, std::shared_ptr<ICityMap>>>;

    LoadCityMapCommandData() {
        LoadedCityMaps.reserve(10);
        AvailableBusinessSectors.reserve(3);
    }

    // The loaded map of `sector`, or null.
    std::shared_ptr<ICityMap> LoadedMap(BusinessSectorsTypes sector) const {
        const auto found = std::find_if(LoadedCityMaps.begin(), LoadedCityMaps.end(),
                                        [sector](const auto& entry) { return entry.first == sector; });
        return found != LoadedCityMaps.end() ? found->second : nullptr;
    }
    bool HasLoaded(BusinessSectorsTypes sector) const {
        return std::any_of(LoadedCityMaps.begin(), LoadedCityMaps.end(),
                           [sector](const auto& entry) { return entry.first == sector; });
    }

    Id<IPlayerProfile> PlayerProfileId;
    Id<IUserCity> CityId;
    // The sector the load is for; the start load is for the Town.
    BusinessSectorsTypes BusinessSector = BusinessSectorsTypes::Town;
    // The sector maps loaded so far, by sector, in the order they came (one entry per sector).
    CityMaps LoadedCityMaps;
    // The sectors to load, in order.
    std::vector<BusinessSectorsTypes> AvailableBusinessSectors;
    // The global map; set by the first command of the chain.
    std::shared_ptr<IGlobalCityMap> GlobalCityMap;
};

}  // namespace fd

/*
 * Casts between sector ids and enum values by number, and checks types against one fixed list of
 * building sectors.
 */
#include "city/map/BusinessSectorExtensions.h"

#include <algorithm>

#include "city/map/IBusinessSector.h"

namespace fd {

Id<IBusinessSector> BusinessSectorExtensions::GetBusinessSectorId(BusinessSectorsTypes sectorType) {
    return Id<IBusinessSector>(static_cast<int>(sectorType));
}

BusinessSectorsTypes BusinessSectorExtensions::ToBusinessSectorType(Id<IBusinessSector> sectorId) {
    // The cast checks nothing: an id that matches no enumerator still converts, and IsSupported
    // then answers false for it.
    return static_cast<BusinessSectorsTypes>(sectorId.Value());
}

bool BusinessSectorExtensions::IsSupported(BusinessSectorsTypes sectorType) {
    const std::vector<BusinessSectorsTypes>& sectors = GetBuildingSectors();
    return std::find(sectors.begin(), sectors.end(), sectorType) != sectors.end();
}

const std::vector<BusinessSectorsTypes>& BusinessSectorExtensions::GetBuildingSectors() {
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid.
    static const std::vector<BusinessSectorsTypes> sectors = {
        BusinessSectorsTypes::Global, BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry,
        BusinessSectorsTypes::Farm};
    return sectors;
}

}  // namespace fd

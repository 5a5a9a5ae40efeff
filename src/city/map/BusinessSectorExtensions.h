#pragma once

#include <vector>

#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class IBusinessSector;

// Converts between business sector ids and BusinessSectorsTypes (an id holds the enum's number)
// and names the sectors that hold buildings.
class BusinessSectorExtensions final {
public:
    BusinessSectorExtensions() = delete;

    static Id<IBusinessSector> GetBusinessSectorId(BusinessSectorsTypes sectorType);
    static BusinessSectorsTypes ToBusinessSectorType(Id<IBusinessSector> sectorId);
    // Whether the type is one of the building sectors.
    static bool IsSupported(BusinessSectorsTypes sectorType);
    // The building sectors, in order: Global, Town, HeavyIndustry, Farm.
    static const std::vector<BusinessSectorsTypes>& GetBuildingSectors();
};

}  // namespace fd

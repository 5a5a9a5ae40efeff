#pragma once

#include "core/types/Id_IMapObject.h"

namespace fd {

// The model of one sector map: its grid and the map objects on it. Declared as far as the code
// built so far uses it.
class ICityMap {
public:
    ICityMap() = default;
    ICityMap(const ICityMap&) = delete;
    ICityMap& operator=(const ICityMap&) = delete;
    virtual ~ICityMap() = default;

    // Tells the sector map's view of that object to show its upgrade.
    virtual void UpgradeMapObjectView(Id_IMapObject mapId, bool flag) = 0;
};

}  // namespace fd

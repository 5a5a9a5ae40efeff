#pragma once

#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// Asks the building shop panel for a sector and category (the panel reads the category).
struct BuildingShopData {
    BuildingShopData() = default;
    explicit BuildingShopData(BusinessSectorsTypes sector,
                              BuildingsCategories category = BuildingsCategories::None)
        : BusinessSector(sector), Category(category) {}

    BusinessSectorsTypes BusinessSector = BusinessSectorsTypes::Unsupported;
    BuildingsCategories Category = BuildingsCategories::None;
};

// The building shop panel: opened through ShowWindowSignal under this view type. Its argument
// decides where it lands: none gives the sector buttons; a BuildingShopData shows the theme of its
// category; a map object (std::shared_ptr<IMapObject> or std::shared_ptr<IMapBuilding>) lists the
// building's first category and scrolls to it; the integer 0 lists the farm's crops. The panel's
// view implements it and its mediator is mapped under it.
class IBuildingsShopPanelView {
public:
    IBuildingsShopPanelView() = default;
    IBuildingsShopPanelView(const IBuildingsShopPanelView&) = delete;
    IBuildingsShopPanelView& operator=(const IBuildingsShopPanelView&) = delete;
    virtual ~IBuildingsShopPanelView() = default;
};

}  // namespace fd

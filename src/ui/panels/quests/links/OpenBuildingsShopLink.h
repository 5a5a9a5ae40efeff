#pragma once

#include "ui/panels/quests/links/OpenBuildingTaskLink.h"
#include "vocabulary/BuildingSubCategories.h"

namespace fd {

class IMapObjectsData;

// What the router holds the shop link as.
class IOpenBuildingsShopLink : public virtual ITaskLink {};

// The go-to of the build, have and buy conditions: an existing building of the condition's id or
// kind and level, open buildings before unveiled and veiled ones. It never opens the building
// shop: without a target Execute only logs so.
class OpenBuildingsShopLink : public OpenBuildingTaskLink, public IOpenBuildingsShopLink {
public:
    static constexpr std::string_view kNoTargetLine =
        "GoTo want to open building shop.   but gd disable this logic";

    void Inject(ioc::Injector& in) override;
    IMapObjectsData* jMapObjectsData = nullptr;

    // The search the condition's class selects; not present for any other class or none.
    bool IsPresent(const ICondition* condition) override;
    // With a live target: the base execution, then the target is cleared; else the log line only
    // (the quests panel stays open).
    void Execute() override;

    // The first view of the building id at `level`, else of the id at any level.
    bool SetupByBuildingIdAndLevel(int buildingId, int level);
    // The first view of the kind at `level` (0 is a level too) and, unless None, the sub-category.
    bool SetupUpgradeableByTypeLevel(MapObjectintTypes kind, int level, BuildingSubCategories subCategory);
    // The first view of the building id in any level.
    virtual bool SetupByBuildingId(int buildingId);

protected:
    bool OrdersByVisibility() const override { return true; }
};

}  // namespace fd

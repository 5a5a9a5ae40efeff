#pragma once

#include <memory>

#include "city/mapobjects/ISeaportBuilding.h"
#include "city/mapobjects/consumers/RepairableBuilding.h"

namespace fd {

// The seaport (kind Seaport): repaired as the castle is, but an empty requirement list is never
// fulfilled, and every true given to its repaired flag (its repair, and each time a repaired
// seaport is placed or copied) dispatches SignalSeaportRepaired. It keeps its raised level when it
// goes back to its pool. Main thread only.
class SeaportBuilding final : public RepairableBuilding, public ISeaportBuilding {
public:
    SeaportBuilding();
    ~SeaportBuilding() override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Seaport; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    bool IsRepaired() const override { return RepairableBuilding::IsRepaired(); }
    // Stores the flag; a true dispatches SignalSeaportRepaired, also when it was true before.
    void IsRepaired(bool value) override;

    // The building's step; a seaport target also takes its own copy of the requirement list, the
    // repaired flag (through the property) and the availability.
    void CopyMembersTo(IMapObject& target) const override;
    std::shared_ptr<IMapObject> Clone() override;

protected:
    void SetRepairedOnInit(bool repaired) override { IsRepaired(repaired); }
    void DispatchRepaired() override;
};

}  // namespace fd

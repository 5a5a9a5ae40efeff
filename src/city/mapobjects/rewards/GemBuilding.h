#pragma once

#include <memory>
#include <string>

#include "city/mapobjects/rewards/Collectable.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// A gem lying on the map (kind GemsMapObject): collected for its rewards and always mergeable. It
// ignores taps until the server has verified it. Main thread only.
class GemBuilding final : public Collectable, public IGemBuilding {
public:
    GemBuilding();
    ~GemBuilding() override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::GemsMapObject; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool Discoverable() const override { return true; }
    void Discoverable(bool /*value*/) override {}
    int BuildingUnlockLevel() const override { return 0; }
    bool HaveProductsForUpgrade() const override { return false; }
    void InitializeBuildingTimers() override {}

    bool Interactable() const override { return true; }
    bool MergeIsEnabled() const override { return true; }
    bool CanBeMergedDependsOnConnectToRoad() const override { return true; }

    // The tap at `position` of a verified gem: the pick button, the collect or the info button.
    void OnBuildingTap(Vector3F position) override;
    // The collectable flag, for the object's view too.
    using Collectable::IsCollectable;
    bool IsCollectable() const override { return Collectable::IsCollectable(); }

    std::shared_ptr<IMapObject> Clone() override;

protected:
    std::string GetNameLocalization() const override;
};

}  // namespace fd

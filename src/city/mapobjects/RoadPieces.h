#pragma once

#include <memory>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// What the pieces the road system lays on the grid (roads, tiles, walls) share: they never offer
// an upgrade, and they finish their construction locally: nothing is sent to the server and the
// catalogue's data is not taken again.
class RoadPiece : public MapBuilding {
public:
    bool HaveProductsForUpgrade() const override { return false; }
    bool CanBeUpgraded() const override { return false; }

    // Only FinishBuilding, with the build time marked as over (a timer still held is dropped).
    void FinishBuildingLocal() override;
    // The object's build-finished event, then verified and finished.
    void FinishBuilding() override;
};

// A road cell: never blocks a path.
class MRoad : public RoadPiece, public IRoad {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Road; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool BlockPath() const override { return false; }
    std::shared_ptr<IMapObject> Clone() override;
};

// A paving tile: an adornment that never blocks a path.
class MTile final : public RoadPiece, public IRoad, public IAdornment {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Tiles; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool BlockPath() const override { return false; }
    std::shared_ptr<IMapObject> Clone() override;
};

// A wall piece: an adornment that blocks a path as any unmovable object does.
class MWall final : public RoadPiece, public IRoad, public IAdornment {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Walls; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    std::shared_ptr<IMapObject> Clone() override;
};

// An intercity road: an ordinary building of its own kind. No kind read from JSON makes one; only
// a clone of an existing one asks the container for it.
class MIntercityRoad final : public MapBuilding, public IIntercityRoad {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::IntercityRoad; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    std::shared_ptr<IMapObject> Clone() override;
};

}  // namespace fd

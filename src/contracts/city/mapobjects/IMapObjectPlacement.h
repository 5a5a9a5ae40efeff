#pragma once

#include <functional>
#include <string>

#include "contracts/city/mapobjects/IMapObjectFacet.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class IBusinessSector;

// Where the object stands: its map id and sector, its cell and footprint on the grid, whether it
// may be moved, and how its view is placed.
class IMapObjectPlacement : public virtual IMapObjectFacet {
public:
    virtual int InstanceIndex() const = 0;  // "instance_index"
    virtual void InstanceIndex(int value) = 0;
    // The server's id; below 1 a temporary id given before the server answered.
    virtual Id_IMapObject MapID() const = 0;  // "building_map_id"
    virtual void MapID(Id_IMapObject value) = 0;
    // The absolute value of the map id in decimal.
    virtual std::string GetMapIDString() const = 0;
    virtual fd::Id<IBusinessSector> SectorId() const = 0;
    virtual void SectorId(fd::Id<IBusinessSector> value) = 0;
    // The cell of the object's lower corner (the integer parts are the cell).
    virtual Vector2F MapPosition() const = 0;  // "building_position"
    virtual void MapPosition(Vector2F value) = 0;
    // The size in cells (the integer parts).
    virtual Vector2F Dimensions() const = 0;  // "dimensions"
    virtual void Dimensions(Vector2F value) = 0;
    virtual int AreaInCells() const = 0;
    virtual void InitAreaInCells() = 0;
    // Whether the cell lies in the object's rectangle.
    virtual bool HasPosition(engine::Vector2Int cell) const = 0;
    virtual bool IsMovable() const = 0;  // "is_movable"
    virtual void IsMovable(bool value) = 0;
    virtual bool ManualUnblockMove() const = 0;
    virtual void ManualUnblockMove(bool value) = 0;
    // An unmovable object blocks walking paths.
    virtual bool BlockPath() const = 0;
    // The next view made for the object starts inactive (the view clears the flag).
    virtual bool InstantiateInvisibleView() const = 0;
    virtual void InstantiateInvisibleView(bool value) = 0;
    // Set and raised by the view layer when the grid position changes under the grid overlay.
    virtual std::function<void(engine::Vector2Int)>& OnChangeGridPosition() = 0;
    // The same action for reading: null (or empty) when none is set; asking never makes one.
    virtual std::function<void(engine::Vector2Int)>* GridPositionAction() { return &OnChangeGridPosition(); }
};

}  // namespace fd

#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

class IBusinessSector;
class LockedSector;
class Price;

// A rectangle of cells of one business sector's map (a locked sector or an area).
class ICitySector {
public:
    ICitySector() = default;
    ICitySector(const ICitySector&) = delete;
    ICitySector& operator=(const ICitySector&) = delete;
    virtual ~ICitySector() = default;

    virtual Id<class ILockedSector> SectorId() const = 0;
    virtual Id<IBusinessSector> BusinessSectorId() const = 0;
    virtual engine::Vector2Int LeftBottomGridPos() const = 0;
    virtual engine::Vector2Int GridDimensions() const = 0;
    virtual bool Contains(engine::Vector2Int point) const = 0;
    virtual bool Overlaps(engine::Vector2Int leftBottom, engine::Vector2Int dimension) const = 0;
    virtual void Init() = 0;
};

// A locked sector of the balance data, as its consumers see it.
class ILockedSector : public virtual ICitySector {
public:
    // What opening costs; none when the sector has no price.
    virtual const std::optional<Price>& GetPrice() const = 0;
    virtual bool Unlockable() const = 0;
    virtual void Unlockable(bool value) = 0;
    virtual int GetX() const = 0;
    virtual int GetY() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The kind (SectorType: 0 regular, 1 hut, 2 reward, 3 multi-level), the name of its art and
    // the population a hut opens at.
    virtual int TypeValue() const { return 0; }
    virtual std::string_view ArtNameValue() const { return {}; }
    virtual int PopulationValue() const { return 0; }
};

// An area of a sector whose allowed building types are known.
class ISectorArea : public virtual ICitySector {
public:
    virtual bool IsDisabled() const = 0;
    virtual bool ContainsBuildingTypeId(Id_IMapObjectType typeId) const = 0;
};

// One locked sector of the player's city, as the map's views read it: whose map it lies on and
// its rectangle.
class ICityLockedSector {
public:
    virtual ~ICityLockedSector() = default;

    virtual Id<IBusinessSector> GetBusinessSectorId() const = 0;
    // The sector's record; null when the city's entry carried none.
    virtual std::shared_ptr<ILockedSector> GetLockedSector() const = 0;
    // The levels left of a multi-level sector.
    virtual int GetCurrentLevel() const { return 0; }

protected:
    ICityLockedSector() = default;
    ICityLockedSector(const ICityLockedSector&) = default;
    ICityLockedSector& operator=(const ICityLockedSector&) = default;
};

// The areas and locked sectors of the whole game ("/v1/game/area"), loaded with the balance data.
class ICityAreaData : public IGameBalanceData {
public:
    virtual const std::vector<std::shared_ptr<ISectorArea>>& Areas() const = 0;
    virtual const std::vector<std::shared_ptr<LockedSector>>& Sectors() const = 0;
};

}  // namespace fd

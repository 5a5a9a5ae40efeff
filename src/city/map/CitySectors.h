#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "contracts/city/map/ICitySectors.h"
#include "data/serialization/IJsonReadable.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

class IUserCity;

// A cell pair hashes as its two ints.
struct CellHash {
    std::size_t operator()(const engine::Vector2Int& cell) const noexcept {
        return std::hash<long long>{}((static_cast<long long>(cell.x) << 32) ^ static_cast<unsigned>(cell.y));
    }
};
using CellSet = std::unordered_set<engine::Vector2Int, CellHash>;

// The kind of a locked sector.
enum class SectorType : int { Regular = 0, Hut = 1, Reward = 2, Multi = 3 };

// A rectangle of cells of one business sector's map. JSON: "id", "bss_id", "x", "y", "width",
// "height", "art_key", "type", "count_levels". Init copies the rectangle into LeftBottomGridPos and
// GridDimensions and rebuilds the cell set; whoever takes a sector in calls it.
class CitySector : public virtual ICitySector {
public:
    fd::Id<ILockedSector> Id;                       // "id"
    fd::Id<IBusinessSector> BusinessSectorIdValue;  // "bss_id"
    int X = 0;                                      // "x"
    int Y = 0;                                      // "y"
    int Width = 0;                                  // "width"
    int Height = 0;                                 // "height"
    std::string ArtName;                            // "art_key"
    SectorType Type = SectorType::Regular;          // "type"
    int CountDecrease = 0;                          // "count_levels"

    fd::Id<ILockedSector> SectorId() const override { return Id; }
    fd::Id<IBusinessSector> BusinessSectorId() const override { return BusinessSectorIdValue; }
    engine::Vector2Int LeftBottomGridPos() const override { return m_leftBottom; }
    engine::Vector2Int GridDimensions() const override { return m_dimensions; }

    // X <= point.x < X + Width and Y <= point.y < Y + Height.
    bool Contains(engine::Vector2Int point) const override;
    // Whether any cell of leftBottom .. leftBottom + dimension - 1 lies in the sector; a dimension
    // with a component of 0 or less never overlaps.
    bool Overlaps(engine::Vector2Int leftBottom, engine::Vector2Int dimension) const override;
    // Every cell of the rectangle, listed on each call (nothing keeps it: a set of every cell of
    // every sector cost a grown city's start-up time and memory, and only tests read it).
    CellSet GetAllPositions() const;
    void Init() override;

    // Reads the members above from JSON; a member that is absent keeps its value.
    void ReadSectorJson(const nlohmann::json& json);

private:
    engine::Vector2Int m_leftBottom;
    engine::Vector2Int m_dimensions;
};

// A locked sector of the balance data. JSON beyond the base: "cost" (Price), "population",
// "reward" (list of WorthData), "deposit_total_amount".
class LockedSector final : public CitySector, public ILockedSector, public IJsonReadable {
public:
    std::optional<fd::Price> Price;  // "cost"
    int Population = 0;              // "population"
    std::vector<WorthData> Reward;   // "reward"
    int DepositTotalAmount = 0;      // "deposit_total_amount"
    bool UnlockableValue = false;    // set by the city sector service
    bool IsBlocked = false;          // set when the sector starts to open

    const std::optional<fd::Price>& GetPrice() const override { return Price; }
    bool Unlockable() const override { return UnlockableValue; }
    void Unlockable(bool value) override { UnlockableValue = value; }
    int GetX() const override { return X; }
    int GetY() const override { return Y; }
    int GetWidth() const override { return Width; }
    int GetHeight() const override { return Height; }
    int TypeValue() const override { return static_cast<int>(Type); }
    std::string_view ArtNameValue() const override { return ArtName; }
    int PopulationValue() const override { return Population; }

    // Fails on a value of the wrong kind; absent members keep their values.
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
};

// An area of a sector with the building types allowed in it. JSON beyond the base:
// "buildings_id" (list of building type ids).
class SectorArea final : public CitySector, public ISectorArea, public IJsonReadable {
public:
    std::optional<std::vector<Id_IMapObjectType>> Buildings;  // "buildings_id"

    // True when the list is missing or empty.
    bool IsDisabled() const override;
    // False for a disabled area; otherwise whether the list holds the type.
    bool ContainsBuildingTypeId(Id_IMapObjectType typeId) const override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;
};

// One locked sector of the player's city. JSON: "city_id", "bss_id", "map_sub_sector" (the
// LockedSector), "level", "deposit_actual_amount".
struct CityLockedSector final : public ICityLockedSector {
    Id<IUserCity> CityId;                            // "city_id"
    Id<IBusinessSector> BusinessSectorId;            // "bss_id"
    std::shared_ptr<fd::LockedSector> LockedSector;  // "map_sub_sector"
    int CurrentLevel = 0;                            // "level"
    int DepositActualAmount = 0;                     // "deposit_actual_amount"

    Id<IBusinessSector> GetBusinessSectorId() const override { return BusinessSectorId; }
    std::shared_ptr<ILockedSector> GetLockedSector() const override { return LockedSector; }
    int GetCurrentLevel() const override { return CurrentLevel; }

    // Reads the members; the sector of "map_sub_sector" is read into a new LockedSector and
    // initialised (Init). Fails on a value of the wrong kind.
    void ReadJson(const nlohmann::json& json, ConversionContext& context);
};

// The locked sectors of one city map. JSON: "locked_sectors". Reading leaves out entries that are
// null or cannot be read; code that fills the list itself may still leave a null entry, which
// every reader of the list skips.
struct CitySubLockedMap {
    std::vector<std::shared_ptr<CityLockedSector>> LockedSectors;  // "locked_sectors"

    // True when a locked sector of the list overlaps the rectangle.
    bool ContainsLockedSectors(engine::Vector2Int leftBottom, engine::Vector2Int dimension) const;
    // Calls `visit` for every cell of every locked sector of the list that lies in a grid of
    // width x height (0 <= x < width, 0 <= y < height): the rectangles are clipped to the grid.
    // A cell of two sectors is visited twice.
    void ForEachLockedCell(int width, int height, const std::function<void(int x, int y)>& visit) const;

    // Reads "locked_sectors". An entry that is null, has no "map_sub_sector" or cannot be read is
    // logged and left out, so that one bad sector does not cost the map the others.
    void ReadJson(const nlohmann::json& json, ConversionContext& context);
};

}  // namespace fd

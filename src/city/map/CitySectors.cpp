/*
 * Reads rectangular sectors of a city map from JSON and answers which cells they cover. The sector
 * kinds share one reader for the rectangle and then add their own members, ending with Init so
 * that the grid getters match what was read. A city's locked map owns a list of entries, each
 * wrapping one sector, and its queries walk that list and skip entries without a sector. A bad
 * entry costs only itself, while a wrongly typed list fails the whole read.
 */
#include "city/map/CitySectors.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "core/logging/Logging.h"
#include "core/types/CoreTypesJson.h"
#include "data/serialization/PriceJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/AnswerResult.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

bool CitySector::Contains(engine::Vector2Int point) const {
    return X <= point.x && point.x < X + Width && Y <= point.y && point.y < Y + Height;
}

bool CitySector::Overlaps(engine::Vector2Int leftBottom, engine::Vector2Int dimension) const {
    // An empty rectangle has no cells, but the comparisons below would not notice: a span 5..5
    // inside 3..8 passes both 5 < 8 and 3 < 5.
    if (dimension.x <= 0 || dimension.y <= 0 || Width <= 0 || Height <= 0) {
        return false;
    }
    // Two half-open rectangles overlap when they overlap on both axes.
    const long long aLeft = leftBottom.x;
    // The edges are summed as long long, so a position near the int limit cannot overflow. The
    // upper edges are exclusive: a sector with X 0 and Width 4 ends at 4, and a rectangle starting
    // at 4 only touches it.
    const long long aRight = aLeft + dimension.x;
    const long long aBottom = leftBottom.y;
    const long long aTop = aBottom + dimension.y;
    const long long bLeft = X;
    const long long bRight = bLeft + Width;
    const long long bBottom = Y;
    const long long bTop = bBottom + Height;
    return aLeft < bRight && bLeft < aRight && aBottom < bTop && bBottom < aTop;
}

CellSet CitySector::GetAllPositions() const {
    CellSet cells;
    for (int x = X; x < X + Width; ++x) {
        for (int y = Y; y < Y + Height; ++y) {
            cells.insert({x, y});
        }
    }
    return cells;
}

// LeftBottomGridPos and GridDimensions return these copies, whereas Contains and Overlaps read X,
// Y, Width and Height directly. After a change to those fields the two disagree until Init runs
// again.
void CitySector::Init() {
    m_leftBottom = {X, Y};
    m_dimensions = {Width, Height};
}

// Leaves the grid copies untouched, so a caller has to run Init afterwards, as both ReadJson
// methods built on it do.
void CitySector::ReadSectorJson(const nlohmann::json& json) {
    RequireJsonObject(json, "a sector");
    ReadMember(json, "id", Id);
    ReadMember(json, "bss_id", BusinessSectorIdValue);
    ReadMember(json, "x", X);
    ReadMember(json, "y", Y);
    ReadMember(json, "width", Width);
    ReadMember(json, "height", Height);
    ReadMember(json, "art_key", ArtName);
    ReadMember(json, "type", Type);
    ReadMember(json, "count_levels", CountDecrease);
}

void LockedSector::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadSectorJson(json);
    // The price is read into a local first, so a failing "cost" leaves the old Price in place. The
    // type needs its fd:: prefix because the member of the same name hides it here.
    if (const auto it = json.find("cost"); it != json.end() && !it->is_null()) {
        fd::Price price;
        from_json(*it, price);
        Price = std::move(price);
    }
    ReadMember(json, "population", Population);
    ReadMember(json, "reward", Reward);
    ReadMember(json, "deposit_total_amount", DepositTotalAmount);
    Init();
}

void SectorArea::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadSectorJson(json);
    if (const auto it = json.find("buildings_id"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw JsonSerializationError("\"buildings_id\" is not a JSON array");
        }
        // Collected aside and moved in at the end, so a bad id cannot leave a half-filled list. An
        // empty array still sets Buildings, and IsDisabled treats that like a missing list.
        std::vector<Id_IMapObjectType> buildings;
        for (const nlohmann::json& id : *it) {
            Id_IMapObjectType typeId;
            ReadValue(id, typeId);
            buildings.push_back(typeId);
        }
        Buildings = std::move(buildings);
    }
    Init();
}

void CityLockedSector::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    RequireJsonObject(json, "a locked sector of the city");
    ReadMember(json, "city_id", CityId);
    ReadMember(json, "bss_id", BusinessSectorId);
    if (const auto it = json.find("map_sub_sector"); it != json.end() && !it->is_null()) {
        // A new object is filled and stored only once it has been read, so a failure keeps the
        // previous sector and other holders of the old pointer see no change.
        auto sector = std::make_shared<fd::LockedSector>();
        sector->ReadJson(*it, context);
        sector->Init();
        LockedSector = std::move(sector);
    }
    ReadMember(json, "level", CurrentLevel);
    ReadMember(json, "deposit_actual_amount", DepositActualAmount);
}

void CitySubLockedMap::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    RequireJsonObject(json, "a locked map");
    const auto it = json.find("locked_sectors");
    // A missing or null list keeps the sectors already held; an array, even an empty one, replaces
    // them.
    if (it == json.end() || it->is_null()) {
        return;
    }
    if (!it->is_array()) {
        throw JsonSerializationError("\"locked_sectors\" is not a JSON array");
    }
    LockedSectors.clear();
    for (std::size_t index = 0; index < it->size(); ++index) {
        const nlohmann::json& entry = (*it)[index];
        // The index is the position in the JSON, not in LockedSectors: when entry 1 is left out,
        // entry 2 lands at LockedSectors[1].
        const std::string where = "The locked sector at " + std::to_string(index) + " of \"locked_sectors\"";
        if (entry.is_null()) {
            FD_LOG_ERROR(LoggingChannel::Map, where + " is null and is left out.");
            continue;
        }
        // The try block sits inside the loop so that a failure drops just this half-read sector
        // and the loop goes on.
        try {
            auto sector = std::make_shared<CityLockedSector>();
            sector->ReadJson(entry, context);
            if (sector->LockedSector == nullptr) {
                FD_LOG_ERROR(LoggingChannel::Map, where + " has no \"map_sub_sector\" and is left out.");
                continue;
            }
            LockedSectors.push_back(std::move(sector));
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Map,
                         where + " cannot be read and is left out: " + AnswerFailureReason(error));
        }
    }
}

bool SectorArea::IsDisabled() const {
    return !Buildings || Buildings->empty();
}

bool SectorArea::ContainsBuildingTypeId(Id_IMapObjectType typeId) const {
    // IsDisabled comes first because Buildings may hold no list to search.
    return !IsDisabled() && std::find(Buildings->begin(), Buildings->end(), typeId) != Buildings->end();
}

void CitySubLockedMap::ForEachLockedCell(int width, int height,
                                         const std::function<void(int x, int y)>& visit) const {
    for (const auto& entry : LockedSectors) {
        if (entry == nullptr || entry->LockedSector == nullptr) {
            continue;
        }
        const LockedSector& sector = *entry->LockedSector;
        // Clips the rectangle to the grid: X -2 with Width 5 in a grid 10 wide gives x0 = 0 and x1
        // = 3, so columns 0, 1 and 2 are visited. A negative size counts as 0 and yields no cells.
        const long long x0 = std::max<long long>(sector.X, 0);
        const long long y0 = std::max<long long>(sector.Y, 0);
        const long long x1 =
            std::min<long long>(static_cast<long long>(sector.X) + std::max(sector.Width, 0), width);
        const long long y1 =
            std::min<long long>(static_cast<long long>(sector.Y) + std::max(sector.Height, 0), height);
        for (long long x = x0; x < x1; ++x) {
            for (long long y = y0; y < y1; ++y) {
                visit(static_cast<int>(x), static_cast<int>(y));
            }
        }
    }
}

bool CitySubLockedMap::ContainsLockedSectors(engine::Vector2Int leftBottom,
                                             engine::Vector2Int dimension) const {
    return std::any_of(LockedSectors.begin(), LockedSectors.end(),
                       [&](const std::shared_ptr<CityLockedSector>& entry) {
                           return entry != nullptr && entry->LockedSector != nullptr &&
                                  entry->LockedSector->Overlaps(leftBottom, dimension);
                       });
}

}  // namespace fd

#include "city/map/CitySectors.h"

#include <algorithm>

namespace fd {

bool CitySector::Contains(engine::Vector2Int point) const {
    return X <= point.x && point.x < X + Width && Y <= point.y && point.y < Y + Height;
}

bool CitySector::Overlaps(engine::Vector2Int leftBottom, engine::Vector2Int dimension) const {
    if (dimension.x <= 0 || dimension.y <= 0 || Width <= 0 || Height <= 0) {
        return false;
    }
    // Two half-open rectangles overlap when they overlap on both axes.
    const long long aLeft = leftBottom.x;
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

const CellSet& CitySector::GetAllPositionsCached() {
    if (!m_positions) {
        m_positions = GetAllPositions();
    }
    return *m_positions;
}

void CitySector::Init() {
    m_leftBottom = {X, Y};
    m_dimensions = {Width, Height};
    m_positions = GetAllPositions();
}

bool SectorArea::IsDisabled() const {
    return !Buildings || Buildings->empty();
}

bool SectorArea::ContainsBuildingTypeId(Id_IMapObjectType typeId) const {
    return !IsDisabled() && std::find(Buildings->begin(), Buildings->end(), typeId) != Buildings->end();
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

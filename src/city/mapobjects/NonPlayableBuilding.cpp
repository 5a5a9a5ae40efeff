/*
 * Gives the placeholder an identity on demand and answers position queries for its single cell.
 */
#include "city/mapobjects/NonPlayableBuilding.h"

#include <cstdlib>
#include <string>

#include "vocabulary/UniqIdGenerator.h"

namespace fd {

// The id is generated on the first call and kept, so later calls return the same one.
Id_IMapObject NonPlayableBuilding::LocalID() {
    if (!m_localId) {
        m_localId = Id_IMapObject(UniqIdGenerator::GenerateId());
    }
    return *m_localId;
}

MapObjectId NonPlayableBuilding::Id() {
    return MapObjectId::Make(m_objectTypeId.Value(), m_artId, m_level);
}

// The sign is dropped: a map id of -5 gives "5".
std::string NonPlayableBuilding::GetMapIDString() const {
    return std::to_string(std::llabs(static_cast<long long>(m_mapId.Value())));
}

bool NonPlayableBuilding::HasPosition(engine::Vector2Int cell) const {
    return cell.x == m_mapPosition.intX() && cell.y == m_mapPosition.intY();
}

}  // namespace fd

/*
 * A stub building that answers from its own fields: map id, sector and footprint are fixed at
 * construction, while the position can be set later.
 */
#pragma once

#include "platform/engine/Vector2Int.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd::bench {

// A building of a sector with its map id and footprint.
class SectorModel final : public test::StubMapBuilding {
public:
    // The whole-cell footprint is stored as floats, so 3 x 2 cells read back as 3.0 by 2.0.
    SectorModel(int mapId, BusinessSectorsTypes sector, engine::Vector2Int footprint)
        : m_mapId(mapId),
          m_sector(static_cast<int>(sector)),
          m_footprint(static_cast<float>(footprint.x), static_cast<float>(footprint.y)) {}
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapPosition;
    using StubMapBuilding::SectorId;
    // The using declarations above keep the base's other overloads of these names visible, which
    // the overrides would otherwise hide.
    Id_IMapObject MapID() const override { return m_mapId; }
    fd::Id<IBusinessSector> SectorId() const override { return m_sector; }
    Vector2F Dimensions() const override { return m_footprint; }
    Vector2F MapPosition() const override { return m_position; }
    void MapPosition(Vector2F value) override { m_position = value; }

private:
    int m_mapId;
    fd::Id<IBusinessSector> m_sector;
    Vector2F m_footprint;
    Vector2F m_position;
};

}  // namespace fd::bench

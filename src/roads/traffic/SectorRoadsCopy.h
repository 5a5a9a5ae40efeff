#pragma once

#include <optional>

#include "platform/engine/Vector2Int.h"
#include "roads/traffic/SectorRoadsSnapshot.h"

namespace fd {

class CityMapView;

// Copies what a rebuild of the traffic reads of the view's roads: main thread only. A cell is a
// drivable road when the road grid holds a view there whose model is a road or an intercity
// road and is not blocked; `entryCell` (the city's entry road tile, sector cells) gets the entry
// value. A view without a road grid gives a snapshot of blocked cells.
SectorRoadsSnapshot CopySectorRoads(const CityMapView& view, engine::Vector2Int offset,
                                    std::optional<engine::Vector2Int> entryCell);

}  // namespace fd

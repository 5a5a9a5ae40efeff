#include "roads/traffic/SectorRoadsCopy.h"

#include <memory>

#include "contracts/city/mapobjects/IMapObject.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

using engine::Vector2Int;

SectorRoadsSnapshot CopySectorRoads(const CityMapView& view, Vector2Int offset,
                                    std::optional<Vector2Int> entryCell) {
    SectorRoadsSnapshot roads;
    roads.sector = view.BusinessSector;
    roads.width = view.MapWidth;
    roads.height = view.MapHeight;
    roads.offset = offset;
    const std::size_t size = static_cast<std::size_t>(std::max(roads.width, 0)) *
                             static_cast<std::size_t>(std::max(roads.height, 0));
    roads.freeRoad.assign(size, 0);
    roads.values.assign(size, SectorRoadsSnapshot::kBlocked);
    const RoadViewGrid* grid = view.RoadGrid();
    for (int y = 0; y < roads.height; ++y) {
        for (int x = 0; x < roads.width; ++x) {
            const Vector2Int cell{x, y};
            const std::size_t index = roads.IndexOf(cell);
            const MapObjectView* road = grid != nullptr ? grid->GetRoad(cell) : nullptr;
            const std::shared_ptr<IMapObject> model = road != nullptr ? road->MapObjectModel() : nullptr;
            if (model != nullptr && !model->IsBlocked() &&
                (model->MapObjectType() == MapObjectintTypes::Road ||
                 model->MapObjectType() == MapObjectintTypes::IntercityRoad)) {
                roads.freeRoad[index] = 1;
                roads.values[index] = SectorRoadsSnapshot::kFree;
            }
            if (entryCell.has_value() && *entryCell == cell) {
                roads.values[index] = SectorRoadsSnapshot::kEntry;
            }
        }
    }
    return roads;
}

}  // namespace fd

#include "views/map/CityMapView.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

int ToCell(float offset, float scale, float direction) {
    const float cells = scale != 0.0f ? offset / scale : 0.0f;
    return static_cast<int>(direction > 0.0f ? std::round(cells) : std::trunc(cells));
}

}  // namespace

engine::Vector2Int CityMapView::ConvertToGridPos(const engine::Vector3& worldPoint,
                                                 const engine::Vector3& direction) const {
    const engine::Vector3 origin = GetTransform().Position();
    return {ToCell(worldPoint.x - origin.x, GridCellScale, direction.x),
            ToCell(worldPoint.z - origin.z, GridCellScale, direction.z)};
}

void CityMapView::Initialize(int height, int width) {
    MapHeight = height;
    MapWidth = width;
}

engine::Vector3 CityMapView::ConvertToWorldPos(engine::Vector2Int cell) const {
    const engine::Vector3 origin = GetTransform().Position();
    return {origin.x + static_cast<float>(cell.x) * GridCellScale, origin.y,
            origin.z + static_cast<float>(cell.y) * GridCellScale};
}

bool CityMapView::Contains(const engine::Vector3& worldPoint) const {
    const engine::Vector2Int cell = ConvertToGridPos(worldPoint);
    return cell.x >= 0 && cell.x < MapWidth && cell.y >= 0 && cell.y < MapHeight;
}

MapObjectView* CityMapView::GetMapObjectById(Id_IMapObject mapId) const {
    const auto found = m_views.find(mapId.Value());
    return found != m_views.end() ? found->second : nullptr;
}

void CityMapView::RegisterMapObjectView(Id_IMapObject mapId, MapObjectView& view) {
    m_views[mapId.Value()] = &view;
}

void CityMapView::UnregisterMapObjectView(Id_IMapObject mapId) {
    m_views.erase(mapId.Value());
}

void CityMapView::SortObject(MapObjectView& view) const {
    const engine::Vector2Int cell = view.GridPosition();
    view.SortingOrder(-(cell.x + cell.y));
}

}  // namespace fd

#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

class IMapObject;

// The on-map view of a map object: the component at the root of every building view template.
// The kinds of view derive from it.
class MapObjectView : public engine::CloneableComponent<MapObjectView> {
public:
    MapObjectView() = default;
    // A clone starts without a model: the model is given to each placed view at run time.
    MapObjectView(const MapObjectView& other) : CloneableComponent(other) {}

    // The model the view shows; null before one is given and once the model is gone (its map
    // owns it).
    std::shared_ptr<IMapObject> MapObjectModel() const { return m_mapObjectModel.lock(); }
    void MapObjectModel(const std::shared_ptr<IMapObject>& model) { m_mapObjectModel = model; }

    // The grid cell the view stands on (its origin cell; while dragged, the cell under the drag).
    engine::Vector2Int GridPosition() const { return m_gridPosition; }
    void SetGridPosition(engine::Vector2Int cell) { m_gridPosition = cell; }

private:
    std::weak_ptr<IMapObject> m_mapObjectModel;
    engine::Vector2Int m_gridPosition;
};

}  // namespace fd

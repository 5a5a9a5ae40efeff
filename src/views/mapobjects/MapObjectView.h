#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

class BuildingAnimationsComponent;
class IMapObject;
class MapObjectDrag;
class MapObjectSelect;
class MapObjectSemiTransparentComponent;

// The on-map view of a map object: the component at the root of every building view template.
// The kinds of view derive from it. Its parts (selection, drag, animations, material modes) are
// components of the same scene object; a view without one answers null for it.
class MapObjectView : public engine::CloneableComponent<MapObjectView> {
public:
    MapObjectView() = default;
    // A clone starts without a model: the model is given to each placed view at run time.
    MapObjectView(const MapObjectView& other) : CloneableComponent(other), m_isMovable(other.m_isMovable) {}

    // The model the view shows; null before one is given and once the model is gone (its map
    // owns it).
    std::shared_ptr<IMapObject> MapObjectModel() const { return m_mapObjectModel.lock(); }
    void MapObjectModel(const std::shared_ptr<IMapObject>& model) { m_mapObjectModel = model; }

    // The grid cell the view stands on (its origin cell; while dragged, the cell under the drag).
    engine::Vector2Int GridPosition() const { return m_gridPosition; }
    // Puts the view on the cell; its drag starts from there.
    void SetGridPosition(engine::Vector2Int cell);

    // Whether the player may lift the view to move its building.
    bool IsMovable() const { return m_isMovable; }
    void IsMovable(bool value) { m_isMovable = value; }

    // The depth order among the map's views (higher is drawn later).
    int SortingOrder() const { return m_sortingOrder; }
    void SortingOrder(int value) { m_sortingOrder = value; }

    MapObjectSelect* SelectComponent() const;
    MapObjectDrag* DragComponent() const;
    fd::BuildingAnimationsComponent* BuildingAnimationsComponent() const;
    MapObjectSemiTransparentComponent* SemiTransparentComponent() const;

private:
    std::weak_ptr<IMapObject> m_mapObjectModel;
    engine::Vector2Int m_gridPosition;
    bool m_isMovable = true;
    int m_sortingOrder = 0;
};

}  // namespace fd

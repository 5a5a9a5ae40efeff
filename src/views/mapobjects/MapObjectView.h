#pragma once

#include <memory>

#include "core/pools/IPullableObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/ioc/View.h"

namespace fd {

class BuildingAnimationsComponent;
class IMapObject;
class MapObjectDrag;
class MapObjectSelect;
class MapObjectSemiTransparentComponent;

// The on-map view of a map object: the component at the root of every building view template.
// The kinds of view derive from it. Its parts (selection, drag, animations, material modes) are
// components of the same scene object; a view without one answers null for it.
//
// Views are pooled: a pool of the map object factory clones the template's whole scene object
// (CloneObject), pushes the clone (OnPush: inactive) and pops it (OnPop: active); FreeObject gives
// the view back to its pool, or destroys its scene object when it has none.
class MapObjectView : public engine::CloneableComponent<MapObjectView, ioc::View>, public IPullableObject {
public:
    MapObjectView() = default;
    // A clone starts without a model and without a pool: the model is given to each placed view at
    // run time, the pool by the pool that made the clone.
    MapObjectView(const MapObjectView& other)
        : CloneableComponent(other), IPullableObject(other), m_isMovable(other.m_isMovable) {}

    // IPullableObject.
    IPullableObject* CloneObject() override;
    IObjectsPull* pullSource() const override { return m_pullSource; }
    void pullSource(IObjectsPull* source) override { m_pullSource = source; }
    void OnPop() override;
    void OnPush() override;
    void FreeObject() override;
    void DestroyObject() override;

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
    IObjectsPull* m_pullSource = nullptr;  // not owned
    engine::Vector2Int m_gridPosition;
    bool m_isMovable = true;
    int m_sortingOrder = 0;
};

}  // namespace fd

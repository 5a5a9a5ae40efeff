#include "views/mapobjects/MapObjectView.h"

#include "core/pools/IObjectsPull.h"
#include "core/pools/internal/CloneLookup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/BuildingAnimationsComponent.h"
#include "views/mapobjects/MapObjectDrag.h"
#include "views/mapobjects/MapObjectSelect.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd {

IPullableObject* MapObjectView::CloneObject() {
    return dynamic_cast<MapObjectView*>(pools::internal::CloneOwnerOf(*this));
}

void MapObjectView::OnPop() {
    SetEnabled(true);
    GetGameObject().SetActive(true);
}

void MapObjectView::OnPush() {
    SetEnabled(false);
    GetGameObject().SetActive(false);
}

void MapObjectView::FreeObject() {
    if (m_pullSource != nullptr) {
        m_pullSource->PushInstance(this);
    } else {
        DestroyObject();
    }
}

void MapObjectView::DestroyObject() {
    engine::Destroy(&GetGameObject());
}

void MapObjectView::SetGridPosition(engine::Vector2Int cell) {
    m_gridPosition = cell;
    if (MapObjectDrag* drag = DragComponent()) {
        drag->CurrentGridPosition(cell);
    }
}

MapObjectSelect* MapObjectView::SelectComponent() const {
    return GetGameObject().GetComponent<MapObjectSelect>();
}

MapObjectDrag* MapObjectView::DragComponent() const {
    return GetGameObject().GetComponent<MapObjectDrag>();
}

fd::BuildingAnimationsComponent* MapObjectView::BuildingAnimationsComponent() const {
    return GetGameObject().GetComponent<fd::BuildingAnimationsComponent>();
}

MapObjectSemiTransparentComponent* MapObjectView::SemiTransparentComponent() const {
    return GetGameObject().GetComponent<MapObjectSemiTransparentComponent>();
}

}  // namespace fd

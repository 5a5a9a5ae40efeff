#pragma once

#include <memory>

#include "platform/engine/Component.h"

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

private:
    std::weak_ptr<IMapObject> m_mapObjectModel;
};

}  // namespace fd

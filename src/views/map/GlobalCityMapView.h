#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// The scene object of the global map around the sectors, with the views of the global buildings
// placed on it.
class GlobalCityMapView : public engine::Component {
public:
    // The global building views in the order they were placed. The views belong to their scene
    // objects; a destroyed one reads as empty here.
    std::vector<engine::ObjectRef<MapObjectView>>& Objects() { return m_globalCityViews; }
    const std::vector<engine::ObjectRef<MapObjectView>>& Objects() const { return m_globalCityViews; }

private:
    std::vector<engine::ObjectRef<MapObjectView>> m_globalCityViews;
};

}  // namespace fd

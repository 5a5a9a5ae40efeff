#pragma once

#include "platform/engine/Component.h"

namespace fd {

// The on-map view of a map object: the component at the root of every building view template.
// The kinds of view derive from it.
class MapObjectView : public engine::CloneableComponent<MapObjectView> {};

}  // namespace fd

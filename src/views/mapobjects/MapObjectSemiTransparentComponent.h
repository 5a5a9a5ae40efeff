#pragma once

#include "platform/engine/Component.h"

namespace fd {

// The material modes of a map object view, as far as the build mode drives them: semi-transparent
// while another object is carried over it. Main thread only.
class MapObjectSemiTransparentComponent final
    : public engine::CloneableComponent<MapObjectSemiTransparentComponent> {
public:
    bool IsSemiTransparentActive = false;
};

}  // namespace fd

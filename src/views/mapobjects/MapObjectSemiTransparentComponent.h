#pragma once

#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

// The material modes of a map object view ("ObjectSemiTransparentComponent"), as far as the build
// mode drives them: semi-transparent while another object is carried over it. The view kinds'
// variants derive from it, and the view's accessor finds them. Main thread only.
class MapObjectSemiTransparentComponent : public MapObjectViewComponent {
public:
    bool IsSemiTransparentActive = false;
};

}  // namespace fd

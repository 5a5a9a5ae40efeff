#pragma once

#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd {

// The material modes of a platform ("PlatformObjectSemiTransparentComponent"): after every switch
// request the platform's active building groups follow. In Default, Construction and Selected each
// group takes its own look again; in the other modes the groups whose requirement is complete show
// the mode's material. Main thread only.
class PlatformObjectSemiTransparentComponent : public MapObjectSemiTransparentComponent {
protected:
    void SetMode(MaterialMode mode) override;
};

}  // namespace fd

#pragma once

#include "platform/engine/Vector3.h"

namespace fd {

// A scene object of the map that answers a tap on the ground under it (the terrain effects of the
// ground's area map). The input layer hands it the tapped world point before it announces the
// ground tap. Main thread only.
class IMapInteractor {
public:
    IMapInteractor() = default;
    IMapInteractor(const IMapInteractor&) = delete;
    IMapInteractor& operator=(const IMapInteractor&) = delete;
    virtual ~IMapInteractor() = default;

    virtual void OnInteractorTap(const engine::Vector3& worldPoint) = 0;
};

}  // namespace fd

#pragma once

#include "platform/engine/Vector3.h"

namespace fd {

// A fixed world point that tutorial pointers and effects aim at. The map views' unit owns its kinds;
// the interface sits here, below it, because the map object view is one of them.
class IStaticPosition {
public:
    IStaticPosition& operator=(const IStaticPosition&) = delete;
    virtual ~IStaticPosition() = default;

    virtual engine::Vector3 GetPosition() = 0;

protected:
    IStaticPosition() = default;
    IStaticPosition(const IStaticPosition&) = default;
};

}  // namespace fd

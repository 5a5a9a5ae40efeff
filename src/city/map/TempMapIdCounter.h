#pragma once

#include "city/map/IBaseConstructor.h"

namespace fd {

// The one counter of temporary map ids of a context: -1, -2, -3, ... whoever draws them (the
// constructors, the building service, rewards). Main thread only.
class TempMapIdCounter final : public IBaseConstructor {
public:
    Id<IMapObject> GetTempMapId() override { return Id<IMapObject>(--m_lastTempMapId); }

private:
    int m_lastTempMapId = 0;
};

}  // namespace fd

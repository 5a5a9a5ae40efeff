#pragma once

#include "city/map/IBaseConstructor.h"

namespace fd {

// The one counter of temporary map ids of the program: -1, -2, -3, ... whoever draws them. Main
// thread only.
class BaseConstructor : public IBaseConstructor {
public:
    Id<IMapObject> GetTempMapId() override { return Id<IMapObject>(--m_lastTempMapId); }

private:
    int m_lastTempMapId = 0;
};

}  // namespace fd

#pragma once

#include "vocabulary/Id.h"

namespace fd {

class IMapObject;

// The building constructor's ids for map objects placed before the server has given them one.
class IBaseConstructor {
public:
    IBaseConstructor() = default;
    IBaseConstructor(const IBaseConstructor&) = delete;
    IBaseConstructor& operator=(const IBaseConstructor&) = delete;
    virtual ~IBaseConstructor() = default;

    // A new temporary map id, never given before in this run.
    virtual Id<IMapObject> GetTempMapId() = 0;
};

}  // namespace fd

#pragma once

#include "contracts/city/mapobjects/IMapBuilding.h"

namespace fd {

// A building that produces goods in slots. Declared as far as the attention policies read it;
// the models come with their own issues.
class IProductionBuilding : public virtual IMapBuilding {
public:
    // True when nothing is produced or waiting to be collected.
    virtual bool IsProductionEmpty() const = 0;
};

// A factory of the heavy industry sector.
class IFactoryObject : public virtual IProductionBuilding {};

// A mine.
class IMineObject : public virtual IProductionBuilding {};

}  // namespace fd

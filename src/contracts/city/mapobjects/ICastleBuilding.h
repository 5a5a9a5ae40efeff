#pragma once

#include "contracts/city/mapobjects/IMapBuilding.h"

namespace fd {

// A building that is repaired once before it works (the castle, the seaport).
class IRepairableBuilding {
public:
    IRepairableBuilding() = default;
    IRepairableBuilding(const IRepairableBuilding&) = delete;
    IRepairableBuilding& operator=(const IRepairableBuilding&) = delete;
    virtual ~IRepairableBuilding() = default;

    virtual bool IsRepaired() const = 0;
};

// The castle of the town. Declared as far as its view and its attention policy use it; the model
// comes with its own issue (until then the castle's kind is read as a default building). Its
// repair site is read through the roles the model implements: IUnlockableByCondition (whether it
// is available), IFulfillable, IBaseConsumer (ready to pick up, construction in progress) and
// IMapObjectConsumer (the requirements brought to it).
class ICastleBuilding : public virtual IMapBuilding, public virtual IRepairableBuilding {};

}  // namespace fd

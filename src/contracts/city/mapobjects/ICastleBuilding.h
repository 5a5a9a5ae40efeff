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

// The castle (kind CityHall: every building of that kind is a castle). Its repair site is read
// through the roles the model implements: IUnlockableByCondition (whether it is available),
// IFulfillable, IBaseConsumer (ready to pick up, construction in progress) and IMapObjectConsumer
// (the requirements brought to it); its rewards through IRewardAttention and ITimedRewards. Code
// that must tell the castle from another building of its kind tests for this interface.
class ICastleBuilding : public virtual IMapBuilding, public virtual IRepairableBuilding {};

}  // namespace fd

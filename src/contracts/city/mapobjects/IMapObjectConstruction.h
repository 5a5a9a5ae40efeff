#pragma once

#include <memory>

#include "contracts/city/mapobjects/IMapObjectFacet.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"

namespace fd {

class ITimer;

// The object's construction and its timers: where the build stands and the time left.
class IMapObjectConstruction : public virtual IMapObjectFacet {
public:
    virtual bool IsVerificated() const = 0;
    virtual void IsVerificated(bool value) = 0;
    virtual bool IsSkipped() const = 0;
    virtual void IsSkipped(bool value) = 0;
    virtual bool IsConstructFinished() const = 0;
    virtual void IsConstructFinished(bool value) = 0;
    virtual bool IsNeedWorker() const = 0;
    virtual void IsNeedWorker(bool value) = 0;
    virtual ExperienceType GetExperienceType() const = 0;
    virtual void SetExperienceType(ExperienceType value) = 0;
    // Fewer than 1 second of construction left.
    virtual bool IsConstructed() const = 0;
    virtual bool IsFunctionalConstructionComplete() const = 0;
    virtual bool IsUpgradingNow() const = 0;
    virtual bool IsTimerStarted() const = 0;
    virtual bool IsTimerFinished() const = 0;
    // Seconds of construction left (0 asks for an immediate finish, below 0 finished).
    virtual int CurrentConstructTime() const = 0;  // "building_build_time"
    virtual int CurrentTimerTime() const = 0;
    // Null while the object runs no such timer.
    virtual std::shared_ptr<ITimer> BuildTimer() const = 0;
    virtual std::shared_ptr<ITimer> MapObjectTimer() const = 0;
};

}  // namespace fd

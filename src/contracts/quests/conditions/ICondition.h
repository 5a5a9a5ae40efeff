#pragma once

#include <memory>
#include <string>

#include "contracts/data/conditions/ConditionData.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class ICondition;

// A condition's progress as the UI shows it: CurrentCount over NeededCount, with the icon of Id
// (a building type, a product, a quest, or 0) or of MapObjectId for kinds about a building level.
class Requirement {
public:
    Requirement() = default;
    Requirement(int id, int neededCount, int currentCount)
        : Id(id), NeededCount(neededCount), CurrentCount(currentCount) {}

    void SetMapObjId(const fd::MapObjectId& value) { MapObjectId = value; }

    int Id = 0;
    int NeededCount = 0;
    int CurrentCount = 0;
    fd::MapObjectId MapObjectId;
};

// Dispatched by a condition, with itself, each time its achieved flag is set to true.
class ConditionAchievedSignal : public signals::Signal<ICondition*> {};

// Dispatched by a kind when its progress moved without reaching the goal.
class AchievementConditionUpdateSignal : public signals::Signal<> {};

// One goal that the game checks by itself from game events. Made from a condition record (on a
// worker while an answer is read, so making one subscribes to nothing); its owner drives the
// lifecycle on the main thread: the Init* steps, then StartEvaluateCondition, which starts the
// listening, and Dispose, which ends it (harmless when repeated).
class ICondition {
public:
    virtual ~ICondition() = default;

    virtual int ConditionId() const = 0;
    virtual void ConditionId(int value) = 0;
    virtual ConditionTypes ConditionType() const = 0;
    virtual void ConditionType(ConditionTypes value) = 0;
    virtual int Level() const = 0;
    virtual void Level(int value) = 0;
    virtual int ViewLevel() const = 0;
    virtual void ViewLevel(int value) = 0;
    virtual MapObjectintTypes BuildingType() const = 0;
    virtual void BuildingType(MapObjectintTypes value) = 0;
    virtual BusinessSectorsTypes SectorsType() const = 0;
    virtual void SectorsType(BusinessSectorsTypes value) = 0;
    virtual ConditionAchievedSignal& SignalOnAchieved() = 0;
    virtual bool IsAchived() const = 0;
    virtual void IsAchived(bool value) = 0;
    virtual std::string Description() const = 0;
    virtual void InitServerBalanceData() = 0;
    virtual void InitServerStatesData() = 0;
    virtual void InitAchievedStateData() = 0;
    virtual void InitLocalStateData() = 0;
    virtual void InitFromPrototype(const ICondition& prototype) = 0;
    virtual void StartEvaluateCondition() = 0;
    virtual Requirement GetConditionRequirement() const = 0;
    virtual std::shared_ptr<ICondition> Clone() const = 0;
    virtual void Dispose() = 0;
};

// Optional second interface of the kinds that can be in progress before they count.
class IConditionWithProgress {
public:
    virtual ~IConditionWithProgress() = default;
    virtual bool IsInProgress() const = 0;
};

// The condition of a kind that has no class: never achieved, requirement (0, 0, 0).
class IUnknownCondition : public virtual ICondition {};

}  // namespace fd

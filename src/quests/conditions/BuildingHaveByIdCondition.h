#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class IMapObject;

// Have N buildings of one id ("value_1" BuildingId, "value_2" Level: the least level, 0 any;
// "value_3" RequiredNumber). At the start the maps of every sector with a view are counted; each
// later unblocked report of a building of the id recounts that building's sector alone (buildings
// of exactly the level) and tests the goal one frame later. Warehouses count from one level lower.
// Requirement (BuildingId, RequiredNumber, current) with the catalogue key (BuildingId, 0, Level or
// 1 for any level).
class BuildingHaveByIdCondition : public Condition, public IBuildingHaveByIdCondition {
public:
    int BuildingId() const override { return m_buildingId; }
    void BuildingId(int value) override { m_buildingId = value; }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }
    int CurrentNumber() const { return m_currentNumber; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitAchievedStateData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override;
    std::string Description() const override;
    void Dispose() override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IBuildingHaveByIdCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void UpdateMapObjectId();
    void RecalculateCurrentCount();
    void OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject, bool blocked);
    void CheckConditionSatisfied();
    // The catalogue name of the building at Level, else of its last entry; cached once found.
    std::string GetName() const;

    int m_buildingId = 0;
    int m_requiredNumber = 0;
    int m_currentNumber = 0;
    mutable std::string m_name;
    MapObjectId m_mapObjectId;
    signals::ScopedConnection m_listener;
    // The goal tests waiting for the next frame: they run also after Dispose, and are cancelled
    // when the condition goes.
    rx::CompositeDisposable m_pendingChecks;
};

}  // namespace fd

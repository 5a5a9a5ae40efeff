#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved when CoinsAmount ("value_1") coins were collected from commercial buildings of the
// type BuildingTypeId ("value_2"; below 1: of every type). No event of the game reports such
// coins, so it moves through the city statistics, which its local state reads; a quest restores
// its saved "value_1" (not lowered to the goal). Requirement (0, goal, count); the description is
// the base text unformatted.
class MCollectCoinsFromCommercialBuildingsCondition final
    : public CountingCondition,
      public ICollectCoinsFormCommercialBuildingsCondition {
public:
    Id_IMapObjectType BuildingTypeId() const override { return m_buildingTypeId; }
    void BuildingTypeId(Id_IMapObjectType value) override { m_buildingTypeId = value; }
    int CoinsAmount() const override { return m_requiredNumber; }
    void CoinsAmount(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override {}

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICollectCoinsFormCommercialBuildingsCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    // Counts coins of a building type when the filter takes it; reports the progress.
    void OnCoins(Id_IMapObjectType buildingType, int coins);

    Id_IMapObjectType m_buildingTypeId;
};

// Achieved when CollectTaxesNeed ("value_1") coins of city-hall taxes were collected, counted from
// the taxes service's collections. A quest restores its saved "value_1" (lowered to the goal); the
// local state starts from 0 and tests (a goal of 0 is met at once). Requirement (0, goal, count);
// description {0} goal.
class CollectTaxesCondition final : public CountingCondition, public ICollectTaxesCondition {
public:
    int CollectTaxesNeed() const override { return m_requiredNumber; }
    void CollectTaxesNeed(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_requiredNumber); }
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICollectTaxesCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd

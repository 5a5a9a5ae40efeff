#pragma once

#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/BuildingConditionKinds.h"

namespace fd {

// The kinds that count one event of a world object whose id ("value_1", 0 any) matches, toward the
// goal ("value_2"); the saved state holds the id and the count. Requirement (id, goal, count).

// 111: rock partitions extracted (OnExtractRocksSignal).
class ClickOnRocksCondition : public BuildingKindConditionOf<IClickOnRocksCondition> {
public:
    ClickOnRocksCondition() : BuildingKindConditionOf(false) {}
    int IdRock() const override { return m_subject; }
    void IdRock(int value) override { m_subject = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    std::string Description() const override;
};

// 102: boosters applied to generator characters (SignalUseCoffee, sent before the server answers).
class UseCoffeeTimesCondition : public BuildingKindConditionOf<IUseCoffeeTimesCondition> {
public:
    UseCoffeeTimesCondition() : BuildingKindConditionOf(false) {}
    int IdBooster() const override { return m_subject; }
    void IdBooster(int value) override { m_subject = value; }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    std::string Description() const override;
};

// 112: rocks cleared from the map after their last partition (ClearMineRockSignal) whose id matches
// IdRock ("value_2", 0 any) toward the goal ("value_1"); the saved state holds the count
// ("value_1") and IdRock ("value_2"). A known IdRock sets Level to the rock's last catalogue level.
// Requirement (IdRock, goal, count).
class ClearRocksCondition : public BuildingKindConditionOf<IClearRocksCondition> {
public:
    ClearRocksCondition() : BuildingKindConditionOf(false) {}
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int IdRock() const override { return m_subject; }
    void IdRock(int value) override { m_subject = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    void ParametersRead() override;
};

// 113: the buildings yielded by claimed rock partitions (OnDigBuildingsCountSignal): a partition of
// a matching rock (IdRock "value_2", 0 any) adds its entries of IdBuildingReward ("value_1", 0
// any) toward the goal ("value_3"); the saved state holds both ids and the count ("value_3").
// Requirement (0, goal, the goal once achieved, else the count).
class RocksSpawnAmountCondition : public ConditionKindOf<IRocksSpawnAmountCondition> {
public:
    int IdBuildingReward() const override { return m_idBuildingReward; }
    void IdBuildingReward(int value) override { m_idBuildingReward = value; }
    int IdRock() const override { return m_idRock; }
    void IdRock(int value) override { m_idRock = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override;
    std::string Description() const override;

protected:
    void CopyMembers(ICondition& target) const override;

private:
    int m_idBuildingReward = 0;
    int m_idRock = 0;
};

// 83: collected objects (CollectMapBuildingSignal: debris, gems, reward objects, crops) of the type
// IdDebris ("value_1", 0 any) at exactly Level ("value_2") toward the goal ("value_3"). While it
// runs below the goal, its type and level are on the map's list of debris highlighted for quests;
// the goal and Dispose take them off. Requirement (IdDebris, goal, count).
class CollectDebrisTimesCondition : public BuildingKindConditionOf<ICollectDebrisTimesCondition> {
public:
    CollectDebrisTimesCondition() : BuildingKindConditionOf(true) {}
    int IdDebris() const override { return m_subject; }
    void IdDebris(int value) override { m_subject = value; }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    void Dispose() override;
    std::string Description() const override;

private:
    void Highlight(bool on);

    bool m_highlighted = false;
};

// 65: reached when the unlock-sector service holds no locked hut, tested at the start and at each
// OnUnlockedAllHutsSignal (an update while huts remain). Requirement (0, 1, 1 once achieved).
class RemoveAllHutsCondition : public ConditionKindOf<IRemoveAllHutsCondition> {
public:
    RemoveAllHutsCondition() : ConditionKindOf(false) {}
    void InitServerBalanceData() override {}
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override { return FormatDescription(-1, {}); }

private:
    bool NoHutLocked() const;
};

// The generator kinds: the goal ("value_1") and the generator character (CharacterId "value_2",
// an exact id); the saved state holds the count ("value_1") and the id. Each answered claim at the
// generator (SignalOnSeedCollected) adds what Step says. Requirement (CharacterId, goal, count).
template <typename I>
class GeneratorClaimCondition : public ConditionKindOf<I> {
public:
    int RequiredNumber() const override { return this->m_requiredNumber; }
    void RequiredNumber(int value) override { this->m_requiredNumber = value; }
    int CharacterId() const override { return m_characterId; }
    void CharacterId(int value) override { m_characterId = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;

protected:
    void CopyMembers(ICondition& target) const override;
    int RequirementId() const override { return m_characterId; }
    // What one claim that spawned `spawned` objects adds.
    virtual int Step(int spawned) const = 0;
    // Whether the generator shows as a walking character, for which the base text is worded.
    bool ViewTakesBaseText() const;

    int m_characterId = 0;
};

// 86: each answered claim counts 1.
class GeneratorClickTimesCondition : public GeneratorClaimCondition<IGeneratorClickTimesCondition> {
public:
    std::string Description() const override;

protected:
    int Step(int /*spawned*/) const override { return 1; }
};

// 85: each answered claim counts the objects it spawned.
class GeneratorSpawnAmountCondition : public GeneratorClaimCondition<IGeneratorSpawnAmountCondition> {
public:
    std::string Description() const override;

protected:
    int Step(int spawned) const override { return spawned; }
};

}  // namespace fd

#pragma once

#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/BuildingConditionKinds.h"
#include "quests/conditions/ConditionKindOf.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class IMapObject;

// The two kinds of one discovered building id: BuildingId ("value_1", also of the saved state)
// with a catalogue key (BuildingId, Level, 0) rebuilt whenever either changes, tested against the
// discovery service at the start. Requirement (BuildingId, 1, 1 once achieved) with the key. A
// prototype of another kind is skipped.
template <typename I>
class DiscoveredBuildingCondition : public ConditionKindOf<I> {
public:
    int BuildingId() const override { return m_buildingId; }
    void BuildingId(int value) override {
        m_buildingId = value;
        RebuildKey();
    }

    void InitLocalStateData() override {}
    void InitAchievedStateData() override { Condition::InitAchievedStateData(); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    Requirement GetConditionRequirement() const override;
    std::string Description() const override {
        return this->FormatDescription(-1, {this->BuildingText(m_buildingId)});
    }

protected:
    void CopyMembers(ICondition& target) const override;
    void RebuildKey() { m_mapObjectId = MapObjectId::Make(m_buildingId, 0, this->Level()); }
    // Whether the discovery service reports the building id (at Level when `atLevel`).
    bool Discovered(bool atLevel) const;

    int m_buildingId = 0;
    MapObjectId m_mapObjectId;
};

// 84: any level of BuildingId discovered; each SignalMapObjectTypeDiscovered of an unblocked
// object of the id tests the service again and dispatches the update (also right after the
// achievement).
class DiscoveryByIdCondition final : public DiscoveredBuildingCondition<IDiscoveryByIdCondition> {
public:
    void InitServerBalanceData() override;
    void StartEvaluateCondition() override;
};

// 92: BuildingId at exactly Level ("value_2", also of the saved state) discovered; the first
// SignalMapObjectLevelDiscovered of that id and level achieves it, without an update.
class DiscoverBuildingByIdLevelCondition final
    : public DiscoveredBuildingCondition<IDiscoverBuildingByIdLevelCondition> {
public:
    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void StartEvaluateCondition() override;
};

// 91: newly discovered building ids (SignalMapObjectTypeDiscovered) whose map object kind is
// BuildingType ("value_1", the base field; 0 only kind None) toward the goal ("value_2"); the saved
// state holds the kind and the count. Requirement (BuildingType, goal, count).
class DiscoveryByTypeCondition final : public ConditionKindOf<IDiscoveryByTypeCondition> {
public:
    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    void CopyMembers(ICondition& target) const override;
    int RequirementId() const override { return static_cast<int>(BuildingType()); }

private:
    void ReadKind();
};

// The platform kinds: PlatformId ("value_1", a platform's building id, 0 any) and the goal; each
// building a platform accepts (SignalOnPlatformDropped) may count, silently below the goal.
// Requirement (PlatformId, goal, count).
template <typename I>
class PlatformDropCondition : public ConditionKindOf<I> {
public:
    int PlatformId() const override { return m_platformId; }
    void PlatformId(int value) override { m_platformId = value; }
    int RequiredNumber() const override { return this->m_requiredNumber; }
    void RequiredNumber(int value) override { this->m_requiredNumber = value; }

    Requirement GetConditionRequirement() const override {
        return {m_platformId, this->m_requiredNumber, this->m_currentNumber};
    }

protected:
    using ConditionKindOf<I>::ConditionKindOf;
    bool PlatformMatches(const IMapObject& platform) const;

    int m_platformId = 0;
};

// 133: buildings of RequirementId ("value_2", 0 any) accepted, toward the goal ("value_3"); the
// saved state holds both ids and the count ("value_3"). The key of its requirement stays empty.
class AddRequirementToPlatformCondition final
    : public PlatformDropCondition<IAddRequirementToPlatformCondition> {
public:
    AddRequirementToPlatformCondition() : PlatformDropCondition(true) {}
    int RequirementId() const override { return m_requirementId; }
    void RequirementId(int value) override { m_requirementId = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override {
        return FormatDescription(-1, {std::to_string(m_requiredNumber)});
    }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    int m_requirementId = 0;
};

// 134: drops after which the platform is fulfilled, toward the goal ("value_2"); the saved state
// holds PlatformId and the count ("value_2"). The achieved-state record keeps the count.
class CompletePlatformCondition final : public PlatformDropCondition<ICompletePlatformCondition> {
public:
    CompletePlatformCondition() : PlatformDropCondition(false) {}

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override { return FormatDescription(-1, {}); }

protected:
    void CopyMembers(ICondition& target) const override;
};

// Not made from a record: the building shop makes the key's building id available at the key's
// level or above (any level for 0): at the start when its list holds such an available item, else
// at the first DiscoveryMapObject of such a key. The key comes from "value_1" (building id) and
// "value_2" (level) when both parse. Requirement (the key's building id, 1, 1 once achieved).
class DiscoveryInBuildingShopCondition final : public ConditionKindOf<IDiscoveryInBuildingShopCondition> {
public:
    fd::MapObjectId MapObjectId() const override { return m_key; }
    void MapObjectId(const fd::MapObjectId& value) override { m_key = value; }

    void InitLocalStateData() override {}
    void InitAchievedStateData() override { Condition::InitAchievedStateData(); }
    void InitServerBalanceData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {m_key.Id, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override { return FormatDescription(-1, {BuildingText(m_key.Id)}); }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    bool LevelMatches(int level) const { return m_key.Level == 0 || level >= m_key.Level; }

    fd::MapObjectId m_key;
};

}  // namespace fd

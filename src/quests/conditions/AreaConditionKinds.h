#pragma once

#include <string>
#include <utility>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/ConditionKindOf.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class IBusinessSector;
class IDepositConsumer;
class MapObjectView;

// The kinds that count every dispatch of their signal toward the goal ("value_1"); the saved
// state holds the count ("value_1"). `AchievedFillsCount`: whether the achieved-state record sets
// the count to the goal. Requirement (0, goal, the goal once achieved, else the count).
template <typename I, bool AchievedFillsCount>
class EveryEventCountCondition : public ConditionKindOf<I> {
public:
    int RequiredCount() const override { return this->m_requiredNumber; }
    void RequiredCount(int value) override { this->m_requiredNumber = value; }

    void InitServerBalanceData() override { this->ReadIntParameter("value_1", this->m_requiredNumber); }
    void InitServerStatesData() override {
        Condition::InitServerStatesData();
        this->ReadIntParameter("value_1", this->m_currentNumber);
    }
    void InitFromPrototype(const ICondition& prototype) override {
        Condition::InitFromPrototype(prototype);
        if (const auto* same = dynamic_cast<const I*>(&prototype)) {
            this->m_requiredNumber = same->RequiredCount();
        }
    }
    Requirement GetConditionRequirement() const override {
        return {0, this->m_requiredNumber,
                this->IsAchived() ? this->m_requiredNumber : this->m_currentNumber};
    }
    std::string Description() const override { return this->FormatDescription(-1, {this->m_requiredNumber}); }

protected:
    EveryEventCountCondition() : ConditionKindOf<I>(AchievedFillsCount) {}

    // Below the goal, counts one for each dispatch of S.
    template <typename S>
    void CountEvery() {
        this->StartCounting([this] { this->template ListenTo<S>([this](auto&&...) { this->CountOne(); }); });
    }

    void CopyMembers(ICondition& target) const override {
        Condition::CopyMembers(target);
        if (auto* same = dynamic_cast<I*>(&target)) {
            same->RequiredCount(this->m_requiredNumber);
        }
    }
};

// 115: every unlocked cloud (SignalCloudRemoved).
class AmountUnlockCloudsCondition final
    : public EveryEventCountCondition<IAmountUnlockCloudsCondition, true> {
public:
    void StartEvaluateCondition() override;
};

// 118: every deposit dropped, whatever its target (SignalOnDepositAdded).
class DragLockedAreaRequirementsCondition final
    : public EveryEventCountCondition<IDragLockedAreaRequirementsCondition, false> {
public:
    void StartEvaluateCondition() override;
};

// 109: reached when the cloud of CloudId ("value_1", also of the saved state) is gone: once the
// clouds service is ready (at the start, else at FinishApplicationInitSignal) a cloud it no longer
// holds achieves it at once, otherwise the removal of that cloud (SignalCloudRemoved) does.
// Requirement (0, 1, 1 once achieved).
class UnlockCloudCondition final : public ConditionKindOf<IUnlockCloudCondition> {
public:
    UnlockCloudCondition() : ConditionKindOf(false) {}
    int CloudId() const override { return m_cloudId; }
    void CloudId(int value) override { m_cloudId = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_cloudId); }
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override { return FormatDescription(-1, {}); }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    void CloudStep();

    int m_cloudId = 0;
};

// 29: locked sub-sectors unlocked (SignalOnSubSectorUnlocked; huts never count). With AreaId
// ("value_3") only that area counts and achieves at once; without it every sub-sector of
// BusinessSectorId ("value_1", 0 any) counts one toward Amount ("value_2"). The saved state holds
// the business sector and the count ("value_2", 0 when missing). The local state takes the count
// from the city statistics (Amount when AreaId is no longer locked). Requirement (BusinessSectorId,
// 1, 1 or 0) with AreaId, else (BusinessSectorId, Amount, count).
class UnlockSectorForConstruction final : public ConditionKindOf<IUnlockSectorForConstruction> {
public:
    int Amount() const override { return m_requiredNumber; }
    void Amount(int value) override { m_requiredNumber = value; }
    Id<IBusinessSector> BusinessSectorId() const override { return Id<IBusinessSector>(m_businessSectorId); }
    void BusinessSectorId(Id<IBusinessSector> value) override { m_businessSectorId = value.Value(); }
    int AreaId() const override { return m_areaId; }
    void AreaId(int value) override { m_areaId = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitLocalStateData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override;
    std::string Description() const override;

protected:
    void CopyMembers(ICondition& target) const override;

private:
    int m_businessSectorId = 0;
    int m_areaId = 0;
};

// Not made from a record: reached at the first update of the player's business sectors
// (SignalOnUserBusinessSectorsUpdate) that lists BusinessSectorId, which only a prototype gives.
// Requirement (BusinessSectorId, 1, 0).
class BusinessSectorOpenedCondition final : public ConditionKindOf<IBusinessSectorOpendCondition> {
public:
    BusinessSectorsTypes BusinessSectorId() const override { return m_sector; }
    void BusinessSectorId(BusinessSectorsTypes value) override { m_sector = value; }

    // The kind reads no balance parameters: logged.
    void InitServerBalanceData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {static_cast<int>(m_sector), 1, 0}; }
    std::string Description() const override { return FormatDescription(-1, {}); }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    BusinessSectorsTypes m_sector = BusinessSectorsTypes::Global;
};

// 119: the deposit points (total less remaining, truncated) of the locked area Id ("value_1") on
// the map of Sector ("value_3"), else of the building whose map id is Id, reach the goal
// ("value_2"); the count follows the target at the start and at each deposit dropped onto it. A
// target that is gone is taken as filled. A target that takes no deposits, or a signalled view that
// is no map object view, is a configuration error: logged, and the condition stays idle.
// Requirement (0, goal, the goal once achieved, else the count).
class ReachValueDepositsPointsConditions final : public ConditionKindOf<IReachValueDepositsPointConditions> {
public:
    ReachValueDepositsPointsConditions() : ConditionKindOf(false) {}
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int Id() const override { return m_id; }
    void Id(int value) override { m_id = value; }
    BusinessSectorsTypes Sector() const override { return m_sector; }
    void Sector(BusinessSectorsTypes value) override { m_sector = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {0, m_requiredNumber, IsAchived() ? m_requiredNumber : m_currentNumber};
    }
    std::string Description() const override { return FormatDescription(-1, {m_requiredNumber}); }

protected:
    void CopyMembers(ICondition& target) const override;

private:
    MapObjectView* TargetView() const;
    // The target's consumer; null (with the configuration error logged) when it takes no deposits.
    const IDepositConsumer* ConsumerOf(const MapObjectView& view) const;
    void WrongConfig(const std::string& what) const;

    int m_id = 0;
    BusinessSectorsTypes m_sector = BusinessSectorsTypes::Global;
};

}  // namespace fd

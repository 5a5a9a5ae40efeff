// The trigger kinds on how the player opens up the city: clouds removed, locked sectors unlocked,
// tapped or lowered in level, huts cleared, deposits and requirement buildings dropped onto locked
// sectors and ruins, ruins and buildings repaired, mine rocks dug and cleared with the rewards
// they spawn, and debris collected.
//
// Three shapes: counting kinds add to their progress at each matching event and fire whenever the
// progress then reaches the amount (progress starts at 0 and survives deactivation, except that of
// AreaCleanedConditionTrigger); state kinds judge the current state at activation and fire when it
// holds, then fire on their event; event kinds fire on each matching event only.

#include <memory>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/CloudsService.h"
#include "city/map/LockedAreaSignals.h"
#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/MineSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/ConditionTrigger.h"
#include "triggers/TriggerKinds.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {
namespace {

// The id of a locked sector's record; 0 when it has none.
int AreaIdOf(const ILockedSector* record) {
    return record != nullptr ? record->SectorId().Value() : 0;
}

// Whether a locked sector's record is a hut's (a record of another class counts as none).
bool AreaIsHut(const ILockedSector* record) {
    const auto* sector = dynamic_cast<const CitySector*>(record);
    return sector != nullptr && sector->Type == SectorType::Hut;
}

// --- Clouds --------------------------------------------------------------------------------------

// UnlockCloud (109): the cloud of "value_1" is removed. Until the clouds service has started (or
// without it) no cloud is known, so activation judges nothing and IsCompleted answers false.
class UnlockCloudConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalCloudRemoved).IfBound(jCloudsService);
    }

    bool IsCompleted() override {
        return jCloudsService != nullptr && jCloudsService->IsInited() &&
               jCloudsService->GetCloud(m_cloudId) == nullptr;
    }

protected:
    void InitServerData() override { m_cloudId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalCloudRemoved->AddListener([this](int cloudId) {
            if (cloudId == m_cloudId) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalCloudRemoved* jSignalCloudRemoved = nullptr;
    CloudsService* jCloudsService = nullptr;
    int m_cloudId = 0;
};

// AmountUnlockClouds (115): "value_1" clouds removed.
class AmountUnlockCloudsConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalCloudRemoved);
    }

protected:
    void InitServerData() override { m_triggerAmount = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalCloudRemoved->AddListener([this](int /*cloudId*/) {
            ++m_currentAmount;
            if (m_currentAmount >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalCloudRemoved* jSignalCloudRemoved = nullptr;
    int m_triggerAmount = 0;
    int m_currentAmount = 0;
};

// --- Locked sectors ------------------------------------------------------------------------------

// UnlockSectorsForConstructions (29). With an area id ("value_3") it waits for that sector to be
// unlocked (area mode); with area id 0 it counts the unlocked sectors of the business sector
// "value_1" until there are "value_2" (count mode). Hut sectors never count. Deactivation clears
// the count. Without the sector unlock service no sector's state is known: area mode then fires on
// the unlock only.
class AreaCleanedConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnSubSectorUnlocked).IfBound(jUnlockSectorService);
    }

    // With an amount: only in area mode, once the sector is no longer locked (what count mode has
    // counted does not tell). Without one: in count mode always, in area mode as with one.
    bool IsCompleted() override { return m_areaId == 0 ? m_needAmount == 0 : AreaUnlocked(); }

protected:
    void InitServerData() override {
        m_businessSectorId = Id<IBusinessSector>(IntParam("value_1"));
        m_needAmount = IntParam("value_2");
        m_areaId = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(
            jSignalOnSubSectorUnlocked->AddListener([this](const std::shared_ptr<ICityLockedSector>& area) {
                if (area != nullptr) {
                    OnUnlocked(*area);
                }
            }));
    }
    void OnDeactivate() override {
        ConditionTrigger::OnDeactivate();
        m_curAmount = 0;
    }
    void IsCompleteOnActivate() override {
        if (m_areaId == 0 ? m_needAmount == 0 : AreaUnlocked()) {
            PushHintTriggeredEvent();
        }
    }

private:
    void OnUnlocked(const ICityLockedSector& area) {
        const std::shared_ptr<ILockedSector> record = area.GetLockedSector();
        if (AreaIsHut(record.get())) {
            return;
        }
        if (m_areaId != 0) {
            if (AreaIdOf(record.get()) == m_areaId) {
                PushHintTriggeredEvent();
            }
            return;
        }
        if (area.GetBusinessSectorId() == m_businessSectorId) {
            ++m_curAmount;
            if (m_curAmount >= m_needAmount) {
                PushHintTriggeredEvent();
            }
        }
    }

    bool AreaUnlocked() const {
        return jUnlockSectorService != nullptr &&
               jUnlockSectorService->GetLockedSectorById(m_areaId) == nullptr;
    }

    SignalOnSubSectorUnlocked* jSignalOnSubSectorUnlocked = nullptr;
    IUnlockSectorService* jUnlockSectorService = nullptr;
    Id<IBusinessSector> m_businessSectorId;
    int m_needAmount = 0;
    int m_areaId = 0;
    int m_curAmount = 0;
};

// ClickOnLockedArea (71): the locked sector "value_1" is tapped; activation fires when no sector
// of that id is locked any more (also when the parameter is missing: no sector has id 0). Without
// the sector unlock service activation judges nothing.
class LockedAreaClickConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnLockedSubSectorTap).IfBound(jUnlockSectorService);
    }

protected:
    void InitServerData() override { m_mapObjectId = IntParam("value_1"); }
    void OnActivate() override {
        Listen(
            jSignalOnLockedSubSectorTap->AddListener([this](const std::shared_ptr<CityLockedSector>& area) {
                // A tap report without a sector is ignored.
                if (area != nullptr && area->LockedSector != nullptr &&
                    area->LockedSector->Id.Value() == m_mapObjectId) {
                    PushHintTriggeredEvent();
                }
            }));
    }
    void IsCompleteOnActivate() override {
        if (jUnlockSectorService != nullptr &&
            jUnlockSectorService->GetLockedSectorById(m_mapObjectId) == nullptr) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalOnLockedSubSectorTap* jSignalOnLockedSubSectorTap = nullptr;
    IUnlockSectorService* jUnlockSectorService = nullptr;
    int m_mapObjectId = 0;
};

// ChangeMultiSectorState (66): the multi-level sector "value_1" stands at level "value_2" (a
// sector no longer locked stands at 0). Without the sector unlock service activation judges
// nothing.
class MultiSectorConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalStateMultiSector).IfBound(jUnlockSectorService);
    }

protected:
    void InitServerData() override {
        m_sectorId = IntParam("value_1");
        m_level = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jSignalStateMultiSector->AddListener([this](int sectorId, int level) {
            if (sectorId == m_sectorId && level == m_level) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (jUnlockSectorService == nullptr) {
            return;
        }
        const std::shared_ptr<CityLockedSector> area = jUnlockSectorService->GetLockedSectorById(m_sectorId);
        if ((area != nullptr ? area->CurrentLevel : 0) == m_level) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalStateMultiSector* jSignalStateMultiSector = nullptr;
    IUnlockSectorService* jUnlockSectorService = nullptr;
    int m_sectorId = 0;
    int m_level = 0;
};

// RemoveAllHuts (65): no hut sector is locked. Without the sector unlock service activation
// judges nothing.
class RemoveAllHutsConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jOnUnlockedAllHutsSignal).IfBound(jUnlockSectorService);
    }

protected:
    void InitServerData() override {}
    void OnActivate() override {
        Listen(jOnUnlockedAllHutsSignal->AddListener([this]() { PushHintTriggeredEvent(); }));
    }
    void IsCompleteOnActivate() override {
        if (jUnlockSectorService != nullptr && jUnlockSectorService->GetHutsAmount() == 0) {
            PushHintTriggeredEvent();
        }
    }

private:
    OnUnlockedAllHutsSignal* jOnUnlockedAllHutsSignal = nullptr;
    IUnlockSectorService* jUnlockSectorService = nullptr;
};

// DragLockedAreaRequirements (118): "value_1" deposits dropped onto deposit consumers.
class DragLockedAreaRequirementsConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnDepositAdded);
    }

    bool IsCompleted() override { return m_currentCapacity >= m_triggerAmount; }

protected:
    void InitServerData() override { m_triggerAmount = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalOnDepositAdded->AddListener([this](IMapObjectView* /*consumer*/) {
            ++m_currentCapacity;
            if (m_currentCapacity >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalOnDepositAdded* jSignalOnDepositAdded = nullptr;
    int m_triggerAmount = 0;
    int m_currentCapacity = 0;
};

// --- Mine rocks ----------------------------------------------------------------------------------

// ClickOnRocks (111): "value_2" digs on the rock "value_1" (any rock for 0).
class ClickOnRocksConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jOnDigMineSignal);
    }

protected:
    void InitServerData() override {
        m_idRock = IntParam("value_1");
        m_triggerCount = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jOnDigMineSignal->AddListener([this](int rockId) {
            if (m_idRock != 0 && rockId != m_idRock) {
                return;
            }
            ++m_currentCount;
            if (m_currentCount >= m_triggerCount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {}

private:
    OnDigMineSignal* jOnDigMineSignal = nullptr;
    int m_idRock = 0;
    int m_triggerCount = 0;
    int m_currentCount = 0;
};

// ClearRocks (112): "value_1" cleared rocks of id "value_2" (any rock for 0); the keys lie the
// other way round than the dig kind's.
class ClearRocksConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jClearMineRockSignal);
    }

protected:
    void InitServerData() override {
        m_triggerCount = IntParam("value_1");
        m_idRock = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jClearMineRockSignal->AddListener([this](int rockId) {
            if (m_idRock != 0 && rockId != m_idRock) {
                return;
            }
            ++m_currentCount;
            if (m_currentCount >= m_triggerCount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {}

private:
    ClearMineRockSignal* jClearMineRockSignal = nullptr;
    int m_triggerCount = 0;
    int m_idRock = 0;
    int m_currentCount = 0;
};

// RocksSpawnAmount (113): "value_3" claimed dig rewards of building "value_1" (any for 0) from the
// rock "value_2" (any for 0). A claim that adds nothing does not fire.
class RocksSpawnAmountConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jOnDigBuildingsCountSignal);
    }

protected:
    void InitServerData() override {
        m_idBuildingReward = IntParam("value_1");
        m_idRock = IntParam("value_2");
        m_triggerCount = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jOnDigBuildingsCountSignal->AddListener(
            [this](int rockId, const std::vector<std::shared_ptr<MineRewardData>>& rewards) {
                OnClaimed(rockId, rewards);
            }));
    }
    void IsCompleteOnActivate() override {}

private:
    void OnClaimed(int rockId, const std::vector<std::shared_ptr<MineRewardData>>& rewards) {
        if (m_idRock != 0 && rockId != m_idRock) {
            return;
        }
        int matching = 0;
        for (const std::shared_ptr<MineRewardData>& reward : rewards) {
            if (reward != nullptr && (m_idBuildingReward == 0 || reward->BuildingId == m_idBuildingReward)) {
                ++matching;
            }
        }
        if (matching < 1) {
            return;
        }
        m_currentCount += matching;
        if (m_currentCount >= m_triggerCount) {
            PushHintTriggeredEvent();
        }
    }

    OnDigBuildingsCountSignal* jOnDigBuildingsCountSignal = nullptr;
    int m_idBuildingReward = 0;
    int m_idRock = 0;
    int m_triggerCount = 0;
    int m_currentCount = 0;
};

// --- Debris and ruins ----------------------------------------------------------------------------

// PickDebris (83): "value_3" collected objects of building "value_1" (any for 0) at exactly the
// level "value_2" (so level 0 when it is missing).
class CollectDebrisTimesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jCollectMapBuildingSignal);
    }

protected:
    void InitServerData() override {
        m_debrisID = IntParam("value_1");
        m_level = IntParam("value_2");
        m_triggerAmount = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jCollectMapBuildingSignal->AddListener([this](const std::shared_ptr<IMapObject>& collected) {
            if (collected == nullptr ||
                (m_debrisID != 0 && collected->ObjectTypeID().Value() != m_debrisID) ||
                collected->Level() != m_level) {
                return;
            }
            ++m_currentNumber;
            if (m_currentNumber >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    CollectMapBuildingSignal* jCollectMapBuildingSignal = nullptr;
    int m_debrisID = 0;
    int m_level = 0;
    int m_triggerAmount = 0;
    int m_currentNumber = 0;
};

// DragRuinRequirements (122): "value_1" requirement buildings dropped onto ruins, repairable
// buildings or dwellings of building "value_2" (any for 0), each reporting level 0 or the level
// "value_3" (so, with the level parameter 0, only drops that report level 0 count).
class DragRuinRequirementsConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalDragRuinRequirement);
    }

    bool IsCompleted() override { return m_currentCapacity >= m_triggerAmount; }

protected:
    void InitServerData() override {
        m_triggerAmount = IntParam("value_1");
        m_id = IntParam("value_2");
        m_level = IntParam("value_3");
    }
    void OnActivate() override {
        Listen(jSignalDragRuinRequirement->AddListener([this](int buildingId, int level) {
            if ((m_id != 0 && buildingId != m_id) || (level != 0 && level != m_level)) {
                return;
            }
            ++m_currentCapacity;
            if (m_currentCapacity >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalDragRuinRequirement* jSignalDragRuinRequirement = nullptr;
    int m_triggerAmount = 0;
    int m_id = 0;
    int m_level = 0;
    int m_currentCapacity = 0;
};

// CompletelyRepairRuins (123): "value_1" ruins of id "value_2" (any for 0) repaired completely.
class CompletelyRepairRuinsConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalCompletedRepairRuin);
    }

    bool IsCompleted() override { return m_currentCapacity >= m_triggerAmount; }

protected:
    void InitServerData() override {
        m_triggerAmount = IntParam("value_1");
        m_id = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jSignalCompletedRepairRuin->AddListener([this](int ruinId) {
            if (m_id != 0 && ruinId != m_id) {
                return;
            }
            ++m_currentCapacity;
            if (m_currentCapacity >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalCompletedRepairRuin* jSignalCompletedRepairRuin = nullptr;
    int m_triggerAmount = 0;
    int m_id = 0;
    int m_currentCapacity = 0;
};

// RepairBuilding (33): a building of id "value_1" is repaired. Activation fires when none of the
// objects of that id on its map (the map of the first sector of its catalogue entry; the global
// map for an entry without sectors) still has products to unlock; not without a catalogue entry
// or a list of such objects. Objects that are not buildings have nothing to unlock.
class RepairBuildingConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnBuildingRepaired)(jMapObjectsData)(jGameManager);
    }

protected:
    void InitServerData() override { m_buildingToRepairID = Id_IMapObjectType(IntParam("value_1")); }
    void OnActivate() override {
        Listen(jSignalOnBuildingRepaired->AddListener(
            [this](Id_IMapObjectType buildingId, Id_IMapObject /*mapId*/) {
                if (buildingId == m_buildingToRepairID) {
                    PushHintTriggeredEvent();
                }
            }));
    }
    void IsCompleteOnActivate() override {
        if (NothingLeftToRepair()) {
            PushHintTriggeredEvent();
        }
    }

private:
    bool NothingLeftToRepair() const {
        const IMapObjectsData::Entry entry = jMapObjectsData->GetByBuildingId(m_buildingToRepairID.Value());
        if (entry == nullptr) {
            return false;
        }
        const auto sectors = entry->SectorIds();
        const BusinessSectorsTypes sector =
            sectors != nullptr && !sectors->empty() ? sectors->front() : BusinessSectorsTypes::Global;
        const IGameManager::MapObjects* objects =
            jGameManager->FindAllMapObjectsOnMapByType(sector, m_buildingToRepairID.Value());
        if (objects == nullptr) {
            return false;
        }
        for (const std::shared_ptr<IMapObject>& object : *objects) {
            const auto* building = dynamic_cast<const IMapBuilding*>(object.get());
            if (building != nullptr && building->ProductsToUnlock() != nullptr) {
                return false;
            }
        }
        return true;
    }

    SignalOnBuildingRepaired* jSignalOnBuildingRepaired = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IGameManager* jGameManager = nullptr;
    Id_IMapObjectType m_buildingToRepairID;
};

// In the order of their condition kinds.
constexpr TriggerKind kAreaTriggerKinds[] = {
    {ConditionTypes{29}, "AreaCleanedConditionTrigger", &MakeTrigger<AreaCleanedConditionTrigger>},
    {ConditionTypes{33}, "RepairBuildingConditionTrigger", &MakeTrigger<RepairBuildingConditionTrigger>},
    {ConditionTypes{65}, "RemoveAllHutsConditionTrigger", &MakeTrigger<RemoveAllHutsConditionTrigger>},
    {ConditionTypes{66}, "MultiSectorConditionTrigger", &MakeTrigger<MultiSectorConditionTrigger>},
    {ConditionTypes{71}, "LockedAreaClickConditionTrigger", &MakeTrigger<LockedAreaClickConditionTrigger>},
    {ConditionTypes{83}, "CollectDebrisTimesConditionTrigger",
     &MakeTrigger<CollectDebrisTimesConditionTrigger>},
    {ConditionTypes{109}, "UnlockCloudConditionTrigger", &MakeTrigger<UnlockCloudConditionTrigger>},
    {ConditionTypes{111}, "ClickOnRocksConditionTrigger", &MakeTrigger<ClickOnRocksConditionTrigger>},
    {ConditionTypes{112}, "ClearRocksConditionTrigger", &MakeTrigger<ClearRocksConditionTrigger>},
    {ConditionTypes{113}, "RocksSpawnAmountConditionTrigger", &MakeTrigger<RocksSpawnAmountConditionTrigger>},
    {ConditionTypes{115}, "AmountUnlockCloudsConditionTrigger",
     &MakeTrigger<AmountUnlockCloudsConditionTrigger>},
    {ConditionTypes{118}, "DragLockedAreaRequirementsConditionTrigger",
     &MakeTrigger<DragLockedAreaRequirementsConditionTrigger>},
    {ConditionTypes{122}, "DragRuinRequirementsConditionTrigger",
     &MakeTrigger<DragRuinRequirementsConditionTrigger>},
    {ConditionTypes{123}, "CompletelyRepairRuinsConditionTrigger",
     &MakeTrigger<CompletelyRepairRuinsConditionTrigger>},
};

}  // namespace

std::span<const TriggerKind> AreaTriggerKinds() {
    return kAreaTriggerKinds;
}

}  // namespace fd

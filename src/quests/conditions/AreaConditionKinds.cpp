/*
 * Evaluates the quest conditions about clouds, locked sectors, business sectors and deposits.
 * Parameters and progress come from balance records, saved state or a prototype;
 * StartEvaluateCondition then subscribes to a game signal, and the handler counts or achieves. The
 * kinds that subscribe directly first drop earlier listeners and stop if the condition is already
 * achieved. The single-cloud and deposit-point kinds also inspect the map at the start, because
 * what they wait for may have happened before they began to listen.
 */
#include "quests/conditions/AreaConditionKinds.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/LockedAreaSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/ICloudsService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConditionKinds.h"
#include "platform/localization/TranslationTable.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// ---- 115 and 118 ----

void AmountUnlockCloudsCondition::StartEvaluateCondition() {
    // The id carried by the signal is not looked at, so clouds 3 and 8 being removed add two, in
    // either order.
    CountEvery<SignalCloudRemoved>();
}

void DragLockedAreaRequirementsCondition::StartEvaluateCondition() {
    // Nothing filters by target here, unlike in ReachValueDepositsPointsConditions, which compares
    // the view's id before it reacts.
    CountEvery<SignalOnDepositAdded>();
}

// ---- 109 ----

void UnlockCloudCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // The saved value_1 is the cloud id again and not a count, since this kind has no partial
    // progress to restore.
    ReadIntParameter("value_1", m_cloudId);
}

void UnlockCloudCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    // The cast is to the concrete class because the private field is read directly; a prototype of
    // another class leaves m_cloudId as it was. CopyMembers goes through the interface and its
    // setter instead.
    if (const auto* same = dynamic_cast<const UnlockCloudCondition*>(&prototype)) {
        m_cloudId = same->m_cloudId;
    }
}

void UnlockCloudCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IUnlockCloudCondition*>(&target)) {
        same->CloudId(m_cloudId);
    }
}

void UnlockCloudCondition::StartEvaluateCondition() {
    // Earlier subscriptions go first, so starting again does not leave an old handler beside the
    // new one.
    StopListening();
    if (IsAchived()) {
        return;
    }
    const auto* clouds = Service<ICloudsService>();
    // CloudStep takes an absent cloud as a removed one, so it may only ask once the service has
    // its data. Until then the step is put off to the end of application start.
    if (clouds != nullptr && clouds->IsInited()) {
        CloudStep();
        return;
    }
    ListenTo<FinishApplicationInitSignal>([this] { CloudStep(); });
}

void UnlockCloudCondition::CloudStep() {
    // When the step was reached through FinishApplicationInitSignal, this ends that subscription,
    // leaving only the one for cloud removal.
    StopListening();
    const auto* clouds = Service<ICloudsService>();
    // A cloud removed before this point will not be signalled again, so its absence achieves the
    // condition here. A service still missing at this stage is treated the same way.
    if (clouds == nullptr || !clouds->HasCloud(m_cloudId)) {
        IsAchived(true);
        return;
    }
    // With m_cloudId 7, the removal of cloud 5 is ignored and the removal of cloud 7 achieves the
    // condition.
    ListenTo<SignalCloudRemoved>([this](int cloudId) {
        if (cloudId == m_cloudId) {
            Achieve();
        }
    });
}

// ---- 29 ----

namespace {

// Whether the unlocked sector is a hut's (a record of another class counts as none).
bool UnlockedHut(const ICityLockedSector& sector) {
    // A dynamic_cast of a null pointer gives null, so a sector without a record is also reported
    // as no hut.
    const auto* record = dynamic_cast<const CitySector*>(sector.GetLockedSector().get());
    return record != nullptr && record->Type == SectorType::Hut;
}

}  // namespace

void UnlockSectorForConstruction::InitServerBalanceData() {
    ReadIntParameter("value_1", m_businessSectorId);
    ReadIntParameter("value_2", m_requiredNumber);
    // Zero means no particular area and selects counting; any other value selects the single-area
    // mode, which the later methods test for first.
    ReadIntParameter("value_3", m_areaId);
}

void UnlockSectorForConstruction::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_businessSectorId);
    // value_2 is the goal in the balance record but the progress in the saved state, hence the
    // different field. The reset makes a state without value_2 start from 0 and not from an older
    // count.
    m_currentNumber = 0;
    ReadIntParameter("value_2", m_currentNumber);
}

void UnlockSectorForConstruction::InitLocalStateData() {
    // The statistic replaces the saved count and is not added to it, so running this twice does
    // not count twice. Without statistics the saved count stands.
    if (const auto* statistics = CityStatistics()) {
        m_currentNumber = statistics->UnlockedSubSectors;
    }
    if (m_areaId != 0) {
        const auto* sectors = Service<IUnlockSectorService>();
        // An area no longer found among the locked sectors has been opened already, so the count
        // is raised to the goal for TestGoal below. If the service is missing, nothing is
        // concluded.
        if (sectors != nullptr && sectors->GetLockedSectorById(m_areaId) == nullptr) {
            m_currentNumber = m_requiredNumber;
        }
    }
    TestGoal();
}

void UnlockSectorForConstruction::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    // Reading through the interface lets a prototype of any implementing class supply the three
    // values; the running count is not taken over.
    if (const auto* same = dynamic_cast<const IUnlockSectorForConstruction*>(&prototype)) {
        m_requiredNumber = same->Amount();
        m_businessSectorId = same->BusinessSectorId().Value();
        m_areaId = same->AreaId();
    }
}

void UnlockSectorForConstruction::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IUnlockSectorForConstruction*>(&target)) {
        same->Amount(m_requiredNumber);
        same->BusinessSectorId(BusinessSectorId());
        same->AreaId(m_areaId);
    }
}

void UnlockSectorForConstruction::StartEvaluateCondition() {
    StopListening();
    if (IsAchived()) {
        return;
    }
    ListenTo<SignalOnSubSectorUnlocked>([this](const std::shared_ptr<ICityLockedSector>& sector) {
        if (sector == nullptr || UnlockedHut(*sector)) {
            return;
        }
        // The area mode returns whether or not the area matched, so unlocking some other area
        // never reaches the counting below.
        if (m_areaId != 0) {
            const auto record = sector->GetLockedSector();
            if (record != nullptr && record->SectorId().Value() == m_areaId) {
                // The count is filled before Achieve, so whatever Achieve triggers already sees it
                // at the goal.
                m_currentNumber = m_requiredNumber;
                Achieve();
            }
            return;
        }
        // With m_businessSectorId 3, a sub-sector of business sector 2 is skipped; with 0 this
        // test is bypassed and sub-sectors of every business sector count.
        if (m_businessSectorId != 0 && sector->GetBusinessSectorId().Value() != m_businessSectorId) {
            return;
        }
        m_currentNumber += 1;
        // An update is sent separately only while the goal is not met: with a goal of 3, going
        // from 1 to 2 dispatches one, while going from 2 to 3 leaves the rest to TestGoal.
        if (!TestGoal()) {
            DispatchUpdate();
        }
    });
}

Requirement UnlockSectorForConstruction::GetConditionRequirement() const {
    // A single area is one step, so an Amount of 5 still shows as 0 of 1 or 1 of 1.
    if (m_areaId != 0) {
        return {m_businessSectorId, 1, IsAchived() ? 1 : 0};
    }
    return {m_businessSectorId, m_requiredNumber, m_currentNumber};
}

std::string UnlockSectorForConstruction::Description() const {
    // The name lookup takes the table by reference, so it runs only when there is a table;
    // otherwise the text is formatted without a name.
    const auto* table = Service<localization::TranslationTable>();
    return FormatDescription(
        -1, {m_requiredNumber, table != nullptr
                                   ? LocalizationUtils::GetNameBusinessSector(
                                         *table, static_cast<BusinessSectorsTypes>(m_businessSectorId))
                                   : std::string()});
}

// ---- the business sector kind ----

void BusinessSectorOpenedCondition::InitServerBalanceData() {
    FD_LOG_WARNING(LoggingChannel::Debug, "BusinessSectorOpenedCondition " + std::to_string(ConditionId()) +
                                              ": reading balance parameters is not implemented");
}

void BusinessSectorOpenedCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const BusinessSectorOpenedCondition*>(&prototype)) {
        m_sector = same->m_sector;
    }
}

void BusinessSectorOpenedCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBusinessSectorOpendCondition*>(&target)) {
        same->BusinessSectorId(m_sector);
    }
}

void BusinessSectorOpenedCondition::StartEvaluateCondition() {
    StopListening();
    if (IsAchived()) {
        return;
    }
    // Nothing is checked at the start, so a business sector that is open already achieves the
    // condition only at the next update that lists it.
    ListenTo<SignalOnUserBusinessSectorsUpdate>([this](const std::vector<BusinessSectorsTypes>& sectors) {
        if (std::find(sectors.begin(), sectors.end(), m_sector) != sectors.end()) {
            Achieve();
        }
    });
}

// ---- 119 ----

void ReachValueDepositsPointsConditions::InitServerBalanceData() {
    ReadIntParameter("value_1", m_id);
    ReadIntParameter("value_2", m_requiredNumber);
    // ReadIntParameter fills an int, so the enum passes through a local. Starting it from the
    // current sector keeps that value if the read leaves the local untouched.
    int sector = static_cast<int>(m_sector);
    ReadIntParameter("value_3", sector);
    m_sector = static_cast<BusinessSectorsTypes>(sector);
}

void ReachValueDepositsPointsConditions::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_id);
    // Here value_2 is the progress, while the balance record uses the same key for the goal.
    ReadIntParameter("value_2", m_currentNumber);
    int sector = static_cast<int>(m_sector);
    ReadIntParameter("value_3", sector);
    m_sector = static_cast<BusinessSectorsTypes>(sector);
}

void ReachValueDepositsPointsConditions::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IReachValueDepositsPointConditions*>(&prototype)) {
        m_requiredNumber = same->RequiredCount();
        m_id = same->Id();
        m_sector = same->Sector();
    }
}

void ReachValueDepositsPointsConditions::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IReachValueDepositsPointConditions*>(&target)) {
        same->RequiredCount(m_requiredNumber);
        same->Id(m_id);
        same->Sector(m_sector);
    }
}

// Null stands both for a missing game manager and for a target found in neither place;
// StartEvaluateCondition takes either as an area already open.
MapObjectView* ReachValueDepositsPointsConditions::TargetView() const {
    const auto* game = Service<IGameManager>();
    if (game == nullptr) {
        return nullptr;
    }
    if (MapObjectView* area = game->GetLockedSectorView(m_sector, m_id)) {
        return area;
    }
    return game->FindMapObjectOnMapByObjectTypeAndId(IGameManager::ObjectType::Building, m_id);
}

// This only writes the log entry. The caller has to return or stop listening itself to leave the
// condition idle.
void ReachValueDepositsPointsConditions::WrongConfig(const std::string& what) const {
    FD_LOG_ERROR(LoggingChannel::Debug, "WRONG CONFIG! " + ConditionTypeName(ConditionType()) +
                                            " condition " + std::to_string(ConditionId()) + " on area " +
                                            std::to_string(m_id) + ": " + what +
                                            "; the condition stays idle");
}

// The returned pointer owns nothing and is valid only while something else keeps the model alive,
// so callers read it at once and do not store it.
const IDepositConsumer* ReachValueDepositsPointsConditions::ConsumerOf(const MapObjectView& view) const {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    const auto* consumer = dynamic_cast<const IDepositConsumer*>(model.get());
    if (consumer == nullptr) {
        WrongConfig("its target takes no deposits");
    }
    return consumer;
}

namespace {

int DepositPointsOf(const IDepositConsumer& consumer) {
    // A total of 10 with 3.5 remaining gives 6.5, cut to 6, so a goal of 7 is not met early by
    // rounding.
    return static_cast<int>(consumer.TotalDeposit() - consumer.RemainingDeposit());
}

}  // namespace

void ReachValueDepositsPointsConditions::StartEvaluateCondition() {
    StopListening();
    if (IsAchived()) {
        return;
    }
    MapObjectView* target = TargetView();
    if (target == nullptr || target->MapObjectModel() == nullptr) {
        // The area is open already.
        m_currentNumber = m_requiredNumber;
        IsAchived(true);
        return;
    }
    const IDepositConsumer* consumer = ConsumerOf(*target);
    if (consumer == nullptr) {
        return;
    }
    // Deposits made before the start count too: a total of 20 with 8 remaining gives 12, which
    // meets a goal of 12 without any subscription.
    m_currentNumber = DepositPointsOf(*consumer);
    if (m_currentNumber >= m_requiredNumber) {
        IsAchived(true);
        return;
    }
    ListenTo<SignalOnDepositAdded>([this](IMapObjectView* signalled) {
        auto* view = dynamic_cast<MapObjectView*>(signalled);
        if (view == nullptr) {
            WrongConfig("a deposit was reported on a view that is no map object view");
            StopListening();
            return;
        }
        // The signal covers deposits on every target, so those on other objects are dropped before
        // the consumer check; otherwise an unrelated object could stop this condition.
        if (view->ObjectTypeId.Value() != m_id) {
            return;
        }
        const IDepositConsumer* filled = ConsumerOf(*view);
        if (filled == nullptr) {
            StopListening();
            return;
        }
        // The count is computed afresh from the target, not increased by one, so a single deposit
        // worth several points is counted in full.
        m_currentNumber = DepositPointsOf(*filled);
        Progressed(true);
    });
}

}  // namespace fd

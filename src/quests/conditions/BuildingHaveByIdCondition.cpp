/*
 * Keeps a count of unblocked buildings of one id and marks the condition achieved once the count
 * reaches the goal. StartEvaluateCondition counts first and subscribes to the blocked-state signal
 * only if the goal is still open. Each matching report then replaces m_currentNumber with a fresh
 * count, and CheckConditionSatisfied compares that number with the goal, through the frame
 * scheduler when frame hooks exist. The balance data or a prototype must be loaded before the
 * start, since the count relies on the id, level and goal they set.
 */
#include "quests/conditions/BuildingHaveByIdCondition.h"

#include <array>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/FrameTime.h"
#include "platform/localization/TranslationTable.h"
#include "platform/rx/FrameScheduler.h"

namespace fd {
namespace {

bool IsWarehouse(const IMapObject& object) {
    return dynamic_cast<const IWarehouseMapObject*>(&object) != nullptr;
}

}  // namespace

void BuildingHaveByIdCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_buildingId);
    // Level is reached through accessors, so a local seeded with the present level is read into
    // and written back.
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
    ReadIntParameter("value_3", m_requiredNumber);
    // Has to follow the reads of the id and the level, because the key is built from both.
    UpdateMapObjectId();
}

void BuildingHaveByIdCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_buildingId);
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
    // In the saved state "value_3" holds the progress, while in the balance data the same key
    // holds the goal.
    ReadIntParameter("value_3", m_currentNumber);
}

void BuildingHaveByIdCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    // Shows a finished condition at its full goal, without counting buildings.
    m_currentNumber = m_requiredNumber;
}

void BuildingHaveByIdCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IBuildingHaveByIdCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
        m_buildingId = same->BuildingId();
        Level(same->Level());
        UpdateMapObjectId();
    }
}

void BuildingHaveByIdCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IBuildingHaveByIdCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
        same->BuildingId(m_buildingId);
        same->Level(Level());
    }
}

void BuildingHaveByIdCondition::UpdateMapObjectId() {
    // Level 0 means any level, but the key then takes level 1: building 12 gives (12, 0, 1) at
    // level 0 and (12, 0, 3) at level 3.
    m_mapObjectId = MapObjectId::Make(m_buildingId, 0, Level() == 0 ? 1 : Level());
}

void BuildingHaveByIdCondition::StartEvaluateCondition() {
    UpdateViewLevel();
    RecalculateCurrentCount();
    // A goal already met ends here, so no listener is connected.
    if (m_currentNumber >= m_requiredNumber) {
        IsAchived(true);
        return;
    }
    // Drops the connection of an earlier start, so that a restart does not leave two listeners.
    m_listener.Disconnect();
    if (auto* signal = Service<SignalOnMapObjectBlockedStateChange>()) {
        m_listener = signals::ScopedConnection(
            signal->AddListener([this](const std::shared_ptr<IMapObject>& object, bool blocked) {
                OnBuildFinishVerificated(object, blocked);
            }));
    }
}

void BuildingHaveByIdCondition::RecalculateCurrentCount() {
    m_currentNumber = 0;
    const auto* game = Service<IGameManager>();
    if (game == nullptr) {
        return;
    }
    int threshold = Level();
    for (const auto& [sector, view] : game->CityMapViews()) {
        const IGameManager::MapObjects* objects = game->FindAllMapObjectsOnMapByType(sector, m_buildingId);
        if (objects == nullptr || objects->empty()) {
            continue;
        }
        if (objects->front() != nullptr && IsWarehouse(*objects->front())) {
            // A warehouse stands one level below the buildings it is counted with; the first
            // sector that holds one is counted, the later ones only while none was found.
            threshold = Level() - 1;
            if (m_currentNumber == 1) {
                continue;
            }
        }
        for (const auto& object : *objects) {
            // The level is a minimum here: with Level 3, unblocked buildings of levels 3, 4 and 5
            // count and one of level 2 does not.
            if (object != nullptr && !object->IsBlocked() && object->Level() >= threshold) {
                ++m_currentNumber;
            }
        }
    }
}

void BuildingHaveByIdCondition::OnBuildFinishVerificated(const std::shared_ptr<IMapObject>& mapObject,
                                                         bool blocked) {
    // Reports of a blocked object or of another building id leave the count as it was.
    if (mapObject == nullptr || blocked || mapObject->ObjectTypeID().Value() != m_buildingId) {
        return;
    }
    const auto* game = Service<IGameManager>();
    if (game == nullptr) {
        return;
    }
    const auto sector = static_cast<BusinessSectorsTypes>(mapObject->SectorId().Value());
    const IGameManager::MapObjects* objects = game->FindAllMapObjectsOnMapByType(sector, m_buildingId);
    if (objects == nullptr || objects->empty()) {
        return;
    }
    const int threshold = IsWarehouse(*mapObject) ? Level() - 1 : Level();
    int count = 0;
    for (const auto& object : *objects) {
        // Here the level must match exactly, unlike in the count at the start: with Level 3, a
        // building of level 4 is left out. Threshold 0 accepts every level, which is also what a
        // warehouse gets at Level 1.
        if (object != nullptr && !object->IsBlocked() && (threshold == 0 || object->Level() == threshold)) {
            ++count;
        }
    }
    m_currentNumber = count;
    if (auto* hooks = Service<engine::IFrameHooks>()) {
        // The test reads m_currentNumber when it runs, so after several reports in one frame each
        // queued test sees the last count.
        m_pendingChecks.Add(rx::FrameScheduler(*hooks).Schedule(0.0, [this] { CheckConditionSatisfied(); }));
    } else {
        CheckConditionSatisfied();
    }
}

void BuildingHaveByIdCondition::CheckConditionSatisfied() {
    if (m_currentNumber < m_requiredNumber) {
        // Below the goal the listener stays connected and only the progress is announced.
        if (auto* update = Service<AchievementConditionUpdateSignal>()) {
            update->Dispatch();
        }
        return;
    }
    IsAchived(true);
    m_listener.Disconnect();
}

Requirement BuildingHaveByIdCondition::GetConditionRequirement() const {
    Requirement requirement(m_buildingId, m_requiredNumber, m_currentNumber);
    requirement.SetMapObjId(m_mapObjectId);
    return requirement;
}

std::string BuildingHaveByIdCondition::GetName() const {
    if (!m_name.empty()) {
        return m_name;
    }
    // Without a catalogue the empty name is not cached, so a later call tries again.
    auto* catalogue = Service<IMapObjectsData>();
    if (catalogue == nullptr) {
        return {};
    }
    if (const auto entry = catalogue->GetByBuildingIdAndLevel(m_buildingId, Level()); entry != nullptr) {
        m_name = entry->GetName();
    }
    // Covers both a missing entry for this level and an entry whose name is empty.
    if (m_name.empty()) {
        if (const auto last = catalogue->GetByBuildingId(m_buildingId); last != nullptr) {
            m_name = last->GetName();
        }
    }
    return m_name;
}

std::string BuildingHaveByIdCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    // Text variant 1 is chosen from level 2 upwards; levels 0 and 1 use variant 0.
    const std::string format = LocalizationUtils::GetQuestsConditionText(
        *table, static_cast<int>(ConditionType()), Level() > 1 ? 1 : 0);
    const std::array<FormatArg, 4> args{FormatArg(m_currentNumber), FormatArg(m_requiredNumber),
                                        FormatArg(GetName()), FormatArg(Level())};
    return LocalizationUtils::SafeFormat(format, args);
}

void BuildingHaveByIdCondition::Dispose() {
    Condition::Dispose();
    m_listener.Disconnect();
}

}  // namespace fd

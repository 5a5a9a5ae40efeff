/*
 * Achieves conditions when buildings are discovered, platforms receive buildings or the building
 * shop offers a given item. The records fill ids, levels and goals first; StartEvaluateCondition
 * then tests what already holds and listens only for what is still open. The two single-building
 * kinds share a template and ask the discovery service at the start, the counting kinds compare
 * their saved count with the goal, and the shop kind searches the shop's list. Prototype and clone
 * steps carry the parameters over but leave the counts behind.
 */
#include "quests/conditions/DiscoveryConditionKinds.h"

#include <memory>
#include <string>

#include "city/mapobjects/IPlatformMapObject.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/ui/panels/DiscoveryMapObject.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "vocabulary/TextForm.h"

namespace fd {

// ---- 84 and 92 ----

template <typename I>
void DiscoveredBuildingCondition<I>::InitServerStatesData() {
    // The base step restores the achieved flag; a "value_1" in the saved state then replaces the
    // building id, and RebuildKey runs after the id is final.
    Condition::InitServerStatesData();
    this->ReadIntParameter("value_1", m_buildingId);
    RebuildKey();
}

template <typename I>
void DiscoveredBuildingCondition<I>::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    // A prototype of another kind leaves the building id alone.
    if (const auto* same = dynamic_cast<const I*>(&prototype)) {
        m_buildingId = same->BuildingId();
    }
    RebuildKey();
}

template <typename I>
void DiscoveredBuildingCondition<I>::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    // The reference cast throws std::bad_cast on a target of another kind. Clone meets this by
    // passing an instance made for the same interface.
    dynamic_cast<I&>(target).BuildingId(m_buildingId);
}

// The goal is fixed at 1 and the flag serves as the count: building 12 gives (12, 1, 0) before its
// discovery and (12, 1, 1) after it.
template <typename I>
Requirement DiscoveredBuildingCondition<I>::GetConditionRequirement() const {
    Requirement requirement(m_buildingId, 1, this->IsAchived() ? 1 : 0);
    requirement.SetMapObjId(m_mapObjectId);
    return requirement;
}

// Without a discovery service nothing counts as discovered, so the start goes on to listen instead
// of achieving the condition.
template <typename I>
bool DiscoveredBuildingCondition<I>::Discovered(bool atLevel) const {
    const auto* discoveries = this->template Service<IDiscoveryService>();
    if (discoveries == nullptr) {
        return false;
    }
    const Id_IMapObjectType id(m_buildingId);
    return atLevel ? discoveries->IsDiscovered(id, this->Level()) : discoveries->IsDiscovered(id);
}

// The template's methods are defined in this source file, so each interface it is used with needs
// an instantiation here, or the program does not link.
template class DiscoveredBuildingCondition<IDiscoveryByIdCondition>;
template class DiscoveredBuildingCondition<IDiscoverBuildingByIdLevelCondition>;

void DiscoveryByIdCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_buildingId);
    RebuildKey();
}

void DiscoveryByIdCondition::StartEvaluateCondition() {
    StopListening();
    // A building discovered before the quest began achieves the condition at once, and no listener
    // is added.
    if (Discovered(false)) {
        IsAchived(true);
        return;
    }
    ListenTo<SignalMapObjectTypeDiscovered>([this](const std::shared_ptr<IMapObject>& object) {
        if (object == nullptr || object->IsBlocked() || object->ObjectTypeID().Value() != m_buildingId) {
            return;
        }
        // The signal is only a prompt: the discovery service is asked again, and while it does not
        // confirm the building the listener stays.
        if (Discovered(false)) {
            Achieve();
        }
        DispatchUpdate();
    });
}

void DiscoverBuildingByIdLevelCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_buildingId);
    // The reader writes only when the parameter is a valid number, so the current level goes in as
    // the default. A record with "level" 3 keeps 3 without "value_2" and takes 5 when "value_2" is
    // 5.
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
    RebuildKey();
}

void DiscoverBuildingByIdLevelCondition::InitServerStatesData() {
    DiscoveredBuildingCondition::InitServerStatesData();
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
    // The shared step rebuilt the key before the level was read, so it is rebuilt once more with
    // the new level.
    RebuildKey();
}

void DiscoverBuildingByIdLevelCondition::StartEvaluateCondition() {
    StopListening();
    if (Discovered(true)) {
        IsAchived(true);
        return;
    }
    ListenTo<SignalMapObjectLevelDiscovered>([this](const std::shared_ptr<IMapObject>& object) {
        // The level must be equal, not just reached: for a condition on level 3 a report of the
        // same building at level 4 does nothing. Unlike the kind without a level, this one does
        // not ask the service again.
        if (object != nullptr && object->ObjectTypeID().Value() == m_buildingId &&
            object->Level() == Level()) {
            Achieve();
        }
    });
}

// ---- 91 ----

void DiscoveryByTypeCondition::ReadKind() {
    // The parameter reader needs an int, so the kind passes through one. Without "value_1" the
    // type from the record's "building_type" stays.
    int kind = static_cast<int>(BuildingType());
    ReadIntParameter("value_1", kind);
    BuildingType(static_cast<MapObjectintTypes>(kind));
}

void DiscoveryByTypeCondition::InitServerBalanceData() {
    ReadKind();
    ReadIntParameter("value_2", m_requiredNumber);
}

void DiscoveryByTypeCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadKind();
    // The same key holds the goal in the balance record and the count in the saved state, so
    // reading it into the wrong field would mix up the two.
    ReadIntParameter("value_2", m_currentNumber);
}

void DiscoveryByTypeCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    const auto& same = dynamic_cast<const IDiscoveryByTypeCondition&>(prototype);
    BuildingType(same.BuildingType());
    // The goal is taken only from this very class; another implementation of the interface hands
    // over just the building type. The count is not copied, and neither does CopyMembers pass it
    // on.
    if (const auto* counting = dynamic_cast<const DiscoveryByTypeCondition*>(&prototype)) {
        m_requiredNumber = counting->m_requiredNumber;
    }
}

void DiscoveryByTypeCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    auto& same = dynamic_cast<IDiscoveryByTypeCondition&>(target);
    same.BuildingType(BuildingType());
    if (auto* counting = dynamic_cast<DiscoveryByTypeCondition*>(&target)) {
        counting->m_requiredNumber = m_requiredNumber;
    }
}

void DiscoveryByTypeCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalMapObjectTypeDiscovered>([this](const std::shared_ptr<IMapObject>& object) {
            // Each report of a matching type counts one, whichever building it is: with a goal of
            // 3 and 2 counted, the next one achieves the condition.
            if (object != nullptr && object->MapObjectType() == BuildingType()) {
                CountOne();
            }
        });
    });
}

std::string DiscoveryByTypeCondition::Description() const {
    // The variant -1 selects the base text; {0} is the goal, not the count, and {1} the name of
    // the building type.
    return FormatDescription(-1, {std::to_string(m_requiredNumber), MapObjectTypeText(BuildingType())});
}

// ---- 133 and 134 ----

template <typename I>
bool PlatformDropCondition<I>::PlatformMatches(const IMapObject& platform) const {
    // A platform id of 0, also the result of a record that sets it so, accepts every platform.
    return m_platformId == 0 || platform.ObjectTypeID().Value() == m_platformId;
}

template class PlatformDropCondition<IAddRequirementToPlatformCondition>;
template class PlatformDropCondition<ICompletePlatformCondition>;

void AddRequirementToPlatformCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_platformId);
    ReadIntParameter("value_2", m_requirementId);
    // The goal sits in "value_3" here because "value_2" names the building to drop; the saved
    // state keeps its count under the same key.
    ReadIntParameter("value_3", m_requiredNumber);
}

void AddRequirementToPlatformCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_platformId);
    ReadIntParameter("value_2", m_requirementId);
    ReadIntParameter("value_3", m_currentNumber);
}

void AddRequirementToPlatformCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    // The reference cast makes the matching interface a precondition: a prototype of another kind
    // throws std::bad_cast after the base step has run.
    const auto& same = dynamic_cast<const IAddRequirementToPlatformCondition&>(prototype);
    m_requiredNumber = same.RequiredNumber();
    m_platformId = same.PlatformId();
    m_requirementId = same.RequirementId();
}

void AddRequirementToPlatformCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    auto& same = dynamic_cast<IAddRequirementToPlatformCondition&>(target);
    same.RequiredNumber(m_requiredNumber);
    same.PlatformId(m_platformId);
    same.RequirementId(m_requirementId);
}

void AddRequirementToPlatformCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalOnPlatformDropped>([this](IPlatformMapObject* platform, IMapObject* building) {
            // Both filters must pass, and a requirement id of 0 lets any building through.
            // Platform 7 with requirement 0 counts every building dropped on platform 7.
            if (platform == nullptr || building == nullptr || !PlatformMatches(*platform) ||
                (m_requirementId != 0 && building->ObjectTypeID().Value() != m_requirementId)) {
                return;
            }
            // Without the announcement a drop below the goal moves the count silently; the drop
            // that reaches the goal still achieves the condition.
            Add(1, false);
        });
    });
}

void CompletePlatformCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_platformId);
    ReadIntParameter("value_2", m_requiredNumber);
}

void CompletePlatformCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_platformId);
    ReadIntParameter("value_2", m_currentNumber);
}

void CompletePlatformCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    const auto& same = dynamic_cast<const ICompletePlatformCondition&>(prototype);
    m_requiredNumber = same.RequiredNumber();
    m_platformId = same.PlatformId();
}

void CompletePlatformCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    auto& same = dynamic_cast<ICompletePlatformCondition&>(target);
    same.RequiredNumber(m_requiredNumber);
    same.PlatformId(m_platformId);
}

void CompletePlatformCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalOnPlatformDropped>([this](IPlatformMapObject* platform, IMapObject* /*building*/) {
            if (platform == nullptr || !PlatformMatches(*platform)) {
                return;
            }
            // A drop counts only if the platform reports itself fulfilled when the signal arrives.
            // A platform that does not implement IFulfillable adds nothing.
            const auto* fulfillable = dynamic_cast<const IFulfillable*>(platform);
            if (fulfillable != nullptr && fulfillable->IsFulfilled()) {
                Add(1, false);
            }
        });
    });
}

// ---- the building shop kind ----

void DiscoveryInBuildingShopCondition::InitServerBalanceData() {
    const auto id = ParseDecimalInt32(GetParameterValue("value_1"));
    const auto level = ParseDecimalInt32(GetParameterValue("value_2"));
    // The key is replaced only when both numbers are valid; an id without a level leaves the whole
    // key as it was.
    if (id.has_value() && level.has_value()) {
        m_key = MapObjectId::Make(*id, 0, *level);
    }
}

void DiscoveryInBuildingShopCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IDiscoveryInBuildingShopCondition*>(&prototype)) {
        m_key = same->MapObjectId();
    }
}

void DiscoveryInBuildingShopCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    dynamic_cast<IDiscoveryInBuildingShopCondition&>(target).MapObjectId(m_key);
}

void DiscoveryInBuildingShopCondition::StartEvaluateCondition() {
    StopListening();
    // An achieved condition stops here, so starting it again neither repeats the achieved signal
    // nor adds a listener.
    if (IsAchived()) {
        return;
    }
    if (const auto* shop = Service<IBuildingShopService>()) {
        if (const BuildingItemDataList* items = shop->GetBuildingDataListById(m_key.Id)) {
            for (const std::shared_ptr<BuildingItemData>& item : *items) {
                // An item without an instance is compared as level 0. The first available match
                // ends the search, so the condition is achieved once even if several items fit.
                if (item != nullptr && item->IsAvailable &&
                    LevelMatches(item->Instance != nullptr ? item->Instance->BuildingLevel : 0)) {
                    IsAchived(true);
                    return;
                }
            }
        }
    }
    // Reached when the shop offers no match yet, or when there is no shop service; from then on a
    // later discovery with the same id and a matching level achieves the condition.
    ListenTo<DiscoveryMapObject>([this](const fd::MapObjectId& key) {
        if (key.Id == m_key.Id && LevelMatches(key.Level)) {
            Achieve();
        }
    });
}

}  // namespace fd

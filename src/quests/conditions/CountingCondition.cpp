/*
 * Moves a count toward a goal and ends the listening once it gets there. A kind starts with
 * StartAtGoal, adds its listeners only when that returns false, and feeds each event through Add
 * or, after setting the count itself, through TestGoal. Both ways end in Achieve, which
 * disconnects and then dispatches. The remaining methods build the description texts from the
 * translations and the building catalogue.
 */
#include "quests/conditions/CountingCondition.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "vocabulary/Id.h"

namespace fd {

void CountingCondition::InitAchievedStateData() {
    Condition::InitAchievedStateData();
    if (m_achievedStateFillsCount) {
        m_currentNumber = m_requiredNumber;
    }
}

// The old listeners go first, so a condition started twice does not count each event twice. A goal
// of 0 with a count of 0 is achieved right here.
bool CountingCondition::StartAtGoal() {
    StopListening();
    if (m_currentNumber < m_requiredNumber) {
        return false;
    }
    IsAchived(true);
    return true;
}

void CountingCondition::Add(int amount, bool announce) {
    m_currentNumber += amount;
    Progressed(announce);
}

// The count may pass the goal: 4 of 5 plus 3 stays 7, where TestGoal would cut it to 5. Reaching
// the goal sends no progress update from here, only the achieved signal.
void CountingCondition::Progressed(bool announce) {
    if (m_currentNumber < m_requiredNumber) {
        if (announce) {
            DispatchUpdate();
        }
        return;
    }
    Achieve();
}

void CountingCondition::Achieve() {
    // Disconnected before the dispatch, so events set off by whoever handles the achievement no
    // longer reach this condition.
    StopListening();
    IsAchived(true);
}

bool CountingCondition::TestGoal() {
    if (m_currentNumber < m_requiredNumber) {
        return false;
    }
    m_currentNumber = m_requiredNumber;
    Achieve();
    return true;
}

void CountingCondition::DispatchUpdate() const {
    if (auto* update = KeptService(m_updateSignal)) {
        update->Dispatch();
    }
}

bool CountingCondition::FirstCount(const std::shared_ptr<IMapObject>& object) {
    const auto found = m_counted.find(object.get());
    if (found != m_counted.end()) {
        // An address alone does not identify an object, since a new one can be created where an
        // old one was freed. Two pointers share an owner when neither orders before the other.
        const bool same = !found->second.expired() && !found->second.owner_before(object) &&
                          !object.owner_before(found->second);
        if (same) {
            return false;
        }
        // A new object at the address of one that is gone.
        found->second = object;
        return true;
    }
    // The objects gone are dropped each time the set has doubled.
    if (m_counted.size() >= m_countedPurgeAt) {
        std::erase_if(m_counted, [](const auto& held) { return held.second.expired(); });
        // Only expired entries were dropped, so living objects stay counted. With 10 left the next
        // sweep comes at 20 entries, with 4 left at 16.
        m_countedPurgeAt = std::max<std::size_t>(16, m_counted.size() * 2);
    }
    m_counted.emplace(object.get(), object);
    return true;
}

int CountingCondition::ShownCount() const {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A count
    // of 7 with goal 5 shows 5.
    return std::clamp(m_currentNumber, 0, std::max(m_requiredNumber, 0));
}

const CityStatistics* CountingCondition::CityStatistics() const {
    const auto* profile = Service<IPlayerProfile>();
    if (profile == nullptr) {
        return nullptr;
    }
    const std::shared_ptr<IUserCity> city = profile->UserCity();
    // The pointer does not keep the city alive, so use it at once rather than storing it.
    return city != nullptr ? &city->CityStatistics() : nullptr;
}

std::string CountingCondition::CountOverGoalDescription() const {
    const FormatArg args[] = {m_currentNumber, m_requiredNumber};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

std::string CountingCondition::FormatDescription(int variant, std::initializer_list<FormatArg> args) const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    const std::string text =
        LocalizationUtils::GetQuestsConditionText(*table, static_cast<int>(ConditionType()), variant);
    const std::vector<FormatArg> arguments(args);
    return arguments.empty() ? text : LocalizationUtils::SafeFormat(text, arguments);
}

std::string CountingCondition::CatalogueName(int buildingId, int level) const {
    auto* catalogue = Service<IMapObjectsData>();
    if (catalogue == nullptr) {
        return {};
    }
    if (const auto entry =
            std::dynamic_pointer_cast<IMapBuilding>(catalogue->GetByBuildingIdAndLevel(buildingId, level))) {
        if (std::string name = entry->Name(); !name.empty()) {
            return name;
        }
    }
    if (const auto last = catalogue->GetByBuildingId(buildingId)) {
        return last->Name();
    }
    return {};
}

std::string CountingCondition::BuildingText(int buildingId) const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetBuildingText(*table, Id<void>(buildingId))
                            : std::string();
}

std::string CountingCondition::MapObjectTypeText(MapObjectintTypes kind) const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetMapObjectTypeText(*table, static_cast<int>(kind))
                            : std::string();
}

}  // namespace fd

/*
 * Turns the balance's per-building unlock lists into lookup tables and answers from them what a
 * building costs, how long it takes, what it yields and how many copies the player may place. Init
 * fills three tables that depend on each other: rows by building, instance and level, the distinct
 * prices those rows point to by index, and the buildings opened at each player level. Row queries
 * go down one chain, FindBuilding to FindInstance to FindLevel, which returns null when a step
 * finds nothing. The tables hold balance data only; copies in the city and the player's level are
 * asked for at the time of the call, so a new player level needs no new Init.
 */
#include "city/map/BuildingsUnlockService.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/player/IPlayerExperience.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {
namespace {

std::string Bracketed(int value) {
    return "[" + std::to_string(value) + "]";
}

// Lets Init find an equal price already stored. Products are mixed in iteration order, key then
// amount.
struct UnlockPriceHash {
    std::size_t operator()(const Price& price) const {
        std::size_t hash = static_cast<std::size_t>(price.PriceType);
        const auto mix = [&hash](int value) {
            // The cast through unsigned keeps a negative value from being sign-extended across the
            // upper half of a 64-bit hash.
            hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(value));
        };
        for (const int value : {price.SoftPrice, price.HardPrice, price.KeysPrice, price.BrickPrice,
                                price.EnergyPrice, price.IgnoreWarehouse ? 1 : 0}) {
            mix(value);
        }
        if (price.ProductsPrice) {
            for (const auto& [product, amount] : *price.ProductsPrice) {
                mix(product);
                mix(amount);
            }
        }
        return hash;
    }
};

}  // namespace

// Keeps the rows sorted by building level with no level twice, which the binary search in find
// relies on. With levels 1 and 3 held, adding 2 lands on the row of 3 and is inserted before it. A
// level already held returns false and the earlier row stays.
bool BuildingsUnlockService::Levels::Add(const Row& row) {
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), row.BuildingLevel,
                                     [](const Row& held, int level) { return held.BuildingLevel < level; });
    if (at != m_rows.end() && at->BuildingLevel == row.BuildingLevel) {
        return false;
    }
    m_rows.insert(at, row);
    return true;
}

// lower_bound stops at the first level not below the wanted one, so the equality test is needed:
// with 1 and 3 held, a search for 2 stops at 3 and must report the end. A later Add can invalidate
// the iterator.
BuildingsUnlockService::Levels::const_iterator BuildingsUnlockService::Levels::find(int level) const {
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), level,
                                     [](const Row& held, int wanted) { return held.BuildingLevel < wanted; });
    return at != m_rows.end() && at->BuildingLevel == level ? at : m_rows.end();
}

// Init uses neither of these, but queries about copies in the city or the player's level
// dereference them unchecked, so injection has to come before those.
void BuildingsUnlockService::Inject(ioc::Injector& in) {
    in(jGameManager)(jPlayerExperience);
}

// Rebuilds everything from the list, so a second call replaces the earlier balance. Pointers
// obtained from the Find methods before it must not be used after it.
void BuildingsUnlockService::Init(const std::vector<BuildingInstanceUnlockInfo>& list) {
    m_cachedInstancesUnlocks.clear();
    m_availableByLevelBuildings.clear();
    m_prices.clear();
    // Needed only while loading; afterwards the rows reach their price by its position in
    // m_prices.
    std::unordered_map<Price, int, UnlockPriceHash> priceIndex;
    const auto indexOf = [this, &priceIndex](const std::optional<Price>& price) {
        if (!price) {
            return -1;
        }
        // The size is read before the push, so it is the position the new price will take. Prices
        // A, B, A give indexes 0, 1, 0 and two stored entries. A row without a price gets -1.
        const auto [at, added] = priceIndex.try_emplace(*price, static_cast<int>(m_prices.size()));
        if (added) {
            m_prices.push_back(*price);
        }
        return at->second;
    };
    for (const BuildingInstanceUnlockInfo& building : list) {
        // A building listed twice adds its instances to the same entry.
        Instances& instances = m_cachedInstancesUnlocks[building.BuildingId];
        for (const std::vector<BuildingLevelData>& rows : building.InstancesList) {
            Levels levels;
            levels.Reserve(rows.size());
            // The first row's instance index stands for the whole list; the index in the other
            // rows is not read. An empty list is filed under the not-valid index with no levels.
            const int instanceIndex = rows.empty() ? kNotValidInstanceIndex : rows.front().InstanceIndex;
            for (const BuildingLevelData& row : rows) {
                // The first row of a level wins; a repeated one is logged and dropped, and loading
                // goes on.
                if (!levels.Add(Row{row.BuildingLevel, row.PlayerLevel, row.ConstructionTime,
                                    row.ExperienceReward, row.Population, indexOf(row.Price)})) {
                    FD_LOG_ERROR(LoggingChannel::Debug, "Building " + Bracketed(building.BuildingId) +
                                                            " already contains config for level " +
                                                            std::to_string(row.BuildingLevel));
                }
            }
            // A later list with the same instance index replaces the earlier one whole; their
            // levels are not merged.
            instances[instanceIndex] = std::move(levels);
        }
    }
    // Runs after the whole list is read, so a building listed twice is entered once. The player
    // level that opens a building is that of the first level of its first instance; without that
    // row it is logged and left out of this table, though its other rows can still be queried.
    for (const auto& [buildingId, instances] : m_cachedInstancesUnlocks) {
        const auto first = instances.find(kFirstInstanceIndex);
        if (first == instances.end()) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "Building not contains first instance config " + std::to_string(buildingId));
            continue;
        }
        const auto level = first->second.find(kFirstBuildingLevel);
        if (level == first->second.end()) {
            FD_LOG_ERROR(LoggingChannel::Debug, "Building " + Bracketed(buildingId) +
                                                    " config for first level of first instance not found");
            continue;
        }
        std::vector<int>& opened = m_availableByLevelBuildings[level->PlayerLevel];
        if (opened.empty()) {
            opened.reserve(10);
        }
        opened.push_back(buildingId);
    }
}

// The pointer leads into the table and holds until the next Init.
const BuildingsUnlockService::Instances* BuildingsUnlockService::FindBuilding(int buildingId) const {
    const auto it = m_cachedInstancesUnlocks.find(buildingId);
    if (it == m_cachedInstancesUnlocks.end()) {
        FD_LOG_ERROR(LoggingChannel::Core,
                     "Not found instance unlocks for building " + Bracketed(buildingId));
        return nullptr;
    }
    return &it->second;
}

const BuildingsUnlockService::Levels* BuildingsUnlockService::FindInstance(int buildingId,
                                                                           int instanceIndex) const {
    const Instances* instances = FindBuilding(buildingId);
    if (instances == nullptr) {
        return nullptr;
    }
    const auto it = instances->find(instanceIndex);
    if (it == instances->end()) {
        FD_LOG_ERROR(LoggingChannel::Core,
                     "Not found instance levels for buildingId:" + Bracketed(buildingId) +
                         " Instance:" + Bracketed(instanceIndex));
        return nullptr;
    }
    return &it->second;
}

// An unknown building or instance is logged on the way, but a missing level is not: asking for the
// level after the last one is an ordinary question for an upgrade. Callers that need a row add
// their own log entry.
const BuildingsUnlockService::Row* BuildingsUnlockService::FindLevel(int buildingId, int instanceIndex,
                                                                     int level) const {
    const Levels* levels = FindInstance(buildingId, instanceIndex);
    if (levels == nullptr) {
        return nullptr;
    }
    const auto it = levels->find(level);
    return it == levels->end() ? nullptr : &*it;
}

int BuildingsUnlockService::CopiesInCity(int buildingId) const {
    return jGameManager->GetMapObjectsCountInCity(buildingId);
}

int BuildingsUnlockService::GetPlayerLevelForUpgrade(int buildingId, int instanceIndex,
                                                     int currentBuildingLevel) const {
    // Adding 1 to INT_MAX would overflow a signed int, which is undefined behaviour.
    if (currentBuildingLevel == INT_MAX) {
        return kNotValidLevel;
    }
    const Row* row = FindLevel(buildingId, instanceIndex, currentBuildingLevel + 1);
    return row != nullptr ? row->PlayerLevel : kNotValidLevel;
}

int BuildingsUnlockService::GetBuildingUnlockLevel(int buildingId) const {
    const Row* row = FindLevel(buildingId, kFirstInstanceIndex, kFirstBuildingLevel);
    return row != nullptr ? row->PlayerLevel : kNotValidLevel;
}

// Matches the exact player level, not the levels below it. No value means no building opens at
// that level.
std::optional<std::vector<int>> BuildingsUnlockService::GetNewUnlockedBuildings(int playerLevel) const {
    const auto it = m_availableByLevelBuildings.find(playerLevel);
    if (it == m_availableByLevelBuildings.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<Price> BuildingsUnlockService::GetNewBuildingInstancePrice(int buildingId) const {
    // The next copy's instance index is the count in the city plus 1, so with 2 copies the price
    // of instance 3 is returned. The sum is made in long long so that a count of INT_MAX cannot
    // overflow.
    const long long next = static_cast<long long>(CopiesInCity(buildingId)) + 1;
    if (next > INT_MAX) {
        return std::nullopt;
    }
    return GetBuildingInstancePrice(buildingId, static_cast<int>(next));
}

std::optional<Price> BuildingsUnlockService::GetBuildingInstancePrice(int buildingId,
                                                                      int instanceIndex) const {
    return GetUnlockBuildingPrice(buildingId, kFirstBuildingLevel, instanceIndex);
}

// No value covers two cases alike: there is no such row, or the row has no price.
std::optional<Price> BuildingsUnlockService::GetUnlockBuildingPrice(int typeId, int level,
                                                                    int instanceIndex) const {
    const Row* row = FindLevel(typeId, instanceIndex, level);
    if (row == nullptr || row->PriceIndex < 0) {
        return std::nullopt;
    }
    return m_prices[static_cast<std::size_t>(row->PriceIndex)];
}

// Counts the instances whose first level is open at playerLevel, whatever their order. With first
// levels needing 1, 4 and 9, player level 5 gives 2. Copies already placed are not subtracted
// here.
int BuildingsUnlockService::GetMaxAvailableInstancesCount(int buildingId, int playerLevel) const {
    const Instances* instances = FindBuilding(buildingId);
    if (instances == nullptr) {
        return 0;
    }
    int count = 0;
    for (const auto& [instanceIndex, levels] : *instances) {
        const auto first = levels.find(kFirstBuildingLevel);
        if (first == levels.end()) {
            FD_LOG_ERROR(LoggingChannel::Core,
                         "Not found info for first level of Building. Id:" + Bracketed(buildingId) +
                             " InstanceIndex: " + std::to_string(instanceIndex));
            continue;
        }
        count += first->PlayerLevel <= playerLevel ? 1 : 0;
    }
    return count;
}

// True only when a next copy is configured and the player's level is still too low for it. The
// outputs are zeroed first, so the early exits leave 0 and 0. At player level 5, a next copy that
// needs 8 gives true with 1 and 8; one that needs 5 gives false, yet the outputs are 1 and 5.
bool BuildingsUnlockService::GetNextAvailableInstancesCount(int buildingId, int& nextAvailableCount,
                                                            int& nextPlayerLevel) const {
    nextAvailableCount = 0;
    nextPlayerLevel = 0;
    const auto building = m_cachedInstancesUnlocks.find(buildingId);
    if (building == m_cachedInstancesUnlocks.end()) {
        FD_LOG_ERROR(LoggingChannel::Core, "Cant find price for building " + Bracketed(buildingId) + ".");
        return false;
    }
    const long long next = static_cast<long long>(CopiesInCity(buildingId)) + 1;
    const auto instance =
        next > INT_MAX ? building->second.end() : building->second.find(static_cast<int>(next));
    if (instance == building->second.end()) {
        return false;
    }
    const auto first = instance->second.find(kFirstBuildingLevel);
    if (first == instance->second.end()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "First level for building:" + Bracketed(buildingId) +
                                                " and instance:" + Bracketed(static_cast<int>(next)) +
                                                " not exists.");
        return false;
    }
    nextAvailableCount = 1;
    nextPlayerLevel = first->PlayerLevel;
    return CurrentPlayerLevel() < nextPlayerLevel;
}

int BuildingsUnlockService::GetAvailableBuildingsCountFromList(const std::vector<int>& buildingIds) const {
    long long sum = 0;
    for (int id : buildingIds) {
        // A count below zero is taken as 0 so that it does not use up another building's copies:
        // 2, -1 and 3 add up to 5. The sum is wide and capped at INT_MAX.
        sum += std::max(0, GetAvailableBuildingInstancesCount(id));
    }
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

int BuildingsUnlockService::GetAvailableBuildingInstancesCount(int buildingId) const {
    const auto building = m_cachedInstancesUnlocks.find(buildingId);
    if (building == m_cachedInstancesUnlocks.end() || building->second.empty()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "List of available instance for building " +
                                                std::to_string(buildingId) + " in null or empty.");
        return 0;
    }
    const int copies = CopiesInCity(buildingId);
    // All configured instances are placed, so nothing is left at any player level. The clamp keeps
    // a negative count from becoming a huge unsigned number.
    if (static_cast<std::size_t>(std::max(copies, 0)) == building->second.size()) {
        return 0;
    }
    // Can be negative when more copies stand than the level allows: 3 open and 4 placed of 6 give
    // -1.
    return GetMaxAvailableInstancesCount(buildingId, CurrentPlayerLevel()) - copies;
}

std::optional<int> BuildingsUnlockService::GetBuildingConstructionTime(int buildingId, int buildingLevel,
                                                                       int instanceIndex) const {
    const Row* row = FindLevel(buildingId, instanceIndex, buildingLevel);
    if (row == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Not found construction time of level " + Bracketed(buildingLevel) + " for building " +
                         Bracketed(buildingId) + " instance " + Bracketed(instanceIndex));
        return std::nullopt;
    }
    return row->ConstructionTime;
}

// A missing row counts as no reward, whereas construction time and population return no value and
// log it.
int BuildingsUnlockService::GetExperienceReward(int buildingId, int buildingLevel, int instanceIndex) const {
    const Row* row = FindLevel(buildingId, instanceIndex, buildingLevel);
    return row != nullptr ? row->ExperienceReward : 0;
}

std::optional<int> BuildingsUnlockService::GetPopulationForDwelling(int buildingId, int buildingLevel,
                                                                    int instanceIndex) const {
    const Row* row = FindLevel(buildingId, instanceIndex, buildingLevel);
    if (row == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Not found level " + Bracketed(buildingLevel) + " for building " +
                                                Bracketed(buildingId) + " instance " +
                                                Bracketed(instanceIndex));
        return std::nullopt;
    }
    return row->Population;
}

// Here level is the level to be reached, while GetPlayerLevelForUpgrade takes the current one and
// adds 1. A level without a row is not available.
bool BuildingsUnlockService::IsUpgradeAvailable(int typeId, int level, int instanceIndex) const {
    const Row* row = FindLevel(typeId, instanceIndex, level);
    return row != nullptr && CurrentPlayerLevel() >= row->PlayerLevel;
}

int BuildingsUnlockService::CurrentPlayerLevel() const {
    return jPlayerExperience->CurrentLevel();
}

}  // namespace fd

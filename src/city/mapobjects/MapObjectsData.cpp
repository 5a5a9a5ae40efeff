/*
 * Turns the server's building list into an indexed catalogue and answers lookups on it. Data
 * arrives in two steps: ReadJson builds the entries and parks them in m_read under a mutex, and
 * OnLoadedMapObjects later takes them out, has Cache rebuild the indexes, feeds the generator and
 * calls the loader back. Lookups by type id go through FindTypeList and then, where a level is
 * asked for, FindByLevel. The list pointers that some lookups return lead into the indexes, so
 * they are good only until the next Cache.
 */
#include "city/mapobjects/MapObjectsData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <typeinfo>
#include <utility>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConverters.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

namespace {

// Longest entry text quoted in the log of a left-out entry.
constexpr std::size_t kMaxQuotedEntry = 200;

// The condition kind "the player reached a level".
constexpr auto kUserLevelAchived = static_cast<ConditionTypes>(1);

constexpr std::string_view kLevelMaxKey = "UICommon/UI_LEVEL_MAX";
constexpr std::string_view kLevelKey = "UICommon/UI_LEVEL";
constexpr std::string_view kMaxByPlayerLevelKey = "UICommon/UI_CURRENT_LEVEL_MAX_BY_PLAYER_LEVEL";
// The language files carry this key as it stands: a blank before the underscore, and Cyrillic
// capital EM (U+041C) and A (U+0410) before the final Latin X; 30 characters, 32 bytes in UTF-8.
constexpr std::string_view kCurrentLevelMaxKey = "UICommon/UI_CURRENT_LEVEL _\xD0\x9C\xD0\x90X";
// Guards the escaped bytes: a change of the key's length stops the build instead of leaving a key
// that matches no text. The X may directly follow \x90 because it is no hex digit and so ends the
// escape.
static_assert(kCurrentLevelMaxKey.size() == 32);

void WarnNoBalanceId(int buildingId) {
    FD_LOG_WARNING(LoggingChannel::Map,
                   "MapObjectsData: Cannot find building balance id: " + std::to_string(buildingId));
}

void WarnNoKind(MapObjectintTypes kind) {
    FD_LOG_WARNING(LoggingChannel::Map, "MapObjectsData: Cannot find building type: " + ToString(kind));
}

// Accepts the text only when all of it is one int: "12" gives 12, while "12a", " 12", "+12", an
// empty text or a number too large for int give nothing.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The level the one condition of a single-condition group asks the player for, when it is the
// player-level condition with a readable first parameter.
std::optional<int> OnlyPlayerLevelCondition(const std::vector<ConditionGroup>& groups) {
    // With a second group or condition, the level alone would not tell the player everything that
    // is asked, so such entries get no level here.
    if (groups.size() != 1 || groups[0].ConditionData.size() != 1) {
        return std::nullopt;
    }
    const ConditionData& condition = groups[0].ConditionData[0];
    if (condition.ConditionType != kUserLevelAchived || condition.ServerParams.empty()) {
        return std::nullopt;
    }
    return ParseInteger(condition.ServerParams[0].KeyValue);
}

}  // namespace

// Both pointers are tested before use: without a generator no entry is handed out, and without a
// table Localized gives an empty text.
void MapObjectsData::Inject(ioc::Injector& in) {
    in(jMapObjectsGenerator)(jTranslationTable);
}

void MapObjectsData::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    const auto list = json.find("buildings");
    if (list == json.end() || list->is_null()) {
        // Nothing is parked here, so the present catalogue stays when the answer is handled. An
        // empty list is different: it parks an empty result, which then replaces the catalogue.
        return;
    }
    if (!list->is_array()) {
        throw JsonSerializationError("\"buildings\" is not a list");
    }
    EntryList entries;
    entries.reserve(list->size());
    for (const nlohmann::json& record : *list) {
        if (record.is_null()) {
            continue;
        }
        // The try sits inside the loop so that one bad record costs only itself.
        try {
            // The cast is unchecked and relies on Read answering with the type it was asked for. A
            // null result is turned into an exception below, so it is logged like any other
            // failure and never reaches the indexes, which use entries without a null test.
            auto entry = std::static_pointer_cast<IMapObject>(
                SerializationConverters::Read(record, typeid(IMapObject), "IMapObject", context));
            if (entry == nullptr) {
                throw JsonSerializationError("no map object was made for it");
            }
            entries.push_back(std::move(entry));
        } catch (const std::exception& error) {
            context.Log(ConversionLog::Level::Error, LoggingChannel::Map,
                        "[MapObjectsData] A catalogue entry was left out: " +
                            SecretMask::MaskedDump(record, kMaxQuotedEntry) + ": " + error.what());
        }
    }
    // The lock covers only the handover, not the parsing, so the main thread never waits for a
    // whole read. A second read before the first is cached replaces it.
    const std::lock_guard lock(m_readMutex);
    m_read = std::move(entries);
}

void MapObjectsData::Cache(EntryList entries) {
    m_mapObjects = std::move(entries);
    // Three indexes start empty, but m_mapObjectsByCategory is kept, so a type id that has left
    // the catalogue still has its category record.
    m_mapObjectsBySectorId.clear();
    m_mapObjectsByTypes.clear();
    m_mapObjectsByBalanceId.clear();
    for (const Entry& entry : m_mapObjects) {
        if (const auto sectors = entry->SectorIds()) {
            // An entry with several sectors is listed under each of them; one without sector ids
            // is in no sector list.
            for (const BusinessSectorsTypes sector : *sectors) {
                m_mapObjectsBySectorId[static_cast<int>(sector)].push_back(entry);
            }
        }
        // Kind lists keep catalogue order and may mix type ids and levels; they are not sorted
        // below.
        m_mapObjectsByTypes[entry->MapObjectType()].push_back(entry);
        const int typeId = entry->ObjectTypeID().Value();
        m_mapObjectsByBalanceId[typeId].push_back(entry);
        const auto categories = entry->Categories();
        std::vector<BuildingsCategories> categoryList =
            categories ? *categories : std::vector<BuildingsCategories>{};
        // The levels of one type id share one record: a later entry replaces its categories, while
        // the subcategory stays the one stored first.
        const auto known = m_mapObjectsByCategory.find(typeId);
        if (known != m_mapObjectsByCategory.end()) {
            known->second.Categories = std::move(categoryList);
        } else {
            m_mapObjectsByCategory.emplace(typeId,
                                           CategoryType{std::move(categoryList), entry->SubCategory()});
        }
    }
    // Sorting puts the highest level last, which GetByBuildingId and the last-level lookups rely
    // on. Entries listed with levels 2, 0, 1 end up as 0, 1, 2.
    for (auto& [typeId, list] : m_mapObjectsByBalanceId) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a->Level() < b->Level(); });
    }
}

void MapObjectsData::OnLoadedMapObjects(const std::shared_ptr<IMapObjectsData>& loaded) {
    if (loaded.get() == this) {
        std::optional<EntryList> read;
        {
            const std::lock_guard lock(m_readMutex);
            // The swap empties m_read, so one read is cached once, and Cache then runs without the
            // lock. If nothing was parked, the present catalogue stays.
            read.swap(m_read);
        }
        if (read) {
            Cache(std::move(*read));
        }
    } else if (loaded != nullptr) {
        m_dataWasUpdated = loaded->DataWasUpdated();
        // The list is copied but its entries are shared with the other catalogue.
        Cache(loaded->MapObjects());
    } else {
        FD_LOG_ERROR(LoggingChannel::Map,
                     "[MapObjectsData] The catalogue answer was read into no catalogue.");
    }
    // This runs after every outcome, a null answer included; the generator then gets the entries
    // already held, and the loader is still called back.
    if (jMapObjectsGenerator != nullptr) {
        for (const Entry& entry : m_mapObjects) {
            jMapObjectsGenerator->AddObjectModel(entry);
        }
    }
    if (m_gameBalanceUpdateCallback) {
        m_gameBalanceUpdateCallback(*this);
    }
}

void MapObjectsData::LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager&,
                              LoadedCallback callback) {
    // Stored before the request goes out, so it is in place however soon the answer comes. Only
    // one callback is held; another LoadData replaces it.
    m_gameBalanceUpdateCallback = std::move(callback);
    // The lambda keeps a bare `this`, so the catalogue must still exist when the answer arrives.
    serverCommunicator.Endpoints<IBalanceEndpoints>().LoadMapObjects(
        [this](const std::shared_ptr<IMapObjectsData>& loaded) { OnLoadedMapObjects(loaded); });
}

IMapObjectsData::Entry MapObjectsData::FindByLevel(const EntryList& list, int level) const {
    // Levels that start at 0 without gaps sit at their own index. Of several entries of one level
    // the first is the one found, so the index is taken only when the entry before it differs.
    if (level >= 0 && static_cast<std::size_t>(level) < list.size()) {
        const auto index = static_cast<std::size_t>(level);
        // With levels 0, 1, 2, level 1 is found at index 1 at once. With levels 1, 2, 3, index 2
        // holds level 3, so a search for level 2 falls through to the scan.
        if (list[index]->Level() == level && (index == 0 || list[index - 1]->Level() != level)) {
            return list[index];
        }
    }
    const auto found =
        std::find_if(list.begin(), list.end(), [level](const Entry& e) { return e->Level() == level; });
    return found != list.end() ? *found : nullptr;
}

// Stays silent on an unknown id, which lets IsPresentBuildingIdAndLevel probe without a warning;
// callers that need one log it themselves.
const IMapObjectsData::EntryList* MapObjectsData::FindTypeList(int buildingId) const {
    const auto found = m_mapObjectsByBalanceId.find(buildingId);
    return found != m_mapObjectsByBalanceId.end() ? &found->second : nullptr;
}

bool MapObjectsData::IsPresentBuildingIdAndLevel(int buildingId, int level) {
    const EntryList* list = FindTypeList(buildingId);
    return list != nullptr && FindByLevel(*list, level) != nullptr;
}

IMapObjectsData::Entry MapObjectsData::GetByBuildingIdAndLevel(int buildingId, int level) {
    const EntryList* list = FindTypeList(buildingId);
    if (list == nullptr) {
        WarnNoBalanceId(buildingId);
        return nullptr;
    }
    Entry entry = FindByLevel(*list, level);
    if (entry == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "MapObjectsData: Cannot find building balance id: " + std::to_string(buildingId) +
                           " with level: " + std::to_string(level));
    }
    return entry;
}

IMapObjectsData::Entry MapObjectsData::GetByBuildingId(int buildingId) {
    const EntryList* list = FindTypeList(buildingId);
    if (list == nullptr || list->empty()) {
        WarnNoBalanceId(buildingId);
        return nullptr;
    }
    // The highest level of the type id. If two entries share that level, this is the one listed
    // last, whereas GetBuildingLastLevelByBuildingId gives the first.
    return list->back();
}

IMapObjectsData::Entry MapObjectsData::GetByBuildingType(MapObjectintTypes kind) {
    const auto found = m_mapObjectsByTypes.find(kind);
    // The first entry of the kind in catalogue order, whatever its level; a miss gives null
    // without a warning.
    return found != m_mapObjectsByTypes.end() && !found->second.empty() ? found->second.front() : nullptr;
}

IMapObjectsData::Entry MapObjectsData::GetByBuildingTypeAndLevel(MapObjectintTypes kind, int level) {
    const auto found = m_mapObjectsByTypes.find(kind);
    if (found == m_mapObjectsByTypes.end()) {
        WarnNoKind(kind);
        return nullptr;
    }
    // The list covers the whole kind, so the entry found can belong to any type id of that kind.
    Entry entry = FindByLevel(found->second, level);
    if (entry == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "MapObjectsData: Cannot find building balance buildingType: " +
                                                ToString(kind) + " with level: " + std::to_string(level));
    }
    return entry;
}

IMapObjectsData::Entry MapObjectsData::GetByBuildingTypeAndSubCategory(MapObjectintTypes kind,
                                                                       BuildingSubCategories subCategory) {
    const auto found = m_mapObjectsByTypes.find(kind);
    if (found == m_mapObjectsByTypes.end()) {
        return nullptr;
    }
    const auto entry =
        std::find_if(found->second.begin(), found->second.end(),
                     [subCategory](const Entry& e) { return e->SubCategory() == subCategory; });
    return entry != found->second.end() ? *entry : nullptr;
}

const IMapObjectsData::EntryList* MapObjectsData::GetAllMapObjectsForSector(int sectorId) {
    const auto found = m_mapObjectsBySectorId.find(sectorId);
    if (found == m_mapObjectsBySectorId.end()) {
        FD_LOG_WARNING(LoggingChannel::Map, "MapObjectsData: Cannot find any map object with sector id: " +
                                                std::to_string(sectorId));
        return nullptr;
    }
    return &found->second;
}

const IMapObjectsData::EntryList* MapObjectsData::GetAllMapObjectsById(int buildingId) {
    const EntryList* list = FindTypeList(buildingId);
    if (list == nullptr) {
        WarnNoBalanceId(buildingId);
    }
    return list;
}

const IMapObjectsData::EntryList* MapObjectsData::GetAllMapObjectsByBuildingType(MapObjectintTypes kind) {
    const auto found = m_mapObjectsByTypes.find(kind);
    if (found == m_mapObjectsByTypes.end()) {
        WarnNoKind(kind);
        return nullptr;
    }
    return &found->second;
}

BuildingSubCategories MapObjectsData::GetSubCategoryByBuildingId(int buildingId) {
    const auto found = m_mapObjectsByCategory.find(buildingId);
    if (found == m_mapObjectsByCategory.end()) {
        WarnNoBalanceId(buildingId);
        return BuildingSubCategories::None;
    }
    return found->second.SubCategory;
}

bool MapObjectsData::HasNextLevel(const IMapObject& building) {
    // Asks for exactly the next level: a building at level 3 needs an entry of level 4, and one of
    // level 5 alone does not count.
    return IsPresentBuildingIdAndLevel(building.ObjectTypeID().Value(), building.Level() + 1);
}

std::string MapObjectsData::Localized(std::string_view key) const {
    return jTranslationTable != nullptr ? LocalizationUtils::LocalizeL2(*jTranslationTable, key)
                                        : std::string();
}

// The cases are tested in order: no next level, a discoverable next level, a next level held back
// by player level alone, and anything else. `next` must be tested first, as the later cases read
// from it.
std::string MapObjectsData::GetNextBuildingLevelString(const IMapObject& mergeable) {
    const int level = mergeable.Level();
    const std::shared_ptr<IMapBuilding> next = GetNextBuildingLevelData<IMapBuilding>(mergeable);
    if (next == nullptr) {
        const FormatArg args[] = {level};
        return LocalizationUtils::SafeFormat(Localized(kLevelMaxKey), args);
    }
    if (next->Discoverable()) {
        // Level 0 is shown to the player as 1.
        const FormatArg args[] = {level == 0 ? 1 : level};
        return LocalizationUtils::SafeFormat(Localized(kLevelKey), args);
    }
    if (const std::optional<int> playerLevel = OnlyPlayerLevelCondition(next->ConditionGroup())) {
        // The text shows one more than the condition's parameter, so 9 reads as 10. The sum is
        // made in 64 bits because the parameter may be the largest int.
        const FormatArg args[] = {level, std::int64_t{*playerLevel} + 1};
        return LocalizationUtils::SafeFormat(Localized(kMaxByPlayerLevelKey), args);
    }
    // Reached when the next level has no condition, several, or one that is not a readable player
    // level.
    const FormatArg args[] = {level};
    return LocalizationUtils::SafeFormat(Localized(kCurrentLevelMaxKey), args);
}

int MapObjectsData::GetLastLevelByBuildingId(int buildingId) {
    const EntryList* list = FindTypeList(buildingId);
    if (list == nullptr || list->empty()) {
        WarnNoBalanceId(buildingId);
        return 0;
    }
    return list->back()->Level();
}

IMapObjectsData::Entry MapObjectsData::GetBuildingLastLevelByBuildingId(int buildingId) {
    const EntryList* list = FindTypeList(buildingId);
    if (list == nullptr || list->empty()) {
        WarnNoBalanceId(buildingId);
        return nullptr;
    }
    // Searching again by level, instead of taking back(), picks the first listed of several
    // entries at the top level.
    return FindByLevel(*list, list->back()->Level());
}

}  // namespace fd

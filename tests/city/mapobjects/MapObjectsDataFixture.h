#pragma once

// What the tests of the map object catalogue share: a catalogue of every kind of entry, the
// keys of what it finds, and the catalogue read and taken in as the game reads it.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapObjectsData.h"
#include "core/logging/Logging.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/ModelFactory.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "server/ServerCommunicatorStub.h"
#include "server/ServerTestDoubles.h"
#include "support/CatalogueEntryFakes.h"
#include "support/LogCounts.h"
#include "views/map/MapObjectModelsPull.h"
#include "views/map/VantorMapObjectsGenerator.h"

#include <gtest/gtest.h>

namespace fd::test::map_objects_data_fixture {
using Entry = IMapObjectsData::Entry;
using Kind = MapObjectintTypes;

// Type 10: levels 0-2 listed out of order; type 20: levels 1-2 in two sectors; type 30: level 1
// twice, one key (told apart by their sub-category); type 50 of a kind nobody registered; an entry
// without a kind and a number, which cannot be read, and a null.
inline constexpr const char* kCatalogue = R"({"buildings": [
    {"building_id": 10, "building_level": 2, "building_logic_type": 2, "sector_ids": [1]},
    {"building_id": 10, "building_level": 0, "building_logic_type": 2, "sector_ids": [1]},
    {"building_id": 20, "building_level": 2, "building_logic_type": 5, "sector_ids": [1, 5],
     "categories": [12], "building_subcategory_id": 2},
    {"building_id": 40, "building_level": 1},
    {"building_id": 10, "building_level": 1, "building_logic_type": 2, "sector_ids": [1]},
    {"building_id": 20, "building_level": 1, "building_logic_type": 5, "sector_ids": [5],
     "categories": [1], "building_subcategory_id": 3},
    7,
    null,
    {"building_id": 30, "building_level": 1, "building_logic_type": 3, "building_subcategory_id": 1},
    {"building_id": 30, "building_level": 1, "building_logic_type": 3, "building_subcategory_id": 2},
    {"building_id": 50, "building_level": 1, "building_logic_type": 99}
]})";

// The key of an entry, or none.
inline std::optional<MapObjectId> KeyOf(const Entry& entry) {
    return entry != nullptr ? std::optional<MapObjectId>(entry->Id()) : std::nullopt;
}

inline std::vector<MapObjectId> KeysOf(const IMapObjectsData::EntryList* list) {
    std::vector<MapObjectId> keys;
    if (list != nullptr) {
        for (const Entry& entry : *list) {
            keys.push_back(entry->Id());
        }
    }
    return keys;
}

// Keeps the catalogue request's callback for the test to answer.
class CatalogueServer final : public ServerCommunicatorStub {
public:
    void LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)> callback) override {
        ++requests;
        answer = std::move(callback);
    }
    int requests = 0;
    std::function<void(std::shared_ptr<IMapObjectsData>)> answer;
};

class MapObjectsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        binder.Bind<IMapBuilding>().To<FakeCatalogueBuilding>();
        catalogue->jMapObjectsGenerator = &generator;
        catalogue->jTranslationTable = &table;
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Reads `text` as the converter does on a worker.
    void Read(const std::string& text) {
        ModelFactory factory(binder);
        ConversionContext conversion(&factory, true);
        catalogue->ReadJson(nlohmann::json::parse(text), conversion);
    }
    // Reads `text` and takes it in on the main thread, as the answer of LoadData does.
    void Load(const std::string& text) {
        Read(text);
        catalogue->OnLoadedMapObjects(catalogue);
    }
    int Logged(const std::string& text) const { return test::CountLogged(log, text); }
    int Warnings() const {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.type == engine::LogType::Warning;
        }
        return count;
    }

    engine::ScopedLogCapture log;
    ioc::InjectionBinder binder;
    VantorMapObjectsGenerator generator;
    localization::TranslationTable table;
    std::shared_ptr<MapObjectsData> catalogue = std::make_shared<MapObjectsData>();
};

// Every readable entry loads in the server's order (an unknown kind as a default building); the
// unreadable ones are logged and left out. Each loaded entry becomes a prototype of the factory in

}  // namespace fd::test::map_objects_data_fixture

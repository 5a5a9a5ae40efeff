#pragma once

#include <climits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/MMapObject.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapObjectRecordsJson.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/pools/IObjectsPull.h"
#include "core/sound/ISoundManager.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ConverterIMapObject.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/localization/TranslationTable.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/CarObjectId.h"
#include "vocabulary/MapObjectId.h"

#include <gtest/gtest.h>

// What the tests of the map object model share: a context with a catalogue, a generator and a pool
// that count, and the signals the model dispatches, heard.
namespace fd::test::m_map_object_fixture {

// A catalogue building: what a finished construction takes over from its entry.
class CatalogueBuilding final : public StubMapBuilding {
public:
    CatalogueBuilding();
    ~CatalogueBuilding() override;
    using StubMapBuilding::BalanceName;
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::IsMovable;
    using StubMapBuilding::Level;
    using StubMapBuilding::MergeRewards;
    using StubMapBuilding::SectorIds;

    std::string BalanceName() const override { return name; }
    Vector2F Dimensions() const override { return size; }
    int Level() const override { return level; }
    std::shared_ptr<std::vector<MergeRewardData>> MergeRewards() const override { return mergeRewards; }
    std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const override { return sectors; }
    bool IsMovable() const override { return true; }

    std::string name;
    Vector2F size{2, 2};
    int level = 0;
    std::shared_ptr<std::vector<MergeRewardData>> mergeRewards;
    std::shared_ptr<std::vector<BusinessSectorsTypes>> sectors;
};

// A generator that counts what is taken from its pools.
class ModelCountingGenerator final : public StubMapObjectsGenerator {
public:
    ModelCountingGenerator();
    ~ModelCountingGenerator() override;
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType, int) override {
        ++taken;
        return nullptr;
    }
    int taken = 0;
};

class RecordingPool final : public IObjectsPull {
public:
    RecordingPool();
    ~RecordingPool() override;
    bool IsInitialized() const override { return true; }
    void IsInitialized(bool) override {}
    void InstanitePull(IPullableObject*) override {}
    void InstanitePull(IPullableObject*, int) override {}
    IPullableObject* GetInstance() override { return nullptr; }
    void PushInstance(IPullableObject* instance) override { pushed.push_back(instance); }
    void ClearPull() override {}
    std::vector<IPullableObject*> pushed;
};

// The map object models as the building system's groups bind them, over fakes of the services
// they look up.
class MapModelContext final : public ioc::Context {
public:
    MapModelContext();
    ~MapModelContext() override;
    FakeGridBlocker grid;
    SteppedTimerManager clock;
    FakeBuildingService buildings;
    RecordingSoundManager sounds;
    StubMapObjectsData catalogue;
    ModelCountingGenerator generator;
    localization::TranslationTable table;

protected:
    void MapBindings() override;
};

// The game-wide signals and the object's own events, one line each in the order heard.
class Heard {
public:
    Heard(ioc::InjectionBinder& binder, IMapObject& object);

    std::vector<std::string> lines;

private:
    std::vector<signals::ScopedConnection> m_connections;
};

class MMapObjectTest : public ::testing::Test {
protected:
    MMapObjectTest();
    ~MMapObjectTest() override;
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    // A map object as the container makes it.
    std::shared_ptr<IMapObject> Make() { return Binder().GetInstance<IMapObject>(); }
    std::shared_ptr<IMapObject> Read(const std::string& text);

    MapModelContext context;
};

}  // namespace fd::test::m_map_object_fixture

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
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType, int) override {
        ++taken;
        return nullptr;
    }
    int taken = 0;
};

class RecordingPool final : public IObjectsPull {
public:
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
    FakeGridBlocker grid;
    SteppedTimerManager clock;
    FakeBuildingService buildings;
    RecordingSoundManager sounds;
    StubMapObjectsData catalogue;
    ModelCountingGenerator generator;
    localization::TranslationTable table;

protected:
    void MapBindings() override {
        // The real groups first; the doubles replace the services the models look up.
        BuildingsBinds(*this);
        BuildingSystemBinds(*this);
        ioc::InjectionBinder& binder = GetInjectionBinder();
        binder.Bind<IGridBlockerService>().ToValue(static_cast<IGridBlockerService&>(grid));
        binder.Bind<ITimerManager>().ToValue(static_cast<ITimerManager&>(clock));
        binder.Bind<IBuildingService>().ToValue(static_cast<IBuildingService&>(buildings));
        binder.Bind<ISoundManager>().ToValue(static_cast<ISoundManager&>(sounds));
        binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
        binder.Bind<IMapObjectsGenerator>().ToValue(static_cast<IMapObjectsGenerator&>(generator));
        binder.Bind<localization::TranslationTable>().ToValue(table);
    }
};

// The game-wide signals and the object's own events, one line each in the order heard.
class Heard {
public:
    Heard(ioc::InjectionBinder& binder, IMapObject& object) {
        m_connections.emplace_back(binder.Get<SignalOnMapObjectBuildFinished>().AddListener(
            [this](const std::shared_ptr<IMapObject>&) { lines.emplace_back("BuildFinished"); }));
        m_connections.emplace_back(binder.Get<SignalOnMapObjectBlockedStateChange>().AddListener(
            [this](const std::shared_ptr<IMapObject>&, bool blocked) {
                lines.push_back(std::string("Blocked(") + (blocked ? "true" : "false") + ")");
            }));
        m_connections.emplace_back(binder.Get<SignalOnBuildingRoadConnectionChanged>().AddListener(
            [this](const std::shared_ptr<IMapObject>&) { lines.emplace_back("Road"); }));
        m_connections.emplace_back(binder.Get<SignalMoveMapObjectView>().AddListener(
            [this](engine::Vector2Int cell, const std::shared_ptr<IMapObject>&,
                   const std::function<void()>&) {
                lines.push_back("MoveView(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")");
            }));
        m_connections.emplace_back(binder.Get<SignalOnMapObjectRemoved>().AddListener(
            [this](const std::shared_ptr<IMapObject>&) { lines.emplace_back("Removed"); }));
        m_connections.emplace_back(object.EventOnMapObjectBuildStarted().AddListener(
            [this](IMapObject&) { lines.emplace_back("event:BuildStarted"); }));
        m_connections.emplace_back(object.EventOnMapObjectBuildFinished().AddListener(
            [this](IMapObject&) { lines.emplace_back("event:BuildFinished"); }));
        m_connections.emplace_back(object.EventOnMapObjectTimerStarted().AddListener(
            [this](IMapObject&) { lines.emplace_back("event:TimerStarted"); }));
        m_connections.emplace_back(object.EventOnMapObjectTimerFinished().AddListener(
            [this](IMapObject&) { lines.emplace_back("event:TimerFinished"); }));
        m_connections.emplace_back(object.EventOnMapObjectBuildMoved().AddListener(
            [this](IMapObject&) { lines.emplace_back("event:Moved"); }));
        m_connections.emplace_back(object.EventOnBuildingRoadConnectionChanged().AddListener(
            [this](IMapObject&) { lines.emplace_back("event:Road"); }));
        m_connections.emplace_back(
            object.EventOnCommitBuilding().AddListener([this](Id_IMapObject previous, IMapObject&) {
                lines.push_back("event:Commit(" + std::to_string(previous.Value()) + ")");
            }));
        m_connections.emplace_back(
            object.OnInited().AddListener([this](IMapObject&) { lines.emplace_back("event:Inited"); }));
    }

    std::vector<std::string> lines;

private:
    std::vector<signals::ScopedConnection> m_connections;
};

class MMapObjectTest : public ::testing::Test {
protected:
    MMapObjectTest() { context.Start(); }
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    // A map object as the container makes it.
    std::shared_ptr<IMapObject> Make() { return Binder().GetInstance<IMapObject>(); }
    std::shared_ptr<IMapObject> Read(const std::string& text) {
        auto object = Make();
        ConversionContext plain;
        dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json::parse(text), plain);
        return object;
    }

    MapModelContext context;
};

}  // namespace fd::test::m_map_object_fixture

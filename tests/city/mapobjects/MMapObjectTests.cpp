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

namespace fd::test {
namespace m_map_object_tests {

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
        dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json::parse(text));
        return object;
    }

    MapModelContext context;
};

// Identifiers and records.

TEST(MapObjectIdTest, EqualityHashAndMaker) {
    const MapObjectId made = MapObjectId::Make(12, 7, 3);
    EXPECT_EQ(made.Id, 12);
    EXPECT_EQ(made.ArtId, 7) << "the maker takes the art id before the level";
    EXPECT_EQ(made.Level, 3);
    EXPECT_EQ(made.ToString(), "Id: 12, Level: 3, ArtId: 7");

    struct Row {
        MapObjectId a, b;
        bool equal;
        bool sameHash;
    };
    const Row rows[] = {
        {{12, 3, 7}, {12, 3, 7}, true, true},
        {{12, 3, 7}, {12, 3, 8}, false, true},  // the art id does not enter the hash
        {{12, 3, 7}, {12, 4, 7}, false, false},
        {{12, 3, 7}, {13, 3, 7}, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.a == row.b, row.equal) << row.a.ToString() << " / " << row.b.ToString();
        EXPECT_EQ(row.a.GetHashCode() == row.b.GetHashCode(), row.sameHash) << row.a.ToString();
        EXPECT_EQ(std::hash<MapObjectId>{}(row.a) == std::hash<MapObjectId>{}(row.b), row.sameHash);
    }
    EXPECT_EQ((MapObjectId{12, 3, 0}.GetHashCode()), 3 ^ (12 * 397));
    // 32-bit wrapping: INT_MAX * 397 overflows int.
    EXPECT_EQ((MapObjectId{INT_MAX, 0, 0}.GetHashCode()), static_cast<std::int32_t>(0x7FFFFFFFU * 397U));
    EXPECT_EQ((MapObjectId{-1, 5, 0}.GetHashCode()), (-397) ^ 5);

    std::unordered_set<MapObjectId> keys{{1, 1, 0}, {1, 1, 1}, {1, 1, 0}};
    EXPECT_EQ(keys.size(), 2u) << "keys that differ only by art share a bucket but stay apart";
}

TEST(MapObjectIdTest, TheCarKeyIsComparedLikeTheMapKeyAndPrintsWithoutItsArt) {
    const CarObjectId car = CarObjectId::Make(4, 9, 2);
    EXPECT_EQ(car.ToString(), "Id: 4, Level: 2");
    EXPECT_EQ(car, (CarObjectId{4, 2, 9}));
    EXPECT_NE(car, (CarObjectId{4, 2, 8}));
    EXPECT_EQ(car.GetHashCode(), (CarObjectId{4, 2, 8}).GetHashCode());
    EXPECT_EQ(car.GetHashCode(), (MapObjectId{4, 2, 9}).GetHashCode());
}

TEST(MapObjectRecordsTest, TextsOfArtAndUsedRewards) {
    EXPECT_EQ(ArtLevelData(5, 2).ToString(), "5[2]");
    UsedReward reward;
    reward.Id = 1;
    reward.Level = 2;
    reward.Claimed = RewardPartitionState::Completed;
    reward.X = -3;
    reward.Y = 4;
    reward.RewardId = 5;
    EXPECT_EQ(reward.ToString(), "UsedReward (Id: 1, Level: 2, Claimed: 2, X: -3, Y: 4, RewardId: 5)");
}

TEST(MapObjectRecordsTest, ReadersTakeEveryFieldAndRefuseWrongShapes) {
    const auto used = nlohmann::json::parse(
                          R"({"reward_id": 9, "building_level": 2, "building_id": 14, "bss_id": 3,
                              "claimed": 1, "x": 10, "y": -2})")
                          .get<UsedReward>();
    EXPECT_EQ(used.ToString(), "UsedReward (Id: 14, Level: 2, Claimed: 1, X: 10, Y: -2, RewardId: 9)");
    EXPECT_EQ(used.SectorId, 3);

    const auto merge =
        nlohmann::json::parse(
            R"({"id": 4, "reward": [{"type": 1, "id": 2, "amount": 30, "level": 1}, {"type": 3}]})")
            .get<MergeRewardData>();
    EXPECT_EQ(merge.Id, 4);
    ASSERT_EQ(merge.Rewards.size(), 2u);
    EXPECT_EQ(merge.Rewards[0].Amount, 30);
    EXPECT_EQ(merge.Rewards[1].Type, 3);
    EXPECT_EQ(merge.Rewards[1].Amount, 0);

    const auto experience = nlohmann::json::parse(R"({"source_id": 3, "source_name": "merge", "value": 40})")
                                .get<ExperienceData>();
    EXPECT_EQ(experience.SourceId, ExperienceType::Merging);
    EXPECT_EQ(experience.SourceName, "merge");
    EXPECT_EQ(experience.Value, 40);

    const auto art = nlohmann::json::parse(R"({"id": 6, "level": null})").get<ArtLevelData>();
    EXPECT_EQ(art, ArtLevelData(6, 0));

    const auto split =
        nlohmann::json::parse(R"({"object_type": 2, "object_id": 77, "price": [{"type": 1, "amount": 5}]})")
            .get<SplitConfig>();
    EXPECT_EQ(split.SplitObjectType, SplitConfig::ObjectType::Character);
    EXPECT_EQ(split.SplitObjectId, 77);
    ASSERT_EQ(split.SplitPrices.size(), 1u);
    ASSERT_NE(split.SplitPrices[0], nullptr);

    struct Bad {
        const char* name;
        std::function<void()> read;
    };
    const Bad bad[] = {
        {"used reward that is a list", [] { (void)nlohmann::json::parse("[1]").get<UsedReward>(); }},
        {"claimed as text", [] { (void)nlohmann::json::parse(R"({"claimed": "yes"})").get<UsedReward>(); }},
        {"x beyond 32 bits", [] { (void)nlohmann::json::parse(R"({"x": 1e12})").get<UsedReward>(); }},
        {"merge rewards that are no list",
         [] { (void)nlohmann::json::parse(R"({"reward": {"type": 1}})").get<MergeRewardData>(); }},
        {"split prices that are no list",
         [] { (void)nlohmann::json::parse(R"({"price": 5})").get<SplitConfig>(); }},
    };
    for (const Bad& row : bad) {
        EXPECT_ANY_THROW(row.read()) << row.name;
    }
}

// Derived values.

TEST_F(MMapObjectTest, MapIdTextIsTheAbsoluteValue) {
    const auto object = Make();
    const std::pair<int, const char*> rows[] = {{-3, "3"}, {7, "7"}, {0, "0"}, {INT_MIN, "2147483648"}};
    for (const auto& [id, text] : rows) {
        object->MapID(Id_IMapObject(id));
        EXPECT_EQ(object->GetMapIDString(), text) << id;
    }
}

TEST_F(MMapObjectTest, BlockedOnlyWhenEveryCellIsAndVeiledByALockedArea) {
    struct Row {
        const char* name;
        Vector2F position, dimensions;
        std::vector<engine::Vector2Int> blockedCells;      // in sector 2, the object's
        std::vector<engine::Vector2Int> blockedElsewhere;  // in sector 3
        std::string lockedSectorId;
        bool blocked;
        VeiledType veiled;
    };
    const Row rows[] = {
        {"every cell", {4, 5}, {2, 2}, {{4, 5}, {4, 6}, {5, 5}, {5, 6}}, {}, "", true, VeiledType::Unveiled},
        {"one cell free", {4, 5}, {2, 2}, {{4, 5}, {4, 6}, {5, 5}}, {}, "", false, VeiledType::Open},
        {"no cell", {4, 5}, {2, 2}, {}, {}, "", false, VeiledType::Open},
        {"another sector's cells", {4, 5}, {1, 1}, {}, {{4, 5}}, "", false, VeiledType::Open},
        {"zero area, its cell blocked", {4, 5}, {0, 0}, {{4, 5}}, {}, "", false, VeiledType::Open},
        {"a line of no width", {4, 5}, {3, 0}, {{4, 5}, {5, 5}, {6, 5}}, {}, "", false, VeiledType::Open},
        {"zero area in a locked area", {4, 5}, {0, 0}, {}, {}, "area7", false, VeiledType::Veiled},
        {"locked area wins over blocked", {4, 5}, {1, 1}, {{4, 5}}, {}, "area7", true, VeiledType::Veiled},
        // The rectangle ends at the integer parts of position + dimensions: (0.5 + 1.7) -> 2.
        {"fractional: two cells wide",
         {0.5F, 0.5F},
         {1.7F, 1.7F},
         {{0, 0}, {0, 1}, {1, 0}},
         {},
         "",
         false,
         VeiledType::Open},
        {"fractional: all four",
         {0.5F, 0.5F},
         {1.7F, 1.7F},
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
         {},
         "",
         true,
         VeiledType::Unveiled},
    };
    for (const Row& row : rows) {
        MapModelContext local;
        local.Start();
        const auto object = local.GetInjectionBinder().GetInstance<IMapObject>();
        object->SectorId(Id<IBusinessSector>(2));
        object->MapPosition(row.position);
        object->Dimensions(row.dimensions);
        object->LockedSectorId(row.lockedSectorId);
        for (const engine::Vector2Int cell : row.blockedCells) {
            local.grid.SetBlockedState(Id<IBusinessSector>(2), cell, BlockReason::LockedArea, true);
        }
        for (const engine::Vector2Int cell : row.blockedElsewhere) {
            local.grid.SetBlockedState(Id<IBusinessSector>(3), cell, BlockReason::LockedArea, true);
        }
        EXPECT_EQ(object->IsBlocked(), row.blocked) << row.name;
        EXPECT_EQ(object->GetVeiledType(), row.veiled) << row.name;
    }
}

TEST_F(MMapObjectTest, BlockingSetsEveryCellColumnByColumn) {
    const auto object = Make();
    object->SectorId(Id<IBusinessSector>(2));
    object->MapPosition({4, 5});
    object->Dimensions({2, 3});
    object->SetBlockedState(BlockReason::UnmovableBlockPath, true);
    std::vector<std::pair<int, int>> cells;
    for (const auto& change : context.grid.changes) {
        EXPECT_EQ(change.sector, 2);
        EXPECT_EQ(change.reason, BlockReason::UnmovableBlockPath);
        EXPECT_TRUE(change.value);
        cells.emplace_back(change.cell.x, change.cell.y);
    }
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{4, 5}, {4, 6}, {4, 7}, {5, 5}, {5, 6}, {5, 7}}));
    EXPECT_TRUE(object->IsBlocked());
    object->SetBlockedState(BlockReason::UnmovableBlockPath, false);
    EXPECT_FALSE(object->IsBlocked());
    EXPECT_TRUE(object->HasPosition({5, 7}));
    EXPECT_FALSE(object->HasPosition({6, 7}));
    EXPECT_FALSE(object->HasPosition({5, 8}));
}

TEST_F(MMapObjectTest, TheKeyIsCachedAndRebuiltOnlyForItsTypeOrLevel) {
    const auto object = Make();
    object->ObjectTypeID(Id_IMapObjectType(12));
    object->Level(2);
    object->ArtId(5);
    EXPECT_EQ(object->Id(), (MapObjectId{12, 2, 5})) << "an all-zero cache is built";
    object->ArtId(6);
    EXPECT_EQ(object->Id(), (MapObjectId{12, 2, 5})) << "an art change alone keeps the cache";
    object->Level(3);
    EXPECT_EQ(object->Id(), (MapObjectId{12, 3, 6}));
    object->ObjectTypeID(Id_IMapObjectType(13));
    object->ArtId(1);
    EXPECT_EQ(object->Id(), (MapObjectId{13, 3, 1}));

    MMapObject light(MapObjectId::Make(7, 3, 2), ArtLevelData(5, 2));
    EXPECT_EQ(light.ObjectTypeID().Value(), 7);
    EXPECT_EQ(light.Level(), 2);
    EXPECT_EQ(light.Id(), (MapObjectId{7, 2, 3})) << "the light model keeps the key it was given";
    EXPECT_EQ(light.ArtId(), 5);
    ASSERT_NE(light.Art(), nullptr);
    EXPECT_EQ(*light.Art(), ArtLevelData(5, 2));
}

TEST_F(MMapObjectTest, LocalIdsAreDrawnOnceAndDifferPerObject) {
    const auto first = Make();
    const auto second = Make();
    const Id_IMapObject id = first->LocalID();
    EXPECT_GE(id.Value(), 1);
    EXPECT_EQ(first->LocalID(), id);
    EXPECT_NE(second->LocalID(), id);
}

TEST_F(MMapObjectTest, NameIsTheTranslatedBuildingText) {
    context.table.AddLanguage("test", {"English", "en"}, {{"Building/OBJECT_BUILDING_12", "Bakery"}});
    context.table.SetCurrentLanguage("en");
    const auto object = Make();
    object->ObjectTypeID(Id_IMapObjectType(12));
    EXPECT_EQ(object->Name(), "Bakery");
    EXPECT_EQ(object->GetName(), "Bakery");
    object->ObjectTypeID(Id_IMapObjectType(13));
    EXPECT_EQ(object->Name(), "");
    EXPECT_EQ(object->Description(), "") << "no language object is registered";
}

TEST_F(MMapObjectTest, RoadConnectionDispatchesUnlessTrueStaysTrue) {
    struct Row {
        std::vector<bool> writes;
        int dispatches;
    };
    const Row rows[] = {
        {{true}, 1},
        {{true, true}, 1},
        {{false}, 1},
        {{false, false}, 2},
        {{true, false, false, true, true}, 4},
    };
    for (const Row& row : rows) {
        const auto object = Make();
        Heard heard(Binder(), *object);
        for (const bool value : row.writes) {
            object->IsConnectedToGeneralRoad(value);
        }
        EXPECT_EQ(object->IsConnectedToGeneralRoad(), row.writes.back());
        std::vector<std::string> expected;
        for (int i = 0; i < row.dispatches; ++i) {
            expected.emplace_back("Road");  // the signal first, then the object's event
            expected.emplace_back("event:Road");
        }
        EXPECT_EQ(heard.lines, expected) << row.writes.size() << " writes";
    }
}

// Life on the map.

TEST_F(MMapObjectTest, InitActsOnceAndTheBlockedListenerFollowsMovesAndRemoval) {
    const auto object = Make();
    object->SectorId(Id<IBusinessSector>(2));
    object->MapPosition({3, 3});
    object->Dimensions({1, 1});
    Heard heard(Binder(), *object);
    object->Init();
    object->Init();
    EXPECT_EQ(context.grid.subscribeCalls, 1);
    EXPECT_EQ(context.grid.ListenersAt(2, {3, 3}), 1u);
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {3, 3}, BlockReason::LockedArea, true);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"event:Inited", "Blocked(true)"}));

    heard.lines.clear();
    object->MoveMapObject({3, 3}, {8, 1});
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"MoveView(8,1)", "event:Moved"}));
    EXPECT_EQ(object->MapPosition(), (Vector2F{3, 3})) << "the grid that receives the object sets it";
    EXPECT_EQ(context.grid.ListenersAt(2, {3, 3}), 0u);
    EXPECT_EQ(context.grid.ListenersAt(2, {8, 1}), 1u);
    ASSERT_FALSE(context.sounds.effects.empty());
    EXPECT_EQ(context.sounds.effects.back(),
              std::make_pair(SfxSoundTypes::MoveBuildings, SoundChannel::SoundFX));

    heard.lines.clear();
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {3, 3}, BlockReason::LockedArea, false);
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {8, 1}, BlockReason::Connector, true);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Blocked(true)"}));

    heard.lines.clear();
    object->RestoreMapObjectPosition();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"MoveView(3,3)", "event:Moved"}));

    heard.lines.clear();
    object->RemoveMapObject();
    EXPECT_TRUE(object->IsRemovedBuilding());
    EXPECT_EQ(context.grid.ListenersAt(2, {8, 1}), 0u);
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {8, 1}, BlockReason::Connector, false);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Removed"}));

    object->Init();
    EXPECT_EQ(context.grid.subscribeCalls, 3) << "removal clears the inited mark";
}

TEST_F(MMapObjectTest, AListenerOfAnObjectThatIsGoneReachesNothing) {
    auto object = Make();
    object->SectorId(Id<IBusinessSector>(2));
    object->Init();
    object->StartBuildTimer(5);
    object.reset();
    context.grid.SetBlockedState(Id<IBusinessSector>(2), {0, 0}, BlockReason::LockedArea, true);
    context.clock.Advance(6);
    EXPECT_EQ(context.clock.Running(), 0) << "the object's timer ends with it";
}

TEST_F(MMapObjectTest, StartConstructionReportsTheStateThenBuildsWithItsSound) {
    struct Row {
        MapObjectintTypes kind;
        bool sound;
    };
    const Row rows[] = {
        {MapObjectintTypes::DwellingHouse, true}, {MapObjectintTypes::Factory, true},
        {MapObjectintTypes::Road, false},         {MapObjectintTypes::Walls, false},
        {MapObjectintTypes::Tiles, false},
    };
    for (const Row& row : rows) {
        context.sounds.effects.clear();
        const auto object = Make();
        object->MapObjectType(row.kind);
        Heard heard(Binder(), *object);
        object->StartConstruction(4);
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"Blocked(false)", "event:BuildStarted"}))
            << ToString(row.kind);
        EXPECT_EQ(object->CurrentConstructTime(), 4);
        EXPECT_TRUE(object->IsTimerStarted());
        const std::vector<std::pair<SfxSoundTypes, SoundChannel>> expected =
            row.sound ? std::vector{std::make_pair(SfxSoundTypes::BuildingChosenPlace, SoundChannel::SoundFX)}
                      : std::vector<std::pair<SfxSoundTypes, SoundChannel>>{};
        EXPECT_EQ(context.sounds.effects, expected) << ToString(row.kind);
    }
}

TEST_F(MMapObjectTest, CommitAndVerificationTakeTheServersValues) {
    auto served = Make();
    served->IsConnectedToGeneralRoad(true);
    served->InstanceIndex(6);
    const auto object = Make();
    Heard heard(Binder(), *object);
    object->MapID(Id_IMapObject(-3));
    object->CommitBuilding(Id_IMapObject(41));
    EXPECT_EQ(object->MapID().Value(), 41);

    object->IsVerificated(false);
    object->BuildFinishVerified(SyncBuildingResponse{0, served});
    EXPECT_TRUE(object->IsVerificated());
    EXPECT_TRUE(object->IsConstructFinished());
    EXPECT_TRUE(object->IsConnectedToGeneralRoad());
    EXPECT_EQ(object->InstanceIndex(), 6);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"event:Commit(-3)", "Road", "event:Road"}));

    object->StartMerging(Id_IMapObject(5), nullptr);
    EXPECT_EQ(object->GetExperienceType(), ExperienceType::Merging);

    const auto other = Make();
    other->BuildFinishVerified(SyncBuildingResponse{0, nullptr});
    EXPECT_TRUE(other->IsVerificated()) << "an answer without its model still verifies";
}

// Timers on the stepped clock.

TEST_F(MMapObjectTest, BuildingTimersStartFromTheBuildTimeAsLoaded) {
    struct Row {
        int buildTime;
        int timersStarted;
        std::vector<int> leftAfterEachSecond;  // CurrentConstructTime after each clock second
        std::vector<std::string> heard;
    };
    const Row rows[] = {
        {3, 1, {2, 1, -1, -1}, {"event:BuildStarted", "BuildFinished", "event:BuildFinished"}},
        {1, 1, {-1}, {"event:BuildStarted", "BuildFinished", "event:BuildFinished"}},
        {0, 0, {-1}, {"BuildFinished", "event:BuildFinished"}},
        {-1, 0, {-1, -1}, {}},
        {-5, 0, {-5}, {}},
    };
    for (const Row& row : rows) {
        MapModelContext local;
        local.Start();
        const auto object = local.GetInjectionBinder().GetInstance<IMapObject>();
        dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json{
            {"building_id", 12}, {"building_level", 1}, {"building_build_time", row.buildTime}});
        Heard heard(local.GetInjectionBinder(), *object);
        object->InitializeBuildingTimers();
        EXPECT_EQ(static_cast<int>(local.clock.started.size()), row.timersStarted) << row.buildTime;
        std::vector<int> left;
        for (std::size_t second = 0; second < row.leftAfterEachSecond.size(); ++second) {
            local.clock.Advance(1);
            left.push_back(object->CurrentConstructTime());
        }
        EXPECT_EQ(left, row.leftAfterEachSecond) << row.buildTime;
        EXPECT_EQ(heard.lines, row.heard) << row.buildTime;
        EXPECT_FALSE(object->IsTimerStarted()) << row.buildTime;
        EXPECT_EQ(local.clock.Running(), 0) << row.buildTime;
    }
}

TEST_F(MMapObjectTest, AZeroBuildTimerFinishesAtOnceWithoutAClockTimer) {
    const auto object = Make();
    Heard heard(Binder(), *object);
    object->StartBuildTimer(0);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"event:BuildStarted", "BuildFinished", "event:BuildFinished"}));
    EXPECT_TRUE(context.clock.started.empty());
    EXPECT_TRUE(object->IsConstructed());
    EXPECT_EQ(object->CurrentConstructTime(), -1);
}

TEST_F(MMapObjectTest, ARestartedBuildTimerIsNotFinishedByTheEarlierOne) {
    const auto object = Make();
    Heard heard(Binder(), *object);
    object->StartBuildTimer(3);
    context.clock.Advance(2);
    object->StartBuildTimer(10);
    context.clock.Advance(1);  // the first timer would end now
    EXPECT_EQ(object->CurrentConstructTime(), 9);
    EXPECT_EQ(std::count(heard.lines.begin(), heard.lines.end(), "BuildFinished"), 0);
    context.clock.Advance(9);
    EXPECT_EQ(std::count(heard.lines.begin(), heard.lines.end(), "BuildFinished"), 1);
    EXPECT_EQ(context.clock.Running(), 0);
}

TEST_F(MMapObjectTest, AFinishListenerMayDropTheLastOwnerOfTheObject) {
    std::shared_ptr<IMapObject> object = Make();
    int heard = 0;
    const signals::ScopedConnection dropping =
        Binder().Get<SignalOnMapObjectBuildFinished>().AddListener([&](const std::shared_ptr<IMapObject>&) {
            ++heard;
            object.reset();
        });
    object->StartBuildTimer(1);
    context.clock.Advance(1);  // under the sanitizers a finish that outlives its object fails here
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(context.clock.Running(), 0);
}

TEST_F(MMapObjectTest, TheObjectTimerCountsDownAndFinishes) {
    const auto object = Make();
    Heard heard(Binder(), *object);
    EXPECT_TRUE(object->IsTimerFinished());
    object->StartTimer(2);
    EXPECT_FALSE(object->IsTimerFinished());
    EXPECT_FALSE(object->IsTimerStarted()) << "started means the build timer";
    context.clock.Advance(1);
    EXPECT_EQ(object->CurrentTimerTime(), 1);
    context.clock.Advance(1);
    EXPECT_EQ(object->CurrentTimerTime(), -1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"event:TimerStarted", "event:TimerFinished"}));
    EXPECT_EQ(object->MapObjectTimer(), nullptr);
    EXPECT_EQ(context.clock.Running(), 0);
}

TEST_F(MMapObjectTest, AnUpgradeIsTimedByTheBuildingService) {
    const auto object = Make();
    object->MapID(Id_IMapObject(12));
    object->Level(1);
    context.buildings.constructionTimes[12] = 4;
    object->UpgradeMapObject();
    EXPECT_EQ(context.buildings.askedTimes, std::vector<int>{12});
    EXPECT_EQ(context.clock.durations, std::vector<float>{4.0F});
    EXPECT_TRUE(object->IsUpgradingNow());
    EXPECT_EQ(context.sounds.effects,
              (std::vector{std::make_pair(SfxSoundTypes::BuildingUpgrade, SoundChannel::SoundFX)}));
    context.clock.Advance(4);
    EXPECT_FALSE(object->IsUpgradingNow());
}

// Finishing reads the catalogue.

TEST_F(MMapObjectTest, FinishingTakesTheCatalogueEntryAndLeavesPoolsAndPrototypeAlone) {
    auto entry = std::make_shared<CatalogueBuilding>();
    entry->name = "bakery-2";
    entry->level = 2;
    entry->size = {3, 2};
    entry->mergeRewards =
        std::make_shared<std::vector<MergeRewardData>>(std::vector<MergeRewardData>{MergeRewardData{1, {}}});
    entry->sectors = std::make_shared<std::vector<BusinessSectorsTypes>>();
    context.catalogue.entries[{12, 2}] = entry;

    const auto object = Make();
    object->ObjectTypeID(Id_IMapObjectType(12));
    object->Level(2);
    Heard heard(Binder(), *object);
    object->StartBuildTimer(2);
    context.clock.Advance(2);

    EXPECT_EQ(context.generator.taken, 0) << "nothing is popped from the generator's pools";
    EXPECT_EQ(object->BalanceName(), "bakery-2");
    EXPECT_EQ(object->Dimensions(), (Vector2F{3, 2}));
    EXPECT_EQ(object->AreaInCells(), 6);
    EXPECT_EQ(object->MergeRewards(), entry->mergeRewards) << "the entry's list is shared, not copied";
    EXPECT_EQ(entry->mergeRewards->size(), 1u);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"event:BuildStarted", "BuildFinished", "event:BuildFinished"}));
}

TEST_F(MMapObjectTest, FinishingWithoutACatalogueEntryKeepsTheDataAndStillReports) {
    const auto object = Make();
    object->ObjectTypeID(Id_IMapObjectType(99));
    object->Level(4);
    object->BalanceName("own");
    object->Dimensions({2, 2});
    // An entry that is no building is not taken either.
    context.catalogue.entries[{99, 4}] = Make();
    Heard heard(Binder(), *object);
    engine::ScopedLogCapture capture;
    object->FinishBuilding();
    object->FinishBuilding();
    EXPECT_EQ(object->BalanceName(), "own");
    EXPECT_EQ(object->Dimensions(), (Vector2F{2, 2}));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"BuildFinished", "event:BuildFinished", "BuildFinished",
                                                     "event:BuildFinished"}));
    int warnings = 0;
    for (const std::string& line : capture.PlainMessages()) {
        warnings += line.find("No catalogue building of id 99 and level 4") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1) << "logged once";
}

// Prototypes, clones and pools.

TEST_F(MMapObjectTest, AClonesSharesThePrototypesListsAndStartsFresh) {
    const auto prototype = Read(R"({
        "building_id": 12, "building_level": 2, "art_id": 3, "art_level": {"id": 3, "level": 1},
        "building_logic_type": 1, "building_map_id": 55, "instance_index": 4, "building_name": "bakery",
        "building_position": {"x": 6, "y": 7}, "dimensions": {"x": 2, "y": 3}, "offset": 9,
        "sector_ids": [1, 2], "categories": [2], "open_popup_sound": "pop", "rules": {"max": 3},
        "is_movable": true, "experience": [{"source_id": 1, "value": 10}],
        "merge_reward": [{"id": 1, "reward": []}], "show_on_discover": true,
        "used_rewards": [{"reward_id": 8}], "exit_to_main_road": true,
        "building_subcategory_id": 2, "locked_sector_id": "area", "building_build_time": 30})");
    prototype->SectorId(Id<IBusinessSector>(3));
    const auto clone = prototype->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, prototype);
    EXPECT_NE(dynamic_cast<MMapObject*>(clone.get()), nullptr);

    EXPECT_EQ(clone->Id(), (MapObjectId{12, 2, 3}));
    EXPECT_EQ(clone->MapObjectType(), MapObjectintTypes::DwellingHouse);
    EXPECT_EQ(clone->MapID().Value(), 55);
    EXPECT_EQ(clone->InstanceIndex(), 4);
    EXPECT_EQ(clone->BalanceName(), "bakery");
    EXPECT_EQ(clone->MapPosition(), (Vector2F{6, 7}));
    EXPECT_EQ(clone->Dimensions(), (Vector2F{2, 3}));
    EXPECT_EQ(clone->ConstructionOffset(), 9);
    EXPECT_EQ(clone->OpenPopupSound(), "pop");
    EXPECT_TRUE(clone->IsMovable());
    EXPECT_TRUE(clone->ShowOnDiscover());
    EXPECT_TRUE(clone->IsConnectedToGeneralRoad());
    // Shared, not copied.
    EXPECT_EQ(clone->SectorIds(), prototype->SectorIds());
    EXPECT_EQ(clone->Categories(), prototype->Categories());
    EXPECT_EQ(clone->Rules(), prototype->Rules());
    EXPECT_EQ(clone->ExperienceSource(), prototype->ExperienceSource());
    EXPECT_EQ(clone->MergeRewards(), prototype->MergeRewards());
    EXPECT_EQ(clone->UsedRewards(), prototype->UsedRewards());
    EXPECT_EQ(clone->Art(), prototype->Art());
    (*clone->SectorIds())[0] = BusinessSectorsTypes::HeavyIndustry;
    EXPECT_EQ((*prototype->SectorIds())[0], BusinessSectorsTypes::HeavyIndustry);
    // What is not copied starts as a new object's.
    EXPECT_EQ(clone->SectorId().Value(), 0);
    EXPECT_EQ(clone->SubCategory(), BuildingSubCategories::None);
    EXPECT_EQ(clone->LockedSectorId(), "");
    EXPECT_EQ(clone->CurrentConstructTime(), -1);
    EXPECT_TRUE(clone->IsVerificated());
    EXPECT_FALSE(clone->IsTimerStarted());
}

TEST_F(MMapObjectTest, CopyingWritesTheRoadFlagThroughTheTargetsSetter) {
    const auto prototype = Make();
    const auto target = Make();
    Heard heard(Binder(), *target);
    prototype->CopyMembersTo(*target);  // false over false
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Road", "event:Road"}));
}

TEST_F(MMapObjectTest, PushingGivesTheInstanceItsOwnEmptyMergeRewards) {
    const auto prototype = Read(R"({"building_id": 12, "merge_reward": [{"id": 1}, {"id": 2}]})");
    const auto clone = prototype->Clone();
    ASSERT_EQ(clone->MergeRewards(), prototype->MergeRewards());
    clone->IsRemovedBuilding(true);
    clone->OnPush();
    ASSERT_NE(clone->MergeRewards(), nullptr);
    EXPECT_TRUE(clone->MergeRewards()->empty());
    EXPECT_NE(clone->MergeRewards(), prototype->MergeRewards());
    EXPECT_EQ(prototype->MergeRewards()->size(), 2u) << "the prototype keeps its merge rewards";
    EXPECT_FALSE(clone->IsRemovedBuilding());

    RecordingPool pool;
    clone->FreeObject();  // no pool: nothing
    clone->pullSource(&pool);
    clone->FreeObject();
    ASSERT_EQ(pool.pushed.size(), 1u);
    EXPECT_EQ(pool.pushed[0], static_cast<IPullableObject*>(clone.get()));
}

TEST_F(MMapObjectTest, APlacedObjectTakesThePrototypesBalance) {
    const auto prototype = Read(R"({
        "building_id": 12, "building_level": 3, "art_level": {"id": 4, "level": 2}, "building_name": "mill",
        "dimensions": {"x": 2, "y": 2}, "offset": 1, "sector_ids": [1], "categories": [6],
        "open_popup_sound": "mill", "rules": [1], "is_movable": true, "merge_reward": [],
        "experience": [], "show_on_discover": true})");
    struct Row {
        int buildTime;
        bool constructFinished;
    };
    for (const Row row : {Row{0, true}, Row{-1, true}, Row{20, false}}) {
        const auto placed = Read(R"({"building_id": 12, "building_level": 1, "building_map_id": 8,
                                    "building_build_time": )" +
                                 std::to_string(row.buildTime) + "}");
        placed->IsRemovedBuilding(true);
        placed->OnInitOnMap(*prototype);
        EXPECT_EQ(placed->Level(), 3);
        EXPECT_EQ(placed->BalanceName(), "mill");
        EXPECT_EQ(placed->AreaInCells(), 4);
        EXPECT_EQ(placed->ConstructionOffset(), 1);
        EXPECT_EQ(placed->SectorIds(), prototype->SectorIds());
        EXPECT_EQ(placed->Categories(), prototype->Categories());
        EXPECT_EQ(placed->Rules(), prototype->Rules());
        EXPECT_EQ(placed->MergeRewards(), prototype->MergeRewards());
        EXPECT_EQ(placed->ExperienceSource(), prototype->ExperienceSource());
        EXPECT_EQ(placed->Art(), prototype->Art());
        EXPECT_TRUE(placed->IsMovable());
        EXPECT_TRUE(placed->ShowOnDiscover());
        EXPECT_EQ(placed->MapID().Value(), 8) << "its own placement stays";
        EXPECT_FALSE(placed->IsRemovedBuilding());
        EXPECT_EQ(placed->IsConstructFinished(), row.constructFinished) << row.buildTime;
    }
}

// Reading JSON.

TEST_F(MMapObjectTest, ACatalogueEntryIsReadWhole) {
    const auto entry = Read(R"({
        "building_id": 21, "building_level": 2, "art_id": 5, "art_level": {"id": 5, "level": 2},
        "building_logic_type": 2, "building_name": "Sawmill", "merge_reward": [
            {"id": 3, "reward": [{"type": 1, "id": 0, "amount": 50, "level": 0}]}],
        "is_discovered": true, "show_on_discover": true, "sector_ids": [1, 3], "categories": [8, 5],
        "building_subcategory_id": 3, "give_discover_xp": true, "dimensions": {"x": 3, "y": 2}, "offset": 2,
        "experience": [{"source_id": 1, "source_name": "placing", "value": 25}], "is_movable": false,
        "building_build_time": 120, "open_popup_sound": "saw", "rules": {"slots": [1, 2]},
        "condition_groups": [{"id": 4, "allow_condition_index": true,
                              "unlock_conditions": [{"condition_id": 9, "condition_type": 2}]}]})");
    EXPECT_EQ(entry->Id(), (MapObjectId{21, 2, 5}));
    ASSERT_NE(entry->Art(), nullptr);
    EXPECT_EQ(*entry->Art(), ArtLevelData(5, 2));
    EXPECT_EQ(entry->MapObjectType(), MapObjectintTypes::Factory);
    EXPECT_EQ(entry->BalanceName(), "Sawmill");
    ASSERT_EQ(entry->MergeRewards()->size(), 1u);
    EXPECT_EQ((*entry->MergeRewards())[0].Rewards.at(0).Amount, 50);
    EXPECT_TRUE(entry->IsDiscovered());
    EXPECT_TRUE(entry->ShowOnDiscover());
    EXPECT_TRUE(entry->GiveDiscoverXp());
    EXPECT_EQ(*entry->SectorIds(),
              (std::vector{BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry}));
    EXPECT_EQ(*entry->Categories(),
              (std::vector{BuildingsCategories::Factories, BuildingsCategories::Energy}));
    EXPECT_EQ(entry->SubCategory(), BuildingSubCategories::Luxury);
    EXPECT_EQ(entry->Dimensions(), (Vector2F{3, 2}));
    EXPECT_EQ(entry->ConstructionOffset(), 2);
    ASSERT_EQ(entry->ExperienceSource()->size(), 1u);
    EXPECT_EQ((*entry->ExperienceSource())[0].SourceId, ExperienceType::Placing);
    EXPECT_EQ((*entry->ExperienceSource())[0].Value, 25);
    EXPECT_FALSE(entry->IsMovable());
    EXPECT_TRUE(entry->BlockPath());
    EXPECT_EQ(entry->CurrentConstructTime(), 120);
    EXPECT_EQ(entry->OpenPopupSound(), "saw");
    ASSERT_NE(entry->Rules(), nullptr);
    EXPECT_EQ(*entry->Rules(), nlohmann::json::parse(R"({"slots": [1, 2]})"));
    ASSERT_EQ(entry->ConditionGroup().size(), 1u);
    EXPECT_EQ(entry->ConditionGroup()[0].Id, 4);
    EXPECT_TRUE(entry->ConditionGroup()[0].AllowConditionIndex);
    ASSERT_EQ(entry->ConditionGroup()[0].ConditionData.size(), 1u);
}

TEST_F(MMapObjectTest, ACityObjectIsReadWithoutDispatchingAndListsDefaultToEmpty) {
    const auto object = Make();
    Heard heard(Binder(), *object);
    dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json::parse(R"({
        "building_id": 21, "building_level": 1, "building_map_id": 340, "instance_index": 2,
        "building_logic_type": 2, "building_position": {"x": 14, "y": 9}, "exit_to_main_road": true,
        "locked_sector_id": "s4", "building_build_time": -1, "sector_ids": null,
        "used_rewards": [{"reward_id": 3, "building_id": 7, "building_level": 1, "claimed": 2, "x": 1, "y": 2}]})"));
    EXPECT_TRUE(heard.lines.empty()) << "reading runs on workers: it dispatches nothing";
    EXPECT_EQ(object->MapID().Value(), 340);
    EXPECT_EQ(object->InstanceIndex(), 2);
    EXPECT_EQ(object->MapPosition(), (Vector2F{14, 9}));
    EXPECT_TRUE(object->IsConnectedToGeneralRoad());
    EXPECT_EQ(object->LockedSectorId(), "s4");
    EXPECT_EQ(object->GetVeiledType(), VeiledType::Veiled);
    EXPECT_TRUE(object->IsConstructed());
    ASSERT_NE(object->SectorIds(), nullptr);
    EXPECT_TRUE(object->SectorIds()->empty());
    ASSERT_NE(object->Categories(), nullptr);
    EXPECT_TRUE(object->Categories()->empty());
    ASSERT_EQ(object->UsedRewards()->size(), 1u);
    EXPECT_EQ((*object->UsedRewards())[0].Claimed, RewardPartitionState::Completed);
    EXPECT_EQ(object->Rules(), nullptr);
}

TEST_F(MMapObjectTest, BadMembersFailTheRead) {
    const char* const rows[] = {
        R"({"sector_ids": 3})",        R"({"merge_reward": {"id": 1}})", R"({"building_level": "two"})",
        R"({"building_position": 5})", R"({"condition_groups": [5]})",   R"([1, 2])",
    };
    for (const char* row : rows) {
        const auto object = Make();
        EXPECT_ANY_THROW(dynamic_cast<IJsonReadable&>(*object).ReadJson(nlohmann::json::parse(row))) << row;
    }
}

// The ground block.

TEST_F(MMapObjectTest, AGroundBlockIsOneCellOfItsOwnKindAndClonesAsOne) {
    const auto block = Binder().GetInstance<IGroundBlock>();
    EXPECT_EQ(block->Dimensions(), (Vector2F{1, 1}));
    EXPECT_EQ(block->AreaInCells(), 1);
    EXPECT_EQ(block->MapObjectType(), MapObjectintTypes::GroundBlock);
    block->MapObjectType(MapObjectintTypes::Road);
    dynamic_cast<IJsonReadable&>(*block).ReadJson(
        nlohmann::json{{"building_logic_type", 5}, {"building_id", 3}});
    EXPECT_EQ(block->MapObjectType(), MapObjectintTypes::GroundBlock);
    const auto clone = block->Clone();
    ASSERT_NE(std::dynamic_pointer_cast<IGroundBlock>(clone), nullptr);
    EXPECT_NE(dynamic_cast<GroundBlock*>(clone.get()), nullptr);
    EXPECT_EQ(clone->ObjectTypeID().Value(), 3);
}

// The city's map objects as the server's JSON names them.
struct City {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

void from_json(const nlohmann::json& json, City& city) {
    ReadMember(json, "buildings", city.buildings);
}

TEST_F(MMapObjectTest, TheConverterMakesGroundBlocksThroughTheContext) {
    ModelFactory factory(Binder());
    const ModelFactory::Scope scope(&factory);
    const Result<City> city = DeserializeObject<City>(
        R"({"buildings": [{"building_logic_type": 31, "building_id": 2, "building_position": {"x": 4, "y": 1}}]})");
    ASSERT_TRUE(city.Ok()) << city.Error().message;
    ASSERT_EQ(city.Value().buildings.size(), 1u);
    const auto& block = city.Value().buildings[0];
    ASSERT_NE(dynamic_cast<GroundBlock*>(block.get()), nullptr);
    EXPECT_EQ(block->MapPosition(), (Vector2F{4, 1}));
    block->SectorId(Id<IBusinessSector>(1));
    block->Init();
    EXPECT_EQ(context.grid.ListenersAt(1, {4, 1}), 1u) << "its services were injected";
}

}  // namespace m_map_object_tests
}  // namespace fd::test

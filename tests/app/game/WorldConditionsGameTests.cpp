#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/LockedAreaSignals.h"
#include "city/map/MapLockedSector.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/MineSignals.h"
#include "city/mapobjects/consumers/PlatformRequirement.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/HeardCondition.h"
#include "quests/IQuest.h"
#include "quests/QuestsService.h"
#include "quests/conditions/AreaConditionKinds.h"
#include "quests/conditions/DiscoveryConditionKinds.h"
#include "quests/conditions/WorldObjectConditionKinds.h"
#include "support/GameConditions.h"
#include "support/WholeGame.h"
#include "views/mapobjects/IMapObjectView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace world_conditions_game_tests {

using fd::testing::ConditionRecord;
using fd::testing::SampleQuestData;
using fd::testing::VerifiedOnTheServer;
using fd::testing::WholeGame;

constexpr int kClearRocks = 112;
constexpr int kRocksSpawnAmount = 113;
constexpr int kPickDebris = 83;
constexpr int kRemoveAllHuts = 65;
constexpr int kGeneratorClickTimes = 86;
constexpr int kGeneratorSpawnAmount = 85;
constexpr int kUnlockCloud = 109;
constexpr int kAmountUnlockClouds = 115;
constexpr int kUnlockSectors = 29;
constexpr int kDragLockedArea = 118;
constexpr int kReachDepositsPoints = 119;

// The sample Town: its cloud over locked sector 2, and a building that takes no deposits.
constexpr int kTownCloud = 1;
constexpr int kTownCloudSector = 2;

// The whole game started with the sample city, and what a row of a table does in it.
class StartedGame {
public:
    explicit StartedGame(WholeGame::Options options = {}) : game(Whole(std::move(options))) {
        EXPECT_TRUE(game.ServerStarted()) << game.Server().LastError();
        EXPECT_TRUE(game.StartUntil([this] { return game.Logged(WholeGame::kGameReadyLine); }))
            << game.LogText();
    }

    static WholeGame::Options Whole(WholeGame::Options options) {
        options.startUpStopsBefore = WholeGame::kWholeStart;
        return options;
    }

    template <typename S>
    S& Signal() {
        return game.Context()->GetInjectionBinder().Get<S>();
    }

    // A balance condition of `kind` read through the game's converter, with its parameters.
    std::shared_ptr<ICondition> Read(int kind, const std::vector<std::string>& values) {
        auto read =
            fd::testing::ReadConditions(game, nlohmann::json::array({ConditionRecord(1, kind, values)}));
        if (read.empty()) {
            return nullptr;
        }
        read[0]->InitServerBalanceData();
        return read[0];
    }

    // A fresh base model of the game with the type id and level.
    std::shared_ptr<IMapObject> Model(int typeId, int level) {
        auto model = game.Get<IMapObject>();
        model->ObjectTypeID(Id_IMapObjectType(typeId));
        model->Level(level);
        return model;
    }

    static std::shared_ptr<MineRewardData> Reward(int buildingId) {
        auto reward = std::make_shared<MineRewardData>();
        reward->BuildingId = buildingId;
        return reward;
    }

    // An unlocked sub-sector of `businessSector` with the record's id and kind.
    static std::shared_ptr<ICityLockedSector> Unlocked(int sectorId, int businessSector,
                                                       SectorType type = SectorType::Regular) {
        auto record = std::make_shared<LockedSector>();
        record->Id = fd::Id<ILockedSector>(sectorId);
        record->BusinessSectorIdValue = fd::Id<IBusinessSector>(businessSector);
        record->Type = type;
        auto sector = std::make_shared<CityLockedSector>();
        sector->BusinessSectorId = fd::Id<IBusinessSector>(businessSector);
        sector->LockedSector = record;
        return sector;
    }

    WholeGame game;
};

struct Expected {
    bool achieved;
    int updates;
    int id, needed, current;
};

struct KindCase {
    const char* name;
    int kind;
    std::vector<std::string> values;
    std::function<void(StartedGame&)> act;
    Expected expected;
};

// Starts each row's condition, runs its events and checks what it reported and shows; disposed,
// it hears the same events no more, and a clone keeps its parameters.
void RunRows(StartedGame& started, const std::vector<KindCase>& rows) {
    for (const KindCase& row : rows) {
        SCOPED_TRACE(row.name);
        const auto condition = started.Read(row.kind, row.values);
        ASSERT_NE(condition, nullptr);
        ASSERT_EQ(dynamic_cast<UnknownCondition*>(condition.get()), nullptr);
        Heard heard(*condition, started.Signal<AchievementConditionUpdateSignal>());
        condition->StartEvaluateCondition();
        if (row.act) {
            row.act(started);
        }
        EXPECT_EQ(condition->IsAchived(), row.expected.achieved);
        EXPECT_EQ(heard.achievedCount, row.expected.achieved ? 1 : 0);
        EXPECT_EQ(heard.updateCount, row.expected.updates);
        const Requirement requirement = condition->GetConditionRequirement();
        EXPECT_EQ(requirement.Id, row.expected.id);
        EXPECT_EQ(requirement.NeededCount, row.expected.needed);
        EXPECT_EQ(requirement.CurrentCount, row.expected.current);

        condition->Dispose();
        if (row.act) {
            row.act(started);
        }
        EXPECT_EQ(heard.updateCount, row.expected.updates);
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, row.expected.current);
        const auto clone = condition->Clone();
        ASSERT_NE(clone, nullptr);
        const ICondition& cloned = *clone;
        const ICondition& original = *condition;
        EXPECT_EQ(typeid(cloned), typeid(original));
        EXPECT_EQ(clone->GetConditionRequirement().NeededCount, row.expected.needed);
    }
}

// The rock, debris, hut and generator kinds through the game's signals.
TEST(WorldConditionsGameTest, RockDebrisHutAndGeneratorKindsCountTheirEvents) {
    StartedGame started;
    const auto cleared = [](std::vector<int> ids) {
        return [ids](StartedGame& g) {
            for (const int id : ids) {
                g.Signal<ClearMineRockSignal>().Dispatch(id);
            }
        };
    };
    const auto dug = [](int rock, std::vector<int> buildings) {
        return [rock, buildings](StartedGame& g) {
            std::vector<std::shared_ptr<MineRewardData>> rewards;
            for (const int building : buildings) {
                rewards.push_back(StartedGame::Reward(building));
            }
            g.Signal<OnDigBuildingsCountSignal>().Dispatch(rock, rewards);
        };
    };
    const auto both = [](std::function<void(StartedGame&)> a, std::function<void(StartedGame&)> b) {
        return [a, b](StartedGame& g) {
            a(g);
            b(g);
        };
    };
    const auto collected = [](std::vector<std::pair<int, int>> objects) {
        return [objects](StartedGame& g) {
            for (const auto& [typeId, level] : objects) {
                g.Signal<CollectMapBuildingSignal>().Dispatch(g.Model(typeId, level));
            }
        };
    };
    const auto claimed = [](int spawned, int character) {
        return [spawned, character](StartedGame& g) {
            g.Signal<SignalOnSeedCollected>().Dispatch(spawned, character);
        };
    };
    const std::vector<KindCase> rows = {
        // ClearRocks: the goal first, then the rock id.
        {"ClearRocksOfTheId", kClearRocks, {"2", "30"}, cleared({31, 30, 30}), {true, 1, 30, 2, 2}},
        {"ClearRocksOfAnyId", kClearRocks, {"3", "0"}, cleared({5}), {false, 1, 0, 3, 1}},
        // RocksSpawnAmount: every entry of every partition; filters by building and by rock.
        {"SpawnedAnything",
         kRocksSpawnAmount,
         {"0", "0", "5"},
         both(dug(7, {1, 2, 3}), dug(8, {1, 2})),
         {true, 1, 0, 5, 5}},
        {"SpawnedOtherBuildings",
         kRocksSpawnAmount,
         {"100", "0", "2"},
         dug(7, {200, 300}),
         {false, 0, 0, 2, 0}},
        {"SpawnedByTheBuilding",
         kRocksSpawnAmount,
         {"100", "0", "3"},
         dug(7, {100, 200, 100}),
         {false, 1, 0, 3, 2}},
        {"SpawnedByAnotherRock", kRocksSpawnAmount, {"0", "7", "2"}, dug(8, {1, 2, 3}), {false, 0, 0, 2, 0}},
        {"SpawnedOverTheGoal", kRocksSpawnAmount, {"0", "7", "2"}, dug(7, {1, 2, 3}), {true, 0, 0, 2, 2}},
        // PickDebris: any type at exactly the level.
        {"PickAnyAtLevelTwo",
         kPickDebris,
         {"0", "2", "2"},
         collected({{300, 2}, {180, 1}}),
         {false, 1, 0, 2, 1}},
        {"PickTheTypeAtTheLevel",
         kPickDebris,
         {"180", "1", "2"},
         collected({{180, 1}, {181, 1}, {180, 1}}),
         {true, 1, 180, 2, 2}},
        // The generators: the exact character; a claim adds 1, or what it spawned.
        {"ClaimsAtTheGenerator",
         kGeneratorClickTimes,
         {"2", "7"},
         both(claimed(3, 7), claimed(3, 8)),
         {false, 1, 7, 2, 1}},
        {"SpawnsAtTheGenerator",
         kGeneratorSpawnAmount,
         {"4", "7"},
         both(claimed(3, 7), claimed(3, 8)),
         {false, 1, 7, 4, 3}},
        {"SpawnsReachTheGoal", kGeneratorSpawnAmount, {"3", "7"}, claimed(3, 7), {true, 0, 7, 3, 3}},
        {"CharacterZeroIsNoWildcard", kGeneratorClickTimes, {"1", "0"}, claimed(1, 7), {false, 0, 0, 1, 0}},
    };
    RunRows(started, rows);
}

// The hut kind follows the unlock-sector service: the sample's hut keeps it open, and the news that
// every hut is open is tested against the service again.
TEST(WorldConditionsGameTest, TheHutKindTestsTheLockedHutsAtTheStartAndOnTheSignal) {
    StartedGame started;
    const auto sectors = started.game.Get<IUnlockSectorService>();
    ASSERT_NE(sectors, nullptr);
    const int huts = sectors->GetHutsAmount();
    EXPECT_EQ(huts, 1) << "the sample locks the industry's hut";
    const auto condition = started.Read(kRemoveAllHuts, {});
    ASSERT_NE(dynamic_cast<RemoveAllHutsCondition*>(condition.get()), nullptr);
    Heard heard(*condition, started.Signal<AchievementConditionUpdateSignal>());
    // The sample story quest's hut goal hears the signal as well.
    started.Signal<OnUnlockedAllHutsSignal>().Dispatch();
    const int others = heard.updateCount;
    condition->StartEvaluateCondition();
    EXPECT_EQ(condition->IsAchived(), huts == 0);
    started.Signal<OnUnlockedAllHutsSignal>().Dispatch();
    EXPECT_EQ(heard.updateCount - 2 * others, huts == 0 ? 0 : 1);
    const Requirement requirement = condition->GetConditionRequirement();
    EXPECT_EQ(requirement.NeededCount, 1);
    EXPECT_EQ(requirement.CurrentCount, huts == 0 ? 1 : 0);
}

// A debris goal puts its type and level on the quests' highlight list while it runs; reaching the
// goal, and disposing it early, take them off again.
TEST(WorldConditionsGameTest, ADebrisGoalHighlightsItsDebrisUntilItEndsOrIsDisposed) {
    StartedGame started;
    std::vector<std::tuple<int, int, bool>> changes;
    const signals::ScopedConnection heard = started.Signal<SignalHighlightDebrisForQuest>().AddListener(
        [&changes](int id, int level, bool on) { changes.emplace_back(id, level, on); });
    const auto reached = started.Read(kPickDebris, {"180", "1", "1"});
    const auto disposed = started.Read(kPickDebris, {"181", "2", "1"});
    ASSERT_TRUE(reached && disposed);
    reached->StartEvaluateCondition();
    disposed->StartEvaluateCondition();
    using Change = std::tuple<int, int, bool>;
    EXPECT_EQ(changes, (std::vector<Change>{{180, 1, true}, {181, 2, true}}));

    started.Signal<CollectMapBuildingSignal>().Dispatch(started.Model(180, 1));
    EXPECT_TRUE(reached->IsAchived());
    disposed->Dispose();
    disposed->Dispose();
    EXPECT_FALSE(disposed->IsAchived());
    EXPECT_EQ(changes,
              (std::vector<Change>{{180, 1, true}, {181, 2, true}, {180, 1, false}, {181, 2, false}}));
}

// The cloud, locked sector and deposit kinds through the game's signals and the started Town.
TEST(WorldConditionsGameTest, CloudSectorAndDepositKindsFollowTheTown) {
    StartedGame started;
    const auto clouds = [](std::vector<int> ids) {
        return [ids](StartedGame& g) {
            for (const int id : ids) {
                g.Signal<SignalCloudRemoved>().Dispatch(id);
            }
        };
    };
    const auto unlocked = [](std::vector<std::shared_ptr<ICityLockedSector>> sectors) {
        return [sectors](StartedGame& g) {
            for (const auto& sector : sectors) {
                g.Signal<SignalOnSubSectorUnlocked>().Dispatch(sector);
            }
        };
    };
    const auto deposits = [](int count) {
        return [count](StartedGame& g) {
            for (int i = 0; i < count; ++i) {
                g.Signal<SignalOnDepositAdded>().Dispatch(nullptr);
            }
        };
    };
    const int town = static_cast<int>(BusinessSectorsTypes::Town);
    const int industry = static_cast<int>(BusinessSectorsTypes::HeavyIndustry);
    const std::vector<KindCase> rows = {
        // UnlockCloud: the ready clouds service holds cloud 1; a cloud it lacks is achieved at once.
        {"TheHeldCloud",
         kUnlockCloud,
         {std::to_string(kTownCloud)},
         clouds({99, kTownCloud}),
         {true, 0, 0, 1, 1}},
        {"AnotherCloudRemoved",
         kUnlockCloud,
         {std::to_string(kTownCloud)},
         clouds({99}),
         {false, 0, 0, 1, 0}},
        {"ACloudNotHeld", kUnlockCloud, {"77"}, nullptr, {true, 0, 0, 1, 1}},
        {"AnyTwoClouds", kAmountUnlockClouds, {"2"}, clouds({5, 9}), {true, 1, 0, 2, 2}},
        {"OneOfThreeClouds", kAmountUnlockClouds, {"3"}, clouds({5}), {false, 1, 0, 3, 1}},
        // UnlockSectorsForConstructions: with an area only that area, at once; else by business
        // sector (0 any); a hut never.
        {"TheArea",
         kUnlockSectors,
         {std::to_string(town), "3", "5"},
         unlocked({StartedGame::Unlocked(4, town), StartedGame::Unlocked(5, town)}),
         {true, 0, town, 1, 1}},
        {"AnotherArea",
         kUnlockSectors,
         {"0", "3", "5"},
         unlocked({StartedGame::Unlocked(4, town)}),
         {false, 0, 0, 1, 0}},
        {"AnySectorButAHut",
         kUnlockSectors,
         {"0", "2"},
         unlocked({StartedGame::Unlocked(4, town), StartedGame::Unlocked(12, industry, SectorType::Hut),
                   StartedGame::Unlocked(6, industry)}),
         {true, 1, 0, 2, 2}},
        {"SectorsOfTheTown",
         kUnlockSectors,
         {std::to_string(town), "2"},
         unlocked({StartedGame::Unlocked(6, industry), StartedGame::Unlocked(4, town)}),
         {false, 1, town, 2, 1}},
        // DragLockedAreaRequirements: every deposit, whatever its target.
        {"EveryDeposit", kDragLockedArea, {"2"}, deposits(3), {true, 1, 0, 2, 2}},
        // ReachValueDepositsPoints: an area that is gone is taken as filled.
        {"AGoneArea", kReachDepositsPoints, {"9999", "5", std::to_string(town)}, nullptr, {true, 0, 0, 5, 5}},
    };
    RunRows(started, rows);
}

struct LocalStateCase {
    const char* name;
    std::vector<std::string> values;
    int unlockedSubSectors;
    bool achieved;
    int current;
};

// The local state of the sector kind takes the city's unlocked sub-sectors, capped at the amount; an
// area that is no longer locked counts as the whole amount.
TEST(WorldConditionsGameTest, TheSectorKindsLocalStateReadsTheCityAndTheLockedAreas) {
    StartedGame started;
    auto& statistics = started.game.Get<IPlayerProfile>()->UserCity()->CityStatistics();
    const LocalStateCase rows[] = {
        {"FiveOfThree", {"0", "3"}, 5, true, 3},
        {"TwoOfThree", {"0", "3"}, 2, false, 2},
        {"TheAreaStillLocked", {"0", "3", std::to_string(kTownCloudSector)}, 0, false, 0},
        {"TheAreaOpen", {"0", "3", "9999"}, 0, true, 1}};
    for (const LocalStateCase& row : rows) {
        SCOPED_TRACE(row.name);
        statistics.UnlockedSubSectors = row.unlockedSubSectors;
        const auto condition = started.Read(kUnlockSectors, row.values);
        ASSERT_NE(condition, nullptr);
        condition->InitLocalStateData();
        EXPECT_EQ(condition->IsAchived(), row.achieved);
        EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, row.current);
    }
}

// A view that is no map object view, as a deposit report may carry; it borrows a real view's
// transform and shows nothing.
class BareDepositView final : public IMapObjectView {
public:
    explicit BareDepositView(IMapObjectView& real) : m_real(real) {}
    engine::MaterialPtr DefaultMaterial() override { return {}; }
    engine::MaterialPtr Material() const override { return {}; }
    void Material(engine::MaterialPtr) override {}
    std::shared_ptr<IMapObjectViewModel> Model() const override { return nullptr; }
    std::shared_ptr<IMapObject> MapObjectModel() const override { return nullptr; }
    engine::Transform& Transform() const override { return m_real.Transform(); }
    ui::SpriteRenderer* SpriteRenderer() const override { return nullptr; }
    std::vector<ui::SpriteRenderer*> AnimatedSprites() const override { return {}; }
    std::vector<engine::Renderer*> VfxParticles() const override { return {}; }
    engine::Animator* Animator() const override { return nullptr; }
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>&) override {}
    void DisposeView() override {}
    void SetVisible(bool) override {}
    bool IsVisible() const override { return false; }
    std::span<const ViewComponentEntry> Components() const override { return {}; }

private:
    IMapObjectView& m_real;
};

// A deposit goal on a building that takes no deposits, and a deposit reported on a view that is no
// map object view, are configuration errors: logged with the condition, which stays idle.
TEST(WorldConditionsGameTest, ADepositGoalOnATargetThatTakesNoDepositsIsAConfigurationError) {
    StartedGame started;
    IGameManager& manager = *started.game.Get<IGameManager>();
    std::shared_ptr<IMapObject> plain;
    for (const auto& object : manager.GetMap(BusinessSectorsTypes::Town)->GetMapObjects()) {
        if (dynamic_cast<IDepositConsumer*>(object.get()) == nullptr &&
            manager.GetMapObjectView(object) != nullptr) {
            plain = object;
            break;
        }
    }
    ASSERT_NE(plain, nullptr);
    const auto condition =
        started.Read(kReachDepositsPoints, {std::to_string(plain->MapID().Value()), "5", "1"});
    ASSERT_NE(condition, nullptr);
    EXPECT_NO_THROW(condition->StartEvaluateCondition());
    EXPECT_TRUE(started.game.Logged("WRONG CONFIG! ReachValueDepositsPoints condition 1"))
        << started.game.LogText();
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 0);

    // On the Town's locked sector 2, which takes deposits: a report on a bare view is logged and
    // the goal stays idle, so a later deposit on the sector counts nothing.
    MapObjectView* area = manager.GetLockedSectorView(BusinessSectorsTypes::Town, kTownCloudSector);
    ASSERT_NE(area, nullptr);
    auto* sector = dynamic_cast<MapLockedSector*>(area->MapObjectModel().get());
    ASSERT_NE(sector, nullptr);
    sector->TotalDeposit(10.0F);
    sector->RemainingDeposit(7.0F);
    const auto onTheArea =
        started.Read(kReachDepositsPoints, {std::to_string(kTownCloudSector), "5",
                                            std::to_string(static_cast<int>(BusinessSectorsTypes::Town))});
    ASSERT_NE(onTheArea, nullptr);
    onTheArea->StartEvaluateCondition();
    EXPECT_EQ(onTheArea->GetConditionRequirement().CurrentCount, 3);
    BareDepositView bare(*area);
    EXPECT_NO_THROW(started.Signal<SignalOnDepositAdded>().Dispatch(&bare));
    EXPECT_TRUE(started.game.Logged("a deposit was reported on a view that is no map object view"))
        << started.game.LogText();
    sector->RemainingDeposit(0.0F);
    started.Signal<SignalOnDepositAdded>().Dispatch(area);
    EXPECT_FALSE(onTheArea->IsAchived());
    EXPECT_EQ(onTheArea->GetConditionRequirement().CurrentCount, 3);
}

// A deposit points goal on the Town's locked sector 2 reads the sector's points at the start and
// takes them again at each deposit on it, so one drop may raise it by more than 1; a deposit on
// another view changes nothing.
TEST(WorldConditionsGameTest, ADepositPointsGoalFollowsTheAreasPoints) {
    StartedGame started;
    IGameManager& manager = *started.game.Get<IGameManager>();
    MapObjectView* area = manager.GetLockedSectorView(BusinessSectorsTypes::Town, kTownCloudSector);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->ObjectTypeId.Value(), kTownCloudSector);
    auto* sector = dynamic_cast<MapLockedSector*>(area->MapObjectModel().get());
    ASSERT_NE(sector, nullptr);
    sector->TotalDeposit(10.0F);
    sector->RemainingDeposit(7.0F);

    const int town = static_cast<int>(BusinessSectorsTypes::Town);
    const auto condition =
        started.Read(kReachDepositsPoints, {std::to_string(kTownCloudSector), "6", std::to_string(town)});
    ASSERT_NE(condition, nullptr);
    Heard heard(*condition, started.Signal<AchievementConditionUpdateSignal>());
    condition->StartEvaluateCondition();
    EXPECT_FALSE(condition->IsAchived());
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 3);

    MapObjectView* other = nullptr;
    for (const auto& object : manager.GetMap(BusinessSectorsTypes::Town)->GetMapObjects()) {
        other = manager.GetMapObjectView(object);
        if (other != nullptr && other != area) {
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    sector->RemainingDeposit(5.5F);
    started.Signal<SignalOnDepositAdded>().Dispatch(other);
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 3);
    EXPECT_EQ(heard.updateCount, 0);
    started.Signal<SignalOnDepositAdded>().Dispatch(area);
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 4) << "the points are cut to whole ones";
    EXPECT_EQ(heard.updateCount, 1);
    sector->RemainingDeposit(2.0F);
    started.Signal<SignalOnDepositAdded>().Dispatch(area);
    EXPECT_TRUE(condition->IsAchived());
    EXPECT_EQ(condition->GetConditionRequirement().CurrentCount, 6);
    EXPECT_EQ(heard.achievedCount, 1);
}

// The story quest of the sample data asks for the Town's locked sector 2 and for every hut
// removed. Restored in progress, it waits: the sample locks one hut (sector 12 of the industry).
// Unlocking sector 2 on the server achieves the area condition; the last hut's removal achieves
// the other, and the quest is verified.
TEST(WorldConditionsGameTest, UnlockingTheTownsSectorAndTheHutAchievesTheStoryQuest) {
    constexpr int kStoryQuest = 4003;
    constexpr int kHut = 12;
    WholeGame game(StartedGame::Whole({}));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUntil([&game] { return game.Logged(WholeGame::kGameReadyLine); }))
        << game.LogText();
    const auto story = game.Get<QuestsService>()->GetQuestById(kStoryQuest);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->QuestState(), UserQuestStates::InProgress);
    const auto& conditions = story->AchiveConditionsStates();
    ASSERT_EQ(conditions.size(), 2u);
    const auto area = conditions[0];
    const auto huts = conditions[1];
    ASSERT_NE(dynamic_cast<const UnlockSectorForConstruction*>(area.get()), nullptr);
    ASSERT_NE(dynamic_cast<const RemoveAllHutsCondition*>(huts.get()), nullptr);
    EXPECT_FALSE(area->IsAchived());
    EXPECT_FALSE(huts->IsAchived());

    const auto sectors = game.Get<IUnlockSectorService>();
    ASSERT_EQ(sectors->GetHutsAmount(), 1);
    const auto sector = sectors->GetLockedSectorById(kTownCloudSector);
    ASSERT_NE(sector, nullptr);
    sectors->UnlockFreeSector(sector);
    ASSERT_TRUE(game.RunUntil([&] { return sectors->GetLockedSectorById(kTownCloudSector) == nullptr; }));
    EXPECT_EQ(game.RequestsTo("PUT", "/v1/user/locked-sector/2").size(), 1u);
    EXPECT_TRUE(area->IsAchived());
    EXPECT_EQ(story->QuestState(), UserQuestStates::InProgress);

    // What removes a hut in play has not come yet: the test takes the hut off the service's list,
    // which announces that every hut is open.
    const auto hut = sectors->GetLockedSectorById(kHut);
    ASSERT_NE(hut, nullptr);
    ASSERT_TRUE(sectors->RemovedFromHutList(hut));
    EXPECT_EQ(sectors->GetHutsAmount(), 0);
    EXPECT_TRUE(huts->IsAchived());
    EXPECT_TRUE(VerifiedOnTheServer(game, kStoryQuest));
    // A story quest is completed once it is verified.
    EXPECT_EQ(story->QuestState(), UserQuestStates::Completed);
}

constexpr int kDiscoveryById = 84;
constexpr int kDiscoveryByType = 91;
constexpr int kDiscoverByIdLevel = 92;
constexpr int kAddToPlatform = 133;
constexpr int kCompletePlatform = 134;

// The discoveries the test makes: the game binds no discovery service yet.
class TestDiscoveries final : public IDiscoveryService {
public:
    bool IsDiscovered(Id_IMapObjectType buildingId, int level) const override {
        return levels.contains({buildingId.Value(), level});
    }
    bool IsDiscovered(Id_IMapObjectType buildingId) const override {
        for (const auto& [id, level] : levels) {
            if (id == buildingId.Value()) {
                return true;
            }
        }
        return false;
    }
    bool IsInitialized() const override { return true; }

    std::set<std::pair<int, int>> levels;
};

// The discovery kinds ask the discovery service and hear its signals; the platform kinds hear the
// buildings the sample terrace (two slots) accepts.
TEST(WorldConditionsGameTest, DiscoveryAndPlatformKindsFollowTheirSignals) {
    TestDiscoveries discoveries;
    discoveries.levels = {{20, 1}};
    WholeGame::Options options;
    options.rebind = [&discoveries](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IDiscoveryService>().ToValue(
            static_cast<IDiscoveryService&>(discoveries));
    };
    StartedGame started(options);
    const auto typeDiscovered = [&discoveries](int typeId, int level, bool known) {
        return [&discoveries, typeId, level, known](StartedGame& g) {
            if (known) {
                discoveries.levels.insert({typeId, level});
            }
            g.Signal<SignalMapObjectTypeDiscovered>().Dispatch(g.Model(typeId, level));
        };
    };
    const auto levelDiscovered = [](int typeId, int level) {
        return [typeId, level](StartedGame& g) {
            g.Signal<SignalMapObjectLevelDiscovered>().Dispatch(g.Model(typeId, level));
        };
    };
    const std::vector<KindCase> rows = {
        {"KnownAtTheStart", kDiscoveryById, {"20"}, nullptr, {true, 0, 20, 1, 1}},
        {"DiscoveredNow", kDiscoveryById, {"21"}, typeDiscovered(21, 1, true), {true, 1, 21, 1, 1}},
        {"SignalledButNotKnown", kDiscoveryById, {"22"}, typeDiscovered(22, 1, false), {false, 1, 22, 1, 0}},
        {"AnotherId", kDiscoveryById, {"23"}, typeDiscovered(24, 1, true), {false, 0, 23, 1, 0}},
        {"ExactLevel", kDiscoverByIdLevel, {"30", "2"}, levelDiscovered(30, 2), {true, 0, 30, 1, 1}},
        {"AnotherLevel", kDiscoverByIdLevel, {"30", "2"}, levelDiscovered(30, 3), {false, 0, 30, 1, 0}},
        {"LevelKnownAtTheStart", kDiscoverByIdLevel, {"20", "1"}, nullptr, {true, 0, 20, 1, 1}},
        // Kind 0 (None) only: the base models of the test are of kind None.
        {"IdsOfKindNone", kDiscoveryByType, {"0", "2"}, typeDiscovered(40, 1, true), {false, 1, 0, 2, 1}},
    };
    RunRows(started, rows);

    // The discovery that reaches a building id goal is announced right after the achievement.
    const auto ordered = started.Read(kDiscoveryById, {"25"});
    ASSERT_NE(ordered, nullptr);
    std::vector<std::string> heardInOrder;
    const signals::ScopedConnection onAchieved = ordered->SignalOnAchieved().AddListener(
        [&heardInOrder](ICondition*) { heardInOrder.emplace_back("achieved"); });
    const signals::ScopedConnection onUpdate = started.Signal<AchievementConditionUpdateSignal>().AddListener(
        [&heardInOrder] { heardInOrder.emplace_back("update"); });
    ordered->StartEvaluateCondition();
    typeDiscovered(25, 1, true)(started);
    EXPECT_EQ(heardInOrder, (std::vector<std::string>{"achieved", "update"}));

    // The terrace and its slots: the first drop leaves it unfinished, the second fulfils it.
    IGameManager& manager = *started.game.Get<IGameManager>();
    const auto terrace = manager.GetMapObjectByMapId<IMapObject>(Id_IMapObject(158));
    auto* platform = dynamic_cast<IPlatformMapObject*>(terrace.get());
    ASSERT_NE(platform, nullptr);
    const auto slots = platform->PlatformRequirements();
    ASSERT_EQ(slots.size(), 2u);
    const int terraceId = terrace->ObjectTypeID().Value();
    const auto hut = started.Model(50, 1);
    const auto anyDrop = started.Read(kAddToPlatform, {"0", "0", "2"});
    const auto otherBuilding = started.Read(kAddToPlatform, {"0", "51", "1"});
    const auto completeAny = started.Read(kCompletePlatform, {"0", "1"});
    const auto completeOther = started.Read(kCompletePlatform, {std::to_string(terraceId + 1), "1"});
    ASSERT_TRUE(anyDrop && otherBuilding && completeAny && completeOther);
    Heard heardDrop(*anyDrop, started.Signal<AchievementConditionUpdateSignal>());
    for (const auto& condition : {anyDrop, otherBuilding, completeAny, completeOther}) {
        condition->StartEvaluateCondition();
    }
    slots[0]->MapId = 901;
    started.Signal<SignalOnPlatformDropped>().Dispatch(platform, hut.get());
    EXPECT_EQ(anyDrop->GetConditionRequirement().CurrentCount, 1);
    EXPECT_EQ(completeAny->GetConditionRequirement().CurrentCount, 0);
    slots[1]->MapId = 902;
    started.Signal<SignalOnPlatformDropped>().Dispatch(platform, hut.get());
    EXPECT_TRUE(anyDrop->IsAchived());
    EXPECT_EQ(heardDrop.updateCount, 0) << "the platform kinds move silently";
    EXPECT_EQ(heardDrop.achievedCount, 1);
    EXPECT_FALSE(otherBuilding->IsAchived());
    EXPECT_TRUE(completeAny->IsAchived());
    EXPECT_EQ(completeAny->GetConditionRequirement().Id, 0);
    EXPECT_FALSE(completeOther->IsAchived());
    // The achieved-state record: the drop kind shows its goal, the completion kind its own count.
    const auto savedDrop = started.Read(kAddToPlatform, {"0", "0", "2"});
    const auto savedComplete = started.Read(kCompletePlatform, {"0", "2"});
    savedDrop->InitAchievedStateData();
    savedComplete->InitAchievedStateData();
    EXPECT_EQ(savedDrop->GetConditionRequirement().CurrentCount, 2);
    EXPECT_EQ(savedComplete->GetConditionRequirement().CurrentCount, 0);
    EXPECT_TRUE(savedComplete->IsAchived());
}

// A platform goal of 2 on a terrace given a third slot in the catalogue: a platform counts only
// with the drop that fills its last slot, so the first two drops count nothing and the third
// counts 1; a second filled platform reaches the goal. Drops on another platform id count nothing.
TEST(WorldConditionsGameTest, ACompletedPlatformCountsOnlyWithItsLastSlot) {
    SampleQuestData data;
    nlohmann::json buildings = data.ReadJson("building.json");
    bool widened = false;
    for (nlohmann::json& building : buildings["buildings"]) {
        if (building.value("building_id", 0) == 63 && building.contains("platform_requirements")) {
            nlohmann::json third = building["platform_requirements"][1];
            third["id"] = 3;
            third["parent_id"] = 2;
            third["index"] = 2;
            building["platform_requirements"].push_back(third);
            widened = true;
        }
    }
    ASSERT_TRUE(widened);
    data.WriteJson("building.json", buildings);
    StartedGame started(data.Options());

    IGameManager& manager = *started.game.Get<IGameManager>();
    const auto terrace = manager.GetMapObjectByMapId<IMapObject>(Id_IMapObject(158));
    auto* platform = dynamic_cast<IPlatformMapObject*>(terrace.get());
    ASSERT_NE(platform, nullptr);
    const auto slots = platform->PlatformRequirements();
    ASSERT_EQ(slots.size(), 3u);
    const int terraceId = terrace->ObjectTypeID().Value();
    const auto hut = started.Model(64, 1);
    const auto complete = started.Read(kCompletePlatform, {std::to_string(terraceId), "2"});
    const auto elsewhere = started.Read(kCompletePlatform, {std::to_string(terraceId + 1), "1"});
    ASSERT_TRUE(complete && elsewhere);
    Heard heard(*complete, started.Signal<AchievementConditionUpdateSignal>());
    complete->StartEvaluateCondition();
    elsewhere->StartEvaluateCondition();

    const auto drop = [&](std::size_t slot, int mapId) {
        slots[slot]->MapId = mapId;
        started.Signal<SignalOnPlatformDropped>().Dispatch(platform, hut.get());
    };
    drop(0, 901);
    drop(1, 902);
    EXPECT_EQ(complete->GetConditionRequirement().CurrentCount, 0);
    drop(2, 903);
    EXPECT_EQ(complete->GetConditionRequirement().CurrentCount, 1);
    EXPECT_FALSE(complete->IsAchived());

    for (const auto& slot : slots) {
        slot->MapId.reset();
    }
    drop(0, 904);
    drop(1, 905);
    EXPECT_EQ(complete->GetConditionRequirement().CurrentCount, 1);
    drop(2, 906);
    EXPECT_TRUE(complete->IsAchived());
    EXPECT_EQ(complete->GetConditionRequirement().CurrentCount, 2);
    EXPECT_EQ(heard.updateCount, 0);
    EXPECT_EQ(heard.achievedCount, 1);
    EXPECT_FALSE(elsewhere->IsAchived());
    EXPECT_EQ(elsewhere->GetConditionRequirement().CurrentCount, 0);
}

}  // namespace world_conditions_game_tests
}  // namespace fd::test

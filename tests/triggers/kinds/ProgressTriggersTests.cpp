#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../TriggerFixture.h"
#include "app/root/PlatformServices.h"
#include "city/map/MUserCity.h"
#include "city/map/MapLockedSector.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/engine/Log.h"
#include "player/BoosterSignals.h"
#include "player/IEnergyService.h"
#include "player/IPlayerResources.h"
#include "server/IServerTransport.h"
#include "support/BuildingKindFakes.h"
#include "support/CityMapStubs.h"
#include "support/GameContext.h"
#include "support/GameManagerStub.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "triggers/kinds/ProgressTriggers.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

namespace fd::test {
namespace progress_triggers_tests {

constexpr int kUserLevel = 1;
constexpr int kReachPopulation = 9;
constexpr int kGeneratorSpawnAmount = 85;
constexpr int kGeneratorClickTimes = 86;
constexpr int kUseCoffee = 102;
constexpr int kGeneratorReachCapacity = 107;
constexpr int kSpendEnergy = 110;
constexpr int kHaveEnergy = 114;
constexpr int kHaveEnergyLessThan = 116;
constexpr int kReachEnergyCapacity = 117;
constexpr int kReachValueDepositsPoints = 119;

// The network: nothing here talks to the server, and a request that is sent stays unanswered.
class SilentTransport final : public IServerTransport {
public:
    void Send(TransportRequest /*request*/, Completion /*completion*/) override {}
};

// The city's population as the test sets it.
class PopulationDouble final : public ICityPopulation {
public:
    int CurrentDistinctionLimit() const override { return 0; }
    int GetPopulationCapacity() const override { return population; }
    int GetTotalCityPopulation() const override { return population; }
    bool CanBeBuilding(int /*population*/) override { return true; }
    bool HasPopulation(int wanted) const override { return population >= wanted; }

    int population = 0;
};

// A generator house (its readiness is the building's CollectReady).
class GeneratorHouse final : public MapBuilding, public IGeneratorHouseMapObject {};

// A game manager over the test's city: its sector maps, the objects of each building type id per
// sector, the objects by map id with their views, and the views of locked areas.
class CityDouble final : public testing::GameManagerStub {
public:
    using IGameManager::GetMapObjectByMapId;

    IUserCity* CurrentUserCity() const override { return hasCity ? &city : nullptr; }
    std::shared_ptr<IMapObject> GetMapObjectByMapId(Id_IMapObject mapId,
                                                    const std::function<bool(const IMapObject&)>& /*accepts*/,
                                                    std::string_view /*typeName*/) const override {
        const auto found = byMapId.find(mapId.Value());
        return found != byMapId.end() ? found->second : nullptr;
    }
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& object) const override {
        const auto found = views.find(object.get());
        return found != views.end() ? found->second : nullptr;
    }
    MapObjectView* GetLockedSectorView(BusinessSectorsTypes sector, int id) const override {
        const auto found = lockedAreas.find({sector, id});
        return found != lockedAreas.end() ? found->second : nullptr;
    }

    mutable MUserCity city;
    bool hasCity = true;
    std::map<std::pair<BusinessSectorsTypes, int>, MapObjects> byTypeId;
    std::map<int, std::shared_ptr<IMapObject>> byMapId;
    std::map<const IMapObject*, MapObjectView*> views;
    std::map<std::pair<BusinessSectorsTypes, int>, MapObjectView*> lockedAreas;

protected:
    const MapObjects* FindSectorListByTypeId(BusinessSectorsTypes sector, int typeId) const override {
        const auto found = byTypeId.find({sector, typeId});
        return found != byTypeId.end() ? &found->second : nullptr;
    }
};

// What the context of the fixture is given and does not own, made before it and gone after it: the
// process's platform services and the UI manager, which the player's models need (the platform
// runs on an engine of its own, whose frames no test ticks), and the doubles the tests bind.
struct ProgressPlatform {
    engine::Engine platformEngine;
    PlatformServices platform{platformEngine};
    PanelsUiManager panels;
    SilentTransport transport;
    PopulationDouble population;
    CityDouble game;
};

// What the game root hands the context of a test that makes the player's models.
void GiveGameRootValues(FarrowdaleGameContext& context, testing::GameContextValues& values,
                        ProgressPlatform& root) {
    values.platform = &root.platform;
    values.uiManager = &root.panels;
    values.cityMapSettings = std::make_shared<test::FakeCityMapSettings>();
    // The scene's view settings, as the game root hands them over.
    context.MapObjectViewSettings = std::make_shared<GlobalMapObjectViewSettings>();
}

// The whole game's context with the population and the city's maps doubled.
class ProgressTriggersTest : public ProgressPlatform, public TriggerFixture {
protected:
    ProgressTriggersTest() {
        GiveGameRootValues(context, values, *this);
        values.rebind = [this](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            binder.Bind<ICityPopulation>().ToValue(testing::Unowned<ICityPopulation>(population));
            binder.Bind<IGameManager>().ToValue(testing::Unowned<IGameManager>(game));
            binder.Bind<IServerTransport>().ToValue(testing::Unowned<IServerTransport>(transport));
        };
    }

public:
    // What the steps of the table below drive.
    using TriggerFixture::Instance;

    IPlayerResources& Wallet() { return Instance<IPlayerResources>(); }

    // Moves the energy held to `energy` through the wallet and reports it as the game does (the
    // new balance, then the energy update).
    void Energy(int energy) {
        const int held = Wallet().EnergyCurrency();
        if (energy < held) {
            Wallet().RemoveEnergyCurrency(held - energy);
            return;
        }
        if (energy > held) {
            Wallet().AddEnergyCurrency(energy - held, {}, true);
        }
        Instance<SignalEnergyCurrencyUpdate>().Dispatch();
    }

    // A view on the scene showing `model` (none: a view whose model is gone).
    MapObjectView& View(const std::shared_ptr<IMapObject>& model, int typeId) {
        MapObjectView& view = engine.CreateGameObject("Target").AddComponent<MapObjectView>();
        view.ObjectTypeId = typeId;
        if (model != nullptr) {
            view.MapObjectModel(model);
            game.views[model.get()] = &view;
        }
        return view;
    }
    // A deposit consumer with these deposits and its view; `key` names it to the steps.
    MapObjectView& Consumer(int key, float total, float remaining, int typeId) {
        auto consumer = std::make_shared<MapLockedSector>();
        consumer->TotalDeposit(total);
        consumer->RemainingDeposit(remaining);
        consumers[key] = consumer;
        MapObjectView& view = View(consumer, typeId);
        consumerViews[key] = &view;
        return view;
    }

    // Adds a sector map to the city with these generators (and other objects) of `typeId`.
    void AddMap(BusinessSectorsTypes sector, int typeId, IGameManager::MapObjects objects) {
        auto map = std::make_shared<StubCityMap>();
        map->BusinessSector(sector);
        game.city.CityMaps().push_back(map);
        game.byTypeId[{sector, typeId}] = std::move(objects);
    }

    std::shared_ptr<IConditionTrigger> trigger;
    std::map<int, std::shared_ptr<MapLockedSector>> consumers;
    std::map<int, MapObjectView*> consumerViews;
    std::vector<std::shared_ptr<IMapObject>> otherModels;
};

// --- The table: kind x parameters x events -> firings ---

// One step of a case and the firings of the case's trigger counted after it.
struct Step {
    std::string what;
    std::function<void(ProgressTriggersTest&)> act;
    int fired = 0;
};

struct KindCase {
    std::string name;
    int type = 0;
    std::vector<std::string> params;
    std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const KindCase& kindCase) {
    return out << kindCase.name;
}

// The trigger of the case is made from its record (not activated).
Step Make(int fired = 0) {
    return {"make", {}, fired};
}
Step Activate(int fired) {
    return {"activate", [](ProgressTriggersTest& test) { test.trigger->Activate(); }, fired};
}
Step Deactivate(int fired) {
    return {"deactivate", [](ProgressTriggersTest& test) { test.trigger->Deactivate(); }, fired};
}
Step EnergyTo(int energy, int fired) {
    return {"energy " + std::to_string(energy), [energy](ProgressTriggersTest& test) { test.Energy(energy); },
            fired};
}
// The energy held changes without any report (the wallet's silent start-up).
Step EnergySilently(int energy, int fired = 0) {
    return {"energy " + std::to_string(energy) + " unreported",
            [energy](ProgressTriggersTest& test) {
                test.Wallet().InitPlayerResources(0, 0, 0, 0, 0, energy, 0, {}, {});
            },
            fired};
}
Step BonusCapacity(int capacity, int fired) {
    return {"capacity " + std::to_string(capacity),
            [capacity](ProgressTriggersTest& test) {
                test.Instance<IEnergyService>().BonusCapacity(capacity);
                test.Instance<SignalEnergyCapacityUpdate>().Dispatch();
            },
            fired};
}
// The level changes; the level-up panel has not closed yet.
Step Level(int level, int fired) {
    return {"level " + std::to_string(level),
            [level](ProgressTriggersTest& test) {
                IPlayerExperience& experience = test.Instance<IPlayerProfile>().CurrentLevelData();
                experience.CurrentLevel(level);
                experience.LevelChanged().Dispatch(level);
            },
            fired};
}
Step LevelUpPanelClosed(int fired) {
    return {"level-up panel closed",
            [](ProgressTriggersTest& test) {
                test.Instance<IPlayerProfile>().CurrentLevelData().LevelUpAnimationFinished().Dispatch();
            },
            fired};
}
Step Population(int people, int fired) {
    return {"population " + std::to_string(people),
            [people](ProgressTriggersTest& test) {
                test.population.population = people;
                test.Instance<SignalPopulationUpdate>().Dispatch();
            },
            fired};
}
Step Seeds(int objects, int character, int fired) {
    return {"seeds " + std::to_string(objects) + " of " + std::to_string(character),
            [objects, character](ProgressTriggersTest& test) {
                test.Instance<SignalOnSeedCollected>().Dispatch(objects, character);
            },
            fired};
}
Step Coffee(int booster, int fired) {
    return {"booster " + std::to_string(booster),
            [booster](ProgressTriggersTest& test) { test.Instance<SignalUseCoffee>().Dispatch(booster); },
            fired};
}
Step GeneratorReport(bool ready, int building, int fired) {
    return {std::string(ready ? "ready " : "not ready ") + std::to_string(building),
            [ready, building](ProgressTriggersTest& test) {
                test.Instance<SignalGeneratorReadyToCollect>().Dispatch(ready, building);
            },
            fired};
}

// A building with map id `mapId` that takes deposits: the view's type id is the building's.
Step DepositBuilding(int mapId, float total, float remaining, int typeId = 500) {
    return {"deposit building " + std::to_string(mapId),
            [=](ProgressTriggersTest& test) {
                test.Consumer(mapId, total, remaining, typeId);
                test.game.byMapId[mapId] = test.consumers[mapId];
            },
            0};
}
// The locked area `id` of `sector`, named `10000 * sector + id` to the steps.
Step DepositArea(BusinessSectorsTypes sector, int id, float total, float remaining) {
    return {"locked area " + std::to_string(id),
            [=](ProgressTriggersTest& test) {
                test.game.lockedAreas[{sector, id}] =
                    &test.Consumer(10000 * static_cast<int>(sector) + id, total, remaining, 600);
            },
            0};
}
// A building with map id `mapId` that takes no deposits.
Step PlainBuilding(int mapId) {
    return {"plain building " + std::to_string(mapId),
            [mapId](ProgressTriggersTest& test) {
                auto building = std::make_shared<MapBuilding>();
                test.otherModels.push_back(building);
                test.game.byMapId[mapId] = building;
                test.consumerViews[mapId] = &test.View(building, 500);
            },
            0};
}
// The locked area `id` of `sector` has a view without a model.
Step EmptyArea(BusinessSectorsTypes sector, int id) {
    return {"empty locked area " + std::to_string(id),
            [=](ProgressTriggersTest& test) {
                test.game.lockedAreas[{sector, id}] = &test.View(nullptr, 600);
            },
            0};
}
// A deposit dropped onto the consumer `key` leaves `remaining` (a plain building keeps nothing).
Step Deposit(int key, float remaining, int fired) {
    return {"deposit on " + std::to_string(key) + " leaving " + std::to_string(remaining),
            [=](ProgressTriggersTest& test) {
                if (const auto consumer = test.consumers.find(key); consumer != test.consumers.end()) {
                    consumer->second->RemainingDeposit(remaining);
                }
                test.Instance<SignalOnDepositAdded>().Dispatch(test.consumerViews.at(key));
            },
            fired};
}

class ProgressKindsTable : public ProgressTriggersTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ProgressKindsTable, FiresAsItsConditionHolds) {
    const KindCase& kindCase = GetParam();
    for (const Step& step : kindCase.steps) {
        SCOPED_TRACE(step.what);
        if (step.act) {
            step.act(*this);
        } else {
            ConditionData data = Condition(kindCase.type);
            int index = 1;
            for (const std::string& value : kindCase.params) {
                if (!value.empty()) {
                    data.ServerParams.push_back({"value_" + std::to_string(index), value});
                }
                ++index;
            }
            trigger = Make(data);
            ASSERT_NE(trigger, nullptr);
        }
        EXPECT_EQ(Fired(trigger), step.fired);
    }
}

// The cases build on the wallet of a fresh context: no energy, no capacity, level 0.
const KindCase kKindCases[] = {
    // Energy held: the value kept when the record was set is what activation judges.
    {"HaveEnergyJudgesTheKeptEnergyAtActivation",
     kHaveEnergy,
     {"20"},
     {EnergySilently(10), Make(), EnergySilently(30), Activate(0), EnergyTo(25, 1), EnergyTo(19, 1),
      EnergyTo(20, 2)}},
    {"HaveEnergyFiresAtActivationWhenItHolds",
     kHaveEnergy,
     {"20"},
     {EnergySilently(20), Make(), Activate(1)}},
    {"HaveEnergyWithoutAnAmountHoldsAtOnce", kHaveEnergy, {}, {Make(), Activate(1)}},
    {"HaveEnergyKeepsNoReadingWhileInactive",
     kHaveEnergy,
     {"5"},
     {Make(), Activate(0), Deactivate(0), EnergyTo(8, 0), Activate(0), EnergyTo(9, 1)}},
    {"HaveEnergyLessThanCountsTheAmountItself",
     kHaveEnergyLessThan,
     {"5"},
     {EnergySilently(9), Make(), Activate(0), EnergyTo(6, 0), EnergyTo(5, 1), EnergyTo(2, 2),
      EnergyTo(7, 2)}},
    {"HaveEnergyLessThanWithoutAnAmountWaitsForNoEnergy",
     kHaveEnergyLessThan,
     {"x"},
     {EnergySilently(3), Make(), Activate(0), EnergyTo(1, 0), EnergyTo(0, 1)}},
    // Energy spent: falls count down from the baseline, rises only move it.
    {"SpendEnergyCountsFallsAndARiseMovesTheBaseline",
     kSpendEnergy,
     {"10"},
     {EnergySilently(50), Make(), Activate(0), EnergyTo(45, 0), EnergyTo(60, 0), EnergyTo(55, 1),
      EnergyTo(54, 2), EnergyTo(70, 3)}},
    {"SpendEnergyCountsWhatWasSpentWhileInactiveAtTheFirstReport",
     kSpendEnergy,
     {"10"},
     {EnergySilently(50), Make(), EnergySilently(41), Activate(0), EnergyTo(40, 1)}},
    {"SpendEnergyWithoutAnAmountFiresAtActivation", kSpendEnergy, {}, {Make(), Activate(1)}},
    {"SpendEnergyKeepsItsCountAcrossActivations",
     kSpendEnergy,
     {"4"},
     {EnergySilently(10), Make(), Activate(0), EnergyTo(7, 0), Deactivate(0), Activate(0), EnergyTo(6, 1),
      Deactivate(1), Activate(2)}},
    // Energy capacity.
    {"ReachEnergyCapacityFiresAtEachUpdateThatReachesIt",
     kReachEnergyCapacity,
     {"30"},
     {Make(), Activate(0), BonusCapacity(29, 0), BonusCapacity(30, 1), BonusCapacity(31, 2),
      BonusCapacity(10, 2)}},
    {"ReachEnergyCapacityFiresAtActivationWhenItHolds",
     kReachEnergyCapacity,
     {"30"},
     {Make(), BonusCapacity(40, 0), Activate(1)}},
    // Level: only the closing of the level-up panel is heard.
    {"UserLevelFiresWhenTheLevelUpPanelCloses",
     kUserLevel,
     {"5"},
     {Make(), Activate(0), Level(4, 0), LevelUpPanelClosed(0), Level(5, 0), LevelUpPanelClosed(1)}},
    {"UserLevelFiresAtActivationWhenReached", kUserLevel, {"5"}, {Level(6, 0), Make(), Activate(1)}},
    // Population.
    {"ReachPopulationFiresAtEachUpdateThatHolds",
     kReachPopulation,
     {"100"},
     {Make(), Activate(0), Population(99, 0), Population(100, 1), Population(150, 2)}},
    {"ReachPopulationWithoutAPopulationHoldsAtOnce", kReachPopulation, {"1e3"}, {Make(), Activate(1)}},
    // Seeds: claims count one each, spawned objects by their number, for the character only.
    {"CollectSeedsCountsClaimsOfItsCharacter",
     kGeneratorClickTimes,
     {"2", "7"},
     {Make(), Activate(0), Seeds(5, 7, 0), Seeds(5, 8, 0), Seeds(1, 7, 1), Seeds(1, 7, 2)}},
    {"CollectSeedsKeepsItsCountWhileInactive",
     kGeneratorClickTimes,
     {"2", "7"},
     {Make(), Activate(0), Seeds(1, 7, 0), Deactivate(0), Seeds(1, 7, 0), Activate(0), Seeds(1, 7, 1)}},
    {"GenerateSeedsSumsTheObjectsOfItsCharacter",
     kGeneratorSpawnAmount,
     {"5", "7"},
     {Make(), Activate(0), Seeds(5, 7, 1), Seeds(9, 3, 1), Seeds(1, 7, 2)}},
    {"GenerateSeedsAddsUpReports",
     kGeneratorSpawnAmount,
     {"5", "7"},
     {Make(), Activate(0), Seeds(2, 7, 0), Seeds(3, 7, 1)}},
    {"CountingKindsWithoutAnAmountFireAtActivation", kGeneratorSpawnAmount, {"", "7"}, {Make(), Activate(1)}},
    // Boosters.
    {"UseCoffeeOfAnyBoosterCountsEveryApplication",
     kUseCoffee,
     {"0", "3"},
     {Make(), Activate(0), Coffee(4, 0), Coffee(9, 0), Coffee(4, 1), Coffee(1, 2)}},
    {"UseCoffeeOfOneBoosterCountsOnlyIt",
     kUseCoffee,
     {"4", "2"},
     {Make(), Activate(0), Coffee(9, 0), Coffee(4, 0), Coffee(9, 0), Coffee(4, 1)}},
    {"UseCoffeeWithoutABoosterCountsEveryBooster",
     kUseCoffee,
     {"", "1"},
     {Make(), Activate(0), Coffee(3, 1)}},
    {"UseCoffeeWithoutAnAmountFiresAtActivation", kUseCoffee, {"4"}, {Make(), Activate(1)}},
    // Generators: a ready report for the building id fires, found on a map or not.
    {"GeneratorFiresAtAReadyReportOfItsBuilding",
     kGeneratorReachCapacity,
     {"", "31"},
     {Make(), Activate(0), GeneratorReport(true, 30, 0), GeneratorReport(false, 31, 0),
      GeneratorReport(true, 31, 1), Deactivate(1), GeneratorReport(true, 31, 1)}},
    // Deposits: the points are the total less the remaining deposit, truncated.
    {"DepositsFireOnceTheTruncatedPointsReachTheAmount",
     kReachValueDepositsPoints,
     {"7", "30"},
     {DepositBuilding(7, 100.0F, 100.0F), Make(), Activate(0), Deposit(7, 75.5F, 0), Deposit(7, 70.0F, 1),
      Deposit(7, 60.0F, 2)}},
    {"DepositsAlreadyMadeFireAtActivation",
     kReachValueDepositsPoints,
     {"7", "30"},
     {DepositBuilding(7, 100.0F, 69.5F), Make(), Activate(1)}},
    // A deposit counts only on the target's own view, whatever the type id of the view it lands on.
    {"DepositsOnlyCountOnTheTargetItself",
     kReachValueDepositsPoints,
     {"7", "10"},
     {DepositBuilding(7, 100.0F, 100.0F), DepositBuilding(8, 100.0F, 100.0F, 7), Make(), Activate(0),
      Deposit(8, 0.0F, 0), Deposit(7, 90.0F, 1), Deactivate(1), Deposit(7, 80.0F, 1)}},
    {"DepositsOfTheLockedAreaOfItsSectorComeFirst",
     kReachValueDepositsPoints,
     {"3", "20", "5"},
     {DepositBuilding(3, 100.0F, 100.0F), DepositArea(BusinessSectorsTypes::Town, 3, 50.0F, 0.0F),
      DepositArea(BusinessSectorsTypes::Farm, 3, 50.0F, 40.0F), Make(), Activate(0), Deposit(3, 0.0F, 0),
      Deposit(50003, 30.0F, 1)}},
    {"DepositsOfAGoneTargetCountAsComplete", kReachValueDepositsPoints, {"7", "30"}, {Make(), Activate(1)}},
    {"DepositsOfAnAreaViewWithoutAModelCountAsComplete",
     kReachValueDepositsPoints,
     {"3", "30", "1"},
     {EmptyArea(BusinessSectorsTypes::Town, 3), Make(), Activate(1)}},
    {"DepositsOnATargetThatTakesNoneNeitherFireNorFail",
     kReachValueDepositsPoints,
     {"7", "5"},
     {PlainBuilding(7), Make(), Activate(0), Deposit(7, 0.0F, 0), Deactivate(0), Activate(0)}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ProgressKindsTable, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& param) { return param.param.name; });

// --- Generators on the maps ---

// Activation judges the first generator house of the building id, map by map in the city's order;
// each activation looks it up again, and IsCompleted asks the one found.
TEST_F(ProgressTriggersTest, GeneratorJudgesTheFirstGeneratorOfItsBuildingOnTheCityMaps) {
    auto other = std::make_shared<MapBuilding>();
    auto first = std::make_shared<GeneratorHouse>();
    auto second = std::make_shared<GeneratorHouse>();
    second->CollectReady(true);
    AddMap(BusinessSectorsTypes::Farm, 31, {other, first});
    AddMap(BusinessSectorsTypes::Town, 31, {second});

    trigger = Activated(Condition(kGeneratorReachCapacity, {"", "31"}));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(Fired(trigger), 0);
    EXPECT_FALSE(trigger->IsCompleted());

    first->CollectReady(true);
    EXPECT_TRUE(trigger->IsCompleted());
    trigger->IsCompleteOnActivatePub();
    EXPECT_EQ(Fired(trigger), 1);

    trigger->Deactivate();
    game.byTypeId[{BusinessSectorsTypes::Farm, 31}] = {};
    first->CollectReady(false);
    trigger->Activate();
    EXPECT_EQ(Fired(trigger), 2) << "the Town map's generator is found at the next activation";
}

// Without a generator of its building id (no city, no such object, a generator that left the map),
// the kind is not satisfied, fires nothing and fails nothing.
TEST_F(ProgressTriggersTest, GeneratorWithoutAGeneratorNeitherFiresNorFails) {
    const engine::ScopedLogCapture log;
    game.hasCity = false;
    trigger = Activated(Condition(kGeneratorReachCapacity, {"", "31"}));
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->IsCompleted());

    game.hasCity = true;
    auto leaving = std::make_shared<GeneratorHouse>();
    leaving->CollectReady(true);
    AddMap(BusinessSectorsTypes::Town, 31, {std::make_shared<MapBuilding>()});
    trigger->Deactivate();
    trigger->Activate();
    EXPECT_FALSE(trigger->IsCompleted());
    EXPECT_EQ(Fired(trigger), 0);

    game.byTypeId[{BusinessSectorsTypes::Town, 31}] = {leaving};
    trigger->Deactivate();
    trigger->Activate();
    EXPECT_EQ(Fired(trigger), 1);
    game.byTypeId[{BusinessSectorsTypes::Town, 31}] = {};
    leaving.reset();
    EXPECT_FALSE(trigger->IsCompleted());
    EXPECT_EQ(CountLogged(log, "IsCompleted"), 0);
}

// --- What owners read ---

TEST_F(ProgressTriggersTest, TheLevelAndPopulationKindsShowTheirParameter) {
    const auto level =
        std::dynamic_pointer_cast<UserLevelUpConditionTrigger>(Make(Condition(kUserLevel, {"12"})));
    const auto people = std::dynamic_pointer_cast<ReachPopulationConditionTrigger>(
        Make(Condition(kReachPopulation, {"350"})));
    const auto bad =
        std::dynamic_pointer_cast<UserLevelUpConditionTrigger>(Make(Condition(kUserLevel, {"99999999999"})));
    ASSERT_NE(level, nullptr);
    ASSERT_NE(people, nullptr);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(level->TriggerUserLevel(), 12);
    EXPECT_EQ(people->TriggerReachPopulation(), 350);
    EXPECT_EQ(bad->TriggerUserLevel(), 0);
}

// The kinds that answer IsCompleted answer the state; the others keep the base's false.
TEST_F(ProgressTriggersTest, IsCompletedIsAnsweredByTheStateKindsThatHaveOne) {
    Instance<IPlayerProfile>().CurrentLevelData().CurrentLevel(3);
    Instance<IEnergyService>().BonusCapacity(20);
    Wallet().InitPlayerResources(0, 0, 0, 0, 0, 8, 0, {}, {});
    EXPECT_TRUE(Make(Condition(kUserLevel, {"3"}))->IsCompleted());
    EXPECT_FALSE(Make(Condition(kUserLevel, {"4"}))->IsCompleted());
    EXPECT_TRUE(Make(Condition(kReachEnergyCapacity, {"20"}))->IsCompleted());
    EXPECT_FALSE(Make(Condition(kReachEnergyCapacity, {"21"}))->IsCompleted());
    EXPECT_TRUE(Make(Condition(kHaveEnergyLessThan, {"8"}))->IsCompleted());
    EXPECT_FALSE(Make(Condition(kHaveEnergyLessThan, {"7"}))->IsCompleted());
    // The kept energy, not a fresh reading.
    const std::shared_ptr<IConditionTrigger> kept = Make(Condition(kHaveEnergyLessThan, {"8"}));
    Wallet().InitPlayerResources(0, 0, 0, 0, 0, 9, 0, {}, {});
    EXPECT_TRUE(kept->IsCompleted());
    // The deposit points as last computed, at activation or at a deposit onto the target.
    Consumer(7, 100.0F, 75.5F, 500);
    game.byMapId[7] = consumers[7];
    const std::shared_ptr<IConditionTrigger> deposits =
        Make(Condition(kReachValueDepositsPoints, {"7", "30"}));
    consumers[7]->RemainingDeposit(0.0F);
    EXPECT_FALSE(deposits->IsCompleted());
    consumers[7]->RemainingDeposit(70.5F);
    deposits->Activate();
    EXPECT_FALSE(deposits->IsCompleted());
    consumers[7]->RemainingDeposit(70.0F);
    EXPECT_FALSE(deposits->IsCompleted());
    Instance<SignalOnDepositAdded>().Dispatch(consumerViews[7]);
    EXPECT_TRUE(deposits->IsCompleted());

    EXPECT_FALSE(Make(Condition(kHaveEnergy, {"0"}))->IsCompleted());
    EXPECT_FALSE(Make(Condition(kSpendEnergy, {"0"}))->IsCompleted());
}

// --- The assembled game ---

// Every kind of the family is made and activated with the services and signals the game binds.
class ProgressKindsInTheGame : private ProgressPlatform, public TriggerFixture {
protected:
    ProgressKindsInTheGame() { GiveGameRootValues(context, values, *this); }
};

TEST_F(ProgressKindsInTheGame, EveryKindIsMadeAndActivated) {
    for (const int type : {kUserLevel, kReachPopulation, kGeneratorSpawnAmount, kGeneratorClickTimes,
                           kUseCoffee, kGeneratorReachCapacity, kSpendEnergy, kHaveEnergy,
                           kHaveEnergyLessThan, kReachEnergyCapacity, kReachValueDepositsPoints}) {
        SCOPED_TRACE(type);
        const std::shared_ptr<IConditionTrigger> made = Make(Condition(type, {"1", "1", "1"}));
        ASSERT_NE(made, nullptr);
        made->Activate();
        EXPECT_TRUE(made->IsActivated());
        made->Deactivate();
    }
}

}  // namespace progress_triggers_tests
}  // namespace fd::test

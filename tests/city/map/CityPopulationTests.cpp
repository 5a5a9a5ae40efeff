/*
 * Exercises the city population through its public interface, inside a small dependency container
 * filled with doubles. PopulationFixture holds the container, a fake game manager with Town and
 * Farm maps, a sound recorder and a settable limit. A test first fills the maps and adds optional
 * bindings, then calls Population(), which creates the object under test and starts counting its
 * announcements. After that it dispatches signals and reads the results. Computing and announcing
 * are separate paths: SignalPopulationUpdate refreshes the stored total, while moves, unblocking,
 * road changes and level ups announce without refreshing it. The table tests build a fresh fixture
 * per row, so no state carries over.
 */
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CityTestDoubles.h"
#include "city/map/PlatformsService.h"
#include "city/map/PopulationBindings.h"
#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/debug/IDebugConsoleCommands.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_population_tests {

using Kind = MapObjectintTypes;

// A sector map whose lookup by kind is its object list filtered.
class KindLookupMap final : public StubCityMap {
public:
    using StubCityMap::FindAllMapObjects;
    const MapObjects* FindAllMapObjects(MapObjectintTypes kind) const override {
        MapObjects& found = m_byKind[kind];
        // The list is refilled on each call, so changes to the objects show up in the next lookup.
        // A pointer returned earlier for the same kind sees the new content, while lists of other
        // kinds stay untouched because map nodes do not move. Entries must not be null, as the
        // loop dereferences them.
        found.clear();
        for (const auto& object : objects) {
            if (object->MapObjectType() == kind) {
                found.push_back(object);
            }
        }
        // No match yields null rather than an empty list, so callers have to test the pointer.
        return found.empty() ? nullptr : &found;
    }

private:
    // Mutable because the const lookup returns a pointer to a list that must outlive the call.
    mutable std::map<MapObjectintTypes, MapObjects> m_byKind;
};

// The Town and Farm maps of a city.
class SectorsGameManager final : public fd::testing::GameManagerStub {
public:
    KindLookupMap town;
    KindLookupMap farm;
    // When false, a request for Town falls through to the last return and gets null, which stands
    // for a city without that map.
    bool hasTown = true;

    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        if (sector == BusinessSectorsTypes::Town && hasTown) {
            // The method is const but has to hand out a mutable map. The cast is valid because the
            // fixture's game manager is not itself a const object.
            return const_cast<KindLookupMap*>(&town);
        }
        return sector == BusinessSectorsTypes::Farm ? const_cast<KindLookupMap*>(&farm) : nullptr;
    }
};

// Reports one settable overall population limit. The per-type query stays at NoLimit whatever the
// field holds, so a test steers the outcome through this single value.
class FixedLimit final : public IServicesBuildingsService {
public:
    int limit = NoLimit;
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    std::pair<MapObjectintTypes, int> CurrentPopulationLimit() const override {
        // The kind is paired with the limit: None goes with NoLimit, and any real limit names
        // School as the building it comes from.
        return {limit == NoLimit ? Kind::None : Kind::School, limit};
    }
    void RecalculateLimits() override {}
    int GetLimitCountOfType(MapObjectintTypes) const override { return NoLimit; }
    std::shared_ptr<IMapObject> FindServiceToInteract() override { return nullptr; }
};

// Lets a test turn off the population check alone; the blocked check is reported as not skipped in
// either state.
class PopulationSwitch final : public IDebugConsoleCommands {
public:
    bool skip = false;
    bool ShouldSkipPopulationChecks() const override { return skip; }
    bool ShouldSkipBlockedChecks() const override { return false; }
};

// The population group of the game with the signals of its neighbours and doubles of the services
// it asks; the game manager and the debug switches are bound only when a test says so.
class PopulationFixture {
public:
    PopulationFixture() {
        PopulationBinds(context);
        ioc::CommandBinder& commands = context.GetCommandBinder();
        commands.BindSignal<SignalOnMovedMapObjectOnServer>();
        commands.BindSignal<SignalOnMapObjectBlockedStateChange>();
        commands.BindSignal<SignalOnBuildingRoadConnectionChanged>();
        commands.BindSignal<UserLevelUpSignal>();
        commands.BindSignal<SignalPopulationUpdate>();
        commands.BindSignal<SignalOnMapObjectRemoved>();
        Binder().Bind<ISoundManager>().ToValue(sound);
        Binder().Bind<IServicesBuildingsService>().ToValue(limits);
        // The real service is used here, as a singleton, so that a slot marked by a test is seen
        // by the population, which asks the same instance.
        Binder().Bind<IPlatformsService>().To<PlatformsService>().ToSingleton();
    }

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename S>
    S& Signal() {
        return *Binder().GetInstance<S>();
    }
    // Creation is delayed until the first call, so a test can still add bindings and fill the maps
    // beforehand. Later calls return the same object and add no second listener, which would
    // double the count. Signals dispatched before the first call are not counted.
    ICityPopulation& Population() {
        if (!m_population) {
            m_population = Binder().GetInstance<ICityPopulation>();
            m_announced = Signal<SignalOnCityPopulationUpdated>().AddListener([this] { ++announced; });
        }
        return *m_population;
    }
    void WithGameManager() { Binder().Bind<IGameManager>().ToValue(gameManager); }

    ioc::Context context;
    SectorsGameManager gameManager;
    RecordingSoundManager sound;
    FixedLimit limits;
    // Number of SignalOnCityPopulationUpdated dispatches since the first Population() call.
    int announced = 0;

private:
    std::shared_ptr<ICityPopulation> m_population;
    signals::ScopedConnection m_announced;
};

// Capacity sums the maximums, while population takes a custom value where one is given. For the
// mixed row that is 10 + 20 + 5 = 35 against 10 + 4 + 2 = 16. Marking house 3 as part of the
// platform removes its 5 and 2, leaving 30 and 14.
TEST(CityPopulationTest, CountsTheTownsHousingBuildingsOnly) {
    struct Row {
        const char* name;
        bool gameManager;
        bool town;
        std::vector<std::shared_ptr<IMapObject>> townObjects;
        int capacity;
        int population;
        std::vector<int> inPlatformSlots;
    };
    // Both the kind and the ability to provide population matter: a plain object of kind
    // DwellingHouse adds nothing, and neither does a Dwelling given the kind Factory.
    const std::vector<Row> rows = {
        {"no Town map", true, false, {}, 0, 0, {}},
        {"no housing", true, true, {Make(1, Kind::CityHall), Make(2, Kind::DwellingHouse)}, 0, 0, {}},
        {"a dwelling counts its maximum", true, true, {Make<Dwelling>(1, 10)}, 10, 10, {}},
        {"a custom population counts whatever the maximum",
         true,
         true,
         {Make<Dwelling>(1, 10, 7)},
         10,
         7,
         {}},
        {"dwellings and platforms",
         true,
         true,
         {Make<Dwelling>(1, 10), Make<Dwelling>(2, 20, 4, Kind::PlatformMapObject), Make<Dwelling>(3, 5, 2)},
         35,
         16,
         {}},
        {"a house in a platform's slot counts through the platform only",
         true,
         true,
         {Make<Dwelling>(1, 10), Make<Dwelling>(2, 20, 4, Kind::PlatformMapObject), Make<Dwelling>(3, 5, 2)},
         30,
         14,
         {3}},
        {"a provider of another kind", true, true, {Make<Dwelling>(1, 10, 0, Kind::Factory)}, 0, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PopulationFixture fixture;
        if (row.gameManager) {
            fixture.WithGameManager();
        }
        fixture.gameManager.hasTown = row.town;
        fixture.gameManager.town.objects = row.townObjects;
        // The farm's housing never counts.
        fixture.gameManager.farm.objects = {Make<Dwelling>(9, 100)};
        for (const int mapId : row.inPlatformSlots) {
            // The platform is taken from index 1, so a row that lists slots must put its platform
            // second.
            fixture.Binder().GetInstance<IPlatformsService>()->SetIsPartOfPlatform(mapId, row.townObjects[1]);
        }
        ICityPopulation& population = fixture.Population();
        // Capacity can be read before any update, unlike the total, which stays 0 until the signal
        // arrives.
        EXPECT_EQ(population.GetPopulationCapacity(), row.capacity);
        EXPECT_EQ(population.GetTotalCityPopulation(), 0) << "not computed before the first update";
        fixture.Signal<SignalPopulationUpdate>().Dispatch();
        EXPECT_EQ(population.GetTotalCityPopulation(), row.population);
    }
}

TEST(CityPopulationTest, ThePopulationIsComputedAgainOnlyOnAnUpdate) {
    PopulationFixture fixture;
    fixture.WithGameManager();
    // The test keeps its own pointer to the house so it can change the value after the map has
    // received it.
    const auto house = std::make_shared<Dwelling>(1, 10, 3);
    fixture.gameManager.town.objects = {house};
    ICityPopulation& population = fixture.Population();
    fixture.Signal<SignalPopulationUpdate>().Dispatch();
    // The stored total must remain 3 despite this change, through the level up too, until the next
    // update brings 8.
    house->customPopulation = 8;
    EXPECT_EQ(population.GetTotalCityPopulation(), 3);
    fixture.Signal<UserLevelUpSignal>().Dispatch();
    EXPECT_EQ(population.GetTotalCityPopulation(), 3) << "an announcement computes nothing";
    fixture.Signal<SignalPopulationUpdate>().Dispatch();
    EXPECT_EQ(population.GetTotalCityPopulation(), 8);
}

// The town holds 95 of a possible 200, and the limit is compared with the 95. Asking for 5 gives
// 100 and fits; 6 gives 101 and does not. Adding the largest int would overflow, so the expected
// sum stops at that maximum and is refused. A negative count is simply added: 95 - 200 = -105.
TEST(CityPopulationTest, CanBeBuildingAgainstTheServiceLimit) {
    struct Row {
        const char* name;
        int limit;
        int asked;
        bool fits;
        int distinctionLimit;
    };
    const Row rows[] = {
        {"no limit", IServicesBuildingsService::NoLimit, 500, true, 0},
        {"up to the limit", 100, 5, true, 100},
        {"one past the limit", 100, 6, false, 101},
        {"a count that would wrap", 100, std::numeric_limits<int>::max(), false,
         std::numeric_limits<int>::max()},
        {"a negative count", 100, -200, true, -105},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PopulationFixture fixture;
        fixture.WithGameManager();
        fixture.gameManager.town.objects = {Make<Dwelling>(1, 200, 95)};
        fixture.limits.limit = row.limit;
        ICityPopulation& population = fixture.Population();
        fixture.Signal<SignalPopulationUpdate>().Dispatch();
        EXPECT_EQ(population.CanBeBuilding(row.asked), row.fits);
        // Must be read after CanBeBuilding, because the expected value is the sum formed from the
        // count just asked. Without a limit it stays 0.
        EXPECT_EQ(population.CurrentDistinctionLimit(), row.distinctionLimit);
    }
}

TEST(CityPopulationTest, HasPopulationUnlessTheDebugSwitchSkipsTheCheck) {
    struct Row {
        const char* name;
        // Empty means no debug commands are bound at all, which must give the same answer as a
        // bound switch that is off.
        std::optional<bool> skipSwitch;
        int asked;
        bool has;
    };
    const Row rows[] = {
        {"no debug commands, enough", std::nullopt, 12, true},
        {"no debug commands, too few", std::nullopt, 13, false},
        {"switch off, too few", false, 13, false},
        {"switch on, too few", true, 1000, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PopulationFixture fixture;
        PopulationSwitch debug;
        if (row.skipSwitch) {
            debug.skip = *row.skipSwitch;
            // Bound before the first Population() call, so the switch is in place when the
            // population is created.
            fixture.Binder().Bind<IDebugConsoleCommands>().ToValue(debug);
        }
        fixture.WithGameManager();
        fixture.gameManager.town.objects = {Make<Dwelling>(1, 12)};
        ICityPopulation& population = fixture.Population();
        fixture.Signal<SignalPopulationUpdate>().Dispatch();
        EXPECT_EQ(population.HasPopulation(row.asked), row.has);
    }
}

// Sound accompanies unblocking alone; moves, road connections and level ups announce silently.
// Unblocking counts for the city hall and for dwellings of other sectors as well, but not for a
// factory. An upgrading dwelling's road change is ignored, and a null object must be tolerated
// without an announcement.
TEST(CityPopulationTest, AnnouncesTheChangesThatMayMoveThePopulation) {
    struct Row {
        const char* name;
        std::function<void(PopulationFixture&)> event;
        int announcements;
        bool sound;
    };
    const auto dwelling = [](bool upgrading = false) {
        auto object = std::make_shared<CityObject>(1, Kind::DwellingHouse);
        object->upgrading = upgrading;
        return std::shared_ptr<IMapObject>(object);
    };
    const std::vector<Row> rows = {
        {"a dwelling's move confirmed",
         [&](PopulationFixture& f) { f.Signal<SignalOnMovedMapObjectOnServer>().Dispatch(dwelling()); }, 1,
         false},
        {"a factory's move confirmed",
         [](PopulationFixture& f) {
             f.Signal<SignalOnMovedMapObjectOnServer>().Dispatch(Make(1, Kind::Factory));
         },
         0, false},
        {"a dwelling unblocked",
         [&](PopulationFixture& f) {
             // The second argument is the new blocked state, so false means the building has just
             // been unblocked.
             f.Signal<SignalOnMapObjectBlockedStateChange>().Dispatch(dwelling(), false);
         },
         1, true},
        {"the city hall unblocked",
         [](PopulationFixture& f) {
             f.Signal<SignalOnMapObjectBlockedStateChange>().Dispatch(Make(1, Kind::CityHall), false);
         },
         1, true},
        {"a dwelling of another sector unblocked",
         [](PopulationFixture& f) {
             auto farmHouse = std::make_shared<CityObject>(1, Kind::DwellingHouse);
             farmHouse->sector = static_cast<int>(BusinessSectorsTypes::Farm);
             f.Signal<SignalOnMapObjectBlockedStateChange>().Dispatch(farmHouse, false);
         },
         1, true},
        {"a dwelling blocked",
         [&](PopulationFixture& f) {
             f.Signal<SignalOnMapObjectBlockedStateChange>().Dispatch(dwelling(), true);
         },
         0, false},
        {"a factory unblocked",
         [](PopulationFixture& f) {
             f.Signal<SignalOnMapObjectBlockedStateChange>().Dispatch(Make(1, Kind::Factory), false);
         },
         0, false},
        {"a dwelling's road connection",
         [&](PopulationFixture& f) {
             f.Signal<SignalOnBuildingRoadConnectionChanged>().Dispatch(dwelling());
         },
         1, false},
        {"an upgrading dwelling's road connection",
         [&](PopulationFixture& f) {
             f.Signal<SignalOnBuildingRoadConnectionChanged>().Dispatch(dwelling(true));
         },
         0, false},
        {"a level up", [](PopulationFixture& f) { f.Signal<UserLevelUpSignal>().Dispatch(); }, 1, false},
        {"an empty object",
         [](PopulationFixture& f) { f.Signal<SignalOnMovedMapObjectOnServer>().Dispatch(nullptr); }, 0,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PopulationFixture fixture;
        fixture.WithGameManager();
        fixture.gameManager.town.objects = {Make<Dwelling>(1, 12)};
        // Called for its side effect: the population and the counting listener must exist before
        // the event is dispatched.
        fixture.Population();
        row.event(fixture);
        EXPECT_EQ(fixture.announced, row.announcements);
        const std::vector<std::pair<SfxSoundTypes, SoundChannel>> expected =
            row.sound ? std::vector{std::pair{SfxSoundTypes::PopulationIncrease, SoundChannel::SoundFX}}
                      : std::vector<std::pair<SfxSoundTypes, SoundChannel>>{};
        // Comparing the whole list also catches a sound played twice or on the wrong channel.
        EXPECT_EQ(fixture.sound.effects, expected);
        // The town has a dwelling for 12, so a total of 0 shows that the event did not trigger a
        // count.
        EXPECT_EQ(fixture.Population().GetTotalCityPopulation(), 0) << "announcing computes nothing";
    }
}

}  // namespace city_population_tests
}  // namespace fd::test

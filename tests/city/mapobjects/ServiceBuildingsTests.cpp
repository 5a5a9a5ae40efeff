/*
 * Tests the service that turns configured population limits and the city's service buildings into
 * current limits, and that finds the building a player should deal with next. The fixture starts
 * the game's context and binds doubles for configuration, city, catalogue, shop and generator,
 * while the service under test is the context's own. A test fills the doubles, calls Init, and
 * then reads limits or asks for a building. Limits are a snapshot, so changes to the city show
 * after RecalculateLimits or another Init.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MapObjectTestDoubles.h"
#include "app/root/FarrowdaleGameContext.h"
#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/GameContext.h"
#include "support/MapServiceFakes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace service_buildings_tests {

using Kind = MapObjectintTypes;
using Limits = std::vector<std::pair<Kind, int>>;

// The game's context with its own service, over a configuration, a city and a shop the test fills.
class ServicesBuildingsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembers the channels in force so that TearDown can put them back, whatever they were.
        m_channels = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        testing::StartGameContext(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // Bound after the context has started and before a test first asks for the service through
        // Service().
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IGameConfigData>().ToValue(config);
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IBuildingShopService>().ToValue(shop);
        binder.Bind<IMapObjectsGenerator>().ToValue(generator);
    }
    void TearDown() override { Logging::ActiveChannels(m_channels); }

    IServicesBuildingsService& Service() {
        return context.GetInjectionBinder().Get<IServicesBuildingsService>();
    }
    // The returned building is the same object the city holds, so a test can change its flags
    // after placing it and the service sees the change at its next calculation.
    std::shared_ptr<ServiceBuildingDouble> Place(Kind kind, int populationLimited) {
        auto building = std::make_shared<ServiceBuildingDouble>(kind, populationLimited);
        gameManager.mapObjects.push_back(building);
        return building;
    }
    // Keeps the order of the kinds it is given, so the result can be compared with an expected
    // list directly. Asking for a kind without a limit gives NoLimit and writes a log line.
    Limits LimitsOf(const std::vector<Kind>& kinds) {
        Limits limits;
        for (Kind kind : kinds) {
            limits.emplace_back(kind, Service().GetLimitCountOfType(kind));
        }
        return limits;
    }

    bool Logged(const std::string& text) const {
        for (const std::string& line : log.PlainMessages()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    FakeAwardGameManager gameManager;
    ConfigDouble config;
    KindCatalogue catalogue;
    ShopDouble shop;
    CountingObjectsGenerator generator;
    // Declared after the doubles bound into it, so the context is destroyed before them.
    FarrowdaleGameContext context;

private:
    LoggingChannel m_channels = LoggingChannel::None;
};

struct PlacedService {
    Kind kind;
    int populationLimited;
    bool constructed;
    bool connected;
};

// One city and what the service should make of it. The member limits lists the kinds expected to
// have a cap, and current is the smallest of them, or None with -1 when there is none.
struct LimitsCase {
    const char* name;
    Limits config;
    std::vector<PlacedService> buildings;
    Limits limits;  // of the capped kinds
    std::pair<Kind, int> current;
};

TEST_F(ServicesBuildingsServiceTest, InitAddsTheConstructedConnectedServiceBuildingsToTheConfiguredLimits) {
    // Some rows by number: 50 + 80 gives police 130. Of 80, 70 and 5 just the 5 is both built and
    // connected, so 50 becomes 55. A school listed with 100 and then 20 stays at 100, neither
    // replaced nor summed. In the last row police starts smallest at 90, but 90 + 20 = 110 leaves
    // the school's 100 as the current limit.
    const std::vector<LimitsCase> cases{
        {"a police station adds to police; hospital 0 caps nothing",
         {{Kind::School, 100}, {Kind::Hospital, 0}, {Kind::Police, 50}},
         {{Kind::Police, 80, true, true}},
         {{Kind::School, 100}, {Kind::Police, 130}},
         {Kind::School, 100}},
        {"under construction or off the road adds nothing",
         {{Kind::Police, 50}},
         {{Kind::Police, 80, false, true}, {Kind::Police, 70, true, false}, {Kind::Police, 5, true, true}},
         {{Kind::Police, 55}},
         {Kind::Police, 55}},
        {"an uncapped kind's building counts nowhere",
         {{Kind::School, 40}},
         {{Kind::Hospital, 500, true, true}},
         {{Kind::School, 40}},
         {Kind::School, 40}},
        {"an empty configuration caps nothing", {}, {{Kind::Police, 80, true, true}}, {}, {Kind::None, -1}},
        {"a tie goes to the first configured kind",
         {{Kind::Police, 60}, {Kind::School, 60}, {Kind::Hospital, 70}},
         {},
         {{Kind::Police, 60}, {Kind::School, 60}, {Kind::Hospital, 70}},
         {Kind::Police, 60}},
        {"a kind configured twice keeps its first limit",
         {{Kind::School, 100}, {Kind::School, 20}, {Kind::Police, 150}},
         {},
         {{Kind::School, 100}, {Kind::Police, 150}},
         {Kind::School, 100}},
        {"the buildings can make another kind the smallest",
         {{Kind::School, 100}, {Kind::Police, 90}},
         {{Kind::Police, 20, true, true}},
         {{Kind::School, 100}, {Kind::Police, 110}},
         {Kind::School, 100}},
    };
    for (const LimitsCase& row : cases) {
        SCOPED_TRACE(row.name);
        gameManager.mapObjects.clear();
        config.limits = row.config;
        for (const PlacedService& placed : row.buildings) {
            auto building = Place(placed.kind, placed.populationLimited);
            building->constructed = placed.constructed;
            building->connected = placed.connected;
        }
        // There is no Dispose between rows, so Init has to replace the limits of the row before
        // rather than add to them.
        Service().Init();
        std::vector<Kind> kinds;
        for (const auto& [kind, limit] : row.limits) {
            kinds.push_back(kind);
        }
        EXPECT_EQ(LimitsOf(kinds), row.limits);
        EXPECT_EQ(Service().CurrentPopulationLimit(), row.current);
    }
}

TEST_F(ServicesBuildingsServiceTest, ABuildingOfAServiceKindThatIsNoServiceBuildingAddsNothing) {
    config.limits = {{Kind::Police, 50}};
    // What the map holds when the kind is read as a plain building.
    gameManager.mapObjects.push_back(std::make_shared<RecordDouble>(16, 1, Kind::Police));
    Service().Init();
    EXPECT_EQ(Service().GetLimitCountOfType(Kind::Police), 50);
}

TEST_F(ServicesBuildingsServiceTest, TheLimitsFollowTheCityOnlyWhenRecalculatedAndDisposeForgetsTheBase) {
    config.limits = {{Kind::Police, 50}};
    Service().Init();
    auto station = Place(Kind::Police, 80);
    EXPECT_EQ(Service().GetLimitCountOfType(Kind::Police), 50) << "until a recalculation";
    // Each recalculation starts again from the configured 50: first 50 + 80 = 130, then 50 once
    // the station is off the road. Adding to the previous result would leave it at 130.
    Service().RecalculateLimits();
    EXPECT_EQ(Service().GetLimitCountOfType(Kind::Police), 130);
    station->connected = false;
    Service().RecalculateLimits();
    EXPECT_EQ(Service().CurrentPopulationLimit(), (std::pair<Kind, int>{Kind::Police, 50}));

    Service().Dispose();
    // The configuration still lists police with 50, yet no limit returns: a recalculation works
    // from the base that Init stored and does not read the configuration again.
    Service().RecalculateLimits();
    EXPECT_EQ(Service().CurrentPopulationLimit(), (std::pair<Kind, int>{Kind::None, -1}));
}

TEST_F(ServicesBuildingsServiceTest, AKindWithoutALimitIsLoggedAndHasNone) {
    config.limits = {{Kind::School, 100}};
    Service().Init();
    EXPECT_EQ(Service().GetLimitCountOfType(Kind::Hospital), IServicesBuildingsService::NoLimit);
    EXPECT_TRUE(Logged("No such limit of type Hospital in service limits dictionary"));
}

// The first two flags describe the placed station. It is chosen when it is not functional or when
// it is ready for an upgrade; otherwise the catalogue's building is expected.
struct InteractCase {
    const char* name;
    bool functional;
    bool readyForUpgrade;
    bool expectExisting;
};

TEST_F(ServicesBuildingsServiceTest, FindServiceToInteractPrefersAnExistingBuildingThatNeedsThePlayer) {
    config.limits = {{Kind::Police, 50}, {Kind::School, 100}};
    // The building to buy is available in all rows, so a row that expects the station shows a
    // preference and not a lack of choice.
    catalogue.Add(16, 0, Kind::Police);
    shop.Offer(16, true);
    const std::vector<InteractCase> cases{
        {"unfinished, unverified, blocked or off the road", false, false, true},
        {"ready for its upgrade", true, true, true},
        {"working and not ready: a building to buy", true, false, false},
    };
    for (const InteractCase& row : cases) {
        SCOPED_TRACE(row.name);
        gameManager.mapObjects.clear();
        // Both buildings are placed with population 0, so police stays the smallest limit at 50
        // against 100, whichever of them count.
        Place(Kind::School, 0);  // another kind is never chosen
        auto station = Place(Kind::Police, 0);
        station->functional = row.functional;
        station->readyForUpgrade = row.readyForUpgrade;
        Service().Init();
        ASSERT_EQ(Service().CurrentPopulationLimit().first, Kind::Police);
        const std::shared_ptr<IMapObject> found = Service().FindServiceToInteract();
        if (row.expectExisting) {
            EXPECT_EQ(found, station);
        } else {
            EXPECT_EQ(found, catalogue.GetByBuildingIdAndLevel(16, 0));
        }
    }
}

TEST_F(ServicesBuildingsServiceTest, TheBuildingToBuyIsTheCataloguePrototypeAndNoPooledModelIsTaken) {
    config.limits = {{Kind::Hospital, 10}};
    // Each of the first three hospitals misses one condition. 40 is offered and available below,
    // so its level alone rules it out; 41 is absent from the shop; 42 is offered but not
    // available. That leaves 43.
    catalogue.Add(40, 1, Kind::Hospital);  // above level 0
    catalogue.Add(41, 0, Kind::Hospital);  // not offered
    catalogue.Add(42, 0, Kind::Hospital);  // not available
    shop.Offer(42, false);
    const std::shared_ptr<IMapObject> buyable = catalogue.Add(43, 0, Kind::Hospital);
    shop.Offer(43, true);
    shop.Offer(40, true);
    Service().Init();
    EXPECT_EQ(Service().FindServiceToInteract(), buyable);
    EXPECT_EQ(Service().FindServiceToInteract(), buyable) << "the same prototype each time";
    // The search has to answer with the catalogue's own prototype. Taking a model from the
    // generator for a mere lookup would raise this count.
    EXPECT_EQ(generator.taken, 0);
}

TEST_F(ServicesBuildingsServiceTest, NothingToInteractWith) {
    struct Case {
        const char* name;
        Limits config;
        bool offered;
    };
    for (const Case& row :
         std::vector<Case>{{"nothing capped", {}, true},
                           {"no building of the kind and none to buy", {{Kind::Police, 5}}, false}}) {
        SCOPED_TRACE(row.name);
        config.limits = row.config;
        shop.items.clear();
        if (row.offered) {
            shop.Offer(16, true);
        }
        catalogue.Add(16, 0, Kind::Police);
        Service().Init();
        EXPECT_EQ(Service().FindServiceToInteract(), nullptr);
    }
}

}  // namespace service_buildings_tests
}  // namespace fd::test

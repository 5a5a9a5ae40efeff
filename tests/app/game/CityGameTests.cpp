/*
 * Runs the whole game against its local server and checks the city services that share one
 * context. Happiness written through the happiness data ends up in the user city and is announced
 * by signals. The global map is filled by the serializer and then tidied by its own
 * initialisation. Each test takes its services from the fixture's game, connects its listeners,
 * and only then triggers the change it wants to observe.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "localserver/CityAnswers.h"
#include "platform/signals/Signal.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_game_tests {

using fd::testing::WholeGame;

// GoogleTest builds a new fixture for each test, so each one gets its own game, and a happiness
// value or map left by one test can't reach the next.
class CityGameTest : public ::testing::Test {
protected:
    // Static, because it runs in the initialiser of `game`, while the fixture is still being
    // constructed. The Map channel is or-ed into the default channels, so those stay on.
    static WholeGame::Options WithMapChannel() {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Map;
        return options;
    }
    void SetUp() override {
        // The server is checked before the start-up chain, so a server that didn't start is
        // reported with its own error. A failed ASSERT here also keeps the test body from running.
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
    }

    WholeGame game{WithMapChannel()};
};

TEST_F(CityGameTest, TheCityItsPopulationAndHappinessAreOnePerContext) {
    const auto city = game.Get<IUserCity>();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(game.Get<IUserCity>(), city);
    EXPECT_EQ(game.Get<IPlayerProfile>()->UserCity(), city) << "the profile fills the context's city";
    EXPECT_NE(game.Get<ICityPopulation>(), nullptr);
    EXPECT_EQ(game.Get<ICityPopulation>(), game.Get<ICityPopulation>());
    EXPECT_NE(game.Get<IHappinessData>(), nullptr);
    EXPECT_EQ(game.Get<IHappinessData>(), game.Get<IHappinessData>());
    EXPECT_EQ(game.Get<IGlobalCityMap>(), game.Get<IGlobalCityMap>());
}

TEST_F(CityGameTest, AHappinessWriteAnnouncesBothSignalsAlsoWhenUnchanged) {
    const auto happiness = game.Get<IHappinessData>();
    // Both listeners append to this one list, so it records the order across the two signals and
    // not just how often each fired.
    std::vector<std::string> dispatched;
    // Declared after `dispatched` and so destroyed before it; the listener holds that list by
    // reference.
    const signals::ScopedConnection satisfaction =
        game.Get<UpdatePopulationSatisfactionSignal>()->AddListener(
            [&](const std::shared_ptr<IHappinessData>& data) {
                // The payload is compared with the context's object, so a signal carrying some
                // other happiness data would show up as a different word.
                dispatched.push_back(data == happiness ? "satisfaction" : "satisfaction of another");
            });
    const signals::ScopedConnection updated =
        game.Get<SignalOnUpdatedHappiness>()->AddListener([&] { dispatched.emplace_back("updated"); });

    happiness->UpdateData(55);
    // The second write repeats the value. It must still add its own pair of entries, and it also
    // moves the first 55 into the previous percentage, which is why that reads 55 below.
    happiness->UpdateData(55);
    EXPECT_EQ(dispatched, (std::vector<std::string>{"satisfaction", "updated", "satisfaction", "updated"}));
    EXPECT_EQ(game.Get<IUserCity>()->Happiness(), 55);
    EXPECT_EQ(happiness->PreviousHappinessPercent(), 55);
}

// A global map answer read by the running game's serializer goes into the context's map (an entry
// that cannot be read is logged and keeps its place); its initialisation keeps the first
// warehouse of catalogue id 27, at the end, names the empty places and tells the view.
TEST_F(CityGameTest, AGlobalMapReadAndInitialisedKeepsOneWarehouseAtTheEnd) {
    const auto warehouse = [](int mapId, int typeId) {
        return nlohmann::json{{"building_logic_type", 3}, {"building_id", typeId},    {"building_level", 1},
                              {"max_capacity", 50},       {"building_map_id", mapId}, {"instance_index", 1}};
    };
    // Six places: three warehouses of type 27, one of type 9, a null, and an object with a map id
    // but no kind. The last two can't be read, yet each must still hold a place in the list.
    const nlohmann::json answer = {{"map_buildings",
                                    {warehouse(101, 27),
                                     warehouse(102, 9),
                                     warehouse(103, 27),
                                     nullptr,
                                     warehouse(104, 27),
                                     {{"building_map_id", 105}}}}};
    Result<std::shared_ptr<IGlobalCityMap>> read =
        game.Get<IStringSerializer>()->Deserialize<std::shared_ptr<IGlobalCityMap>>(answer.dump());
    ASSERT_TRUE(read.Ok()) << read.Error().message;
    const auto map = game.Get<IGlobalCityMap>();
    // Deserialising yields the context's own map and not a new object, so whoever already holds
    // that map sees the buildings just read.
    EXPECT_EQ(read.Value(), map);

    // Collects each announced map, so the final comparison proves both that the signal fired
    // exactly once and that it carried this map.
    std::vector<std::shared_ptr<IGlobalCityMap>> initialised;
    const signals::ScopedConnection connection = game.Get<SignalOnInitGlobalCityMap>()->AddListener(
        [&](const std::shared_ptr<IGlobalCityMap>& global) { initialised.push_back(global); });
    map->Init(812, 12, 0);

    std::vector<int> mapIds;
    for (const auto& object : map->GetMapObjects()) {
        // An empty place is written as 0, so its position can be compared along with the real ids.
        mapIds.push_back(object != nullptr ? object->MapID().Value() : 0);
    }
    // From 101, 102, 103, empty, 104, empty, the type 27 warehouses are taken out, which leaves
    // 102, empty, empty. The first of them, 101, is then put at the end, while 103 and 104 are
    // gone.
    EXPECT_EQ(mapIds, (std::vector<int>{102, 0, 0, 101}));
    EXPECT_TRUE(game.Logged("[GlobalCityMap] A map object was not read"));
    // Places 1 and 2 are the empty ones as counted after the type 27 warehouses have left the
    // list; in the answer they stood at 3 and 5.
    EXPECT_TRUE(game.Logged("Error retrieving map object 1 from global city map!"));
    EXPECT_TRUE(game.Logged("Error retrieving map object 2 from global city map!"));
    EXPECT_EQ(map->FindMapObject(Id_IMapObject(103)), nullptr);
    ASSERT_NE(map->FindMapObject(Id_IMapObject(101)), nullptr);
    EXPECT_EQ(map->FindMapObject(Id_IMapObject(101))->SectorId().Value(), 0);
    EXPECT_EQ(initialised, (std::vector<std::shared_ptr<IGlobalCityMap>>{map}));
}

// A building that reports a change makes the happiness data ask the server, whose number becomes
// the city's happiness and is announced.
TEST_F(CityGameTest, BuildingsReportingAChangeAskTheServerForTheHappiness) {
    const auto happiness = game.Get<IHappinessData>();
    // Sets a known starting number, which has to reappear as the previous percentage once the
    // answer is in. The listener is connected after this write, so `updated` doesn't count it.
    happiness->UpdateData(7);
    int updated = 0;
    const signals::ScopedConnection connection =
        game.Get<SignalOnUpdatedHappiness>()->AddListener([&] { ++updated; });
    game.Get<SignalUpdateDataHappiness>()->Dispatch();
    // The number comes back from the server, so frames have to run until the update is announced;
    // checking straight after the dispatch would be too early.
    ASSERT_TRUE(game.RunUntil([&] { return updated == 1; }));
    EXPECT_EQ(game.RequestCount("/v1/user/building/option/0"), 1u);
    EXPECT_EQ(happiness->TotalHappinessPercent(), localserver::CityAnswers::kHappiness);
    EXPECT_EQ(happiness->PreviousHappinessPercent(), 7);
    EXPECT_EQ(game.Get<IUserCity>()->Happiness(), localserver::CityAnswers::kHappiness);
}

}  // namespace city_game_tests
}  // namespace fd::test

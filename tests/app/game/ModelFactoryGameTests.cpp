#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/IStringSerializer.h"
#include "data/serialization/JsonConverter.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/SerializationConverters.h"
#include "data/serialization/StringSerializerJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/tasks/WorkerPool.h"
#include "support/MapObjectStubs.h"
#include "support/WholeGame.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace model_factory_game_tests {

constexpr std::string_view kReloadLine = "[Reload] Loading the scene";

std::atomic<int> g_buildingsMade{0};

// The map building every context of the test makes for an unregistered kind.
class CountedBuilding final : public StubMapBuilding, public IJsonReadable {
public:
    CountedBuilding() { ++g_buildingsMade; }
    void ReadJson(const nlohmann::json&, ConversionContext&) override {}
};

// Map objects whose reading waits on the worker until the test opens the gate.
std::shared_future<void> g_gate;

// Opens the gate at the latest when the test leaves, so that a failed assertion does not leave
// a worker waiting.
class Gate {
public:
    Gate() { g_gate = m_open.get_future().share(); }
    ~Gate() { Open(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void Open() {
        if (!m_opened) {
            m_opened = true;
            m_open.set_value();
        }
    }

private:
    std::promise<void> m_open;
    bool m_opened = false;
};

struct GatedCity {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

void Read(const nlohmann::json& json, GatedCity& city, ConversionContext& context) {
    g_gate.wait();
    ReadMember(json, "map_buildings", city.buildings, context);
}

// An answer still being read when the game reloads belongs to the context that asked for it: the
// worker finishing it after the reload neither makes its models in the new context nor calls back.
TEST(ModelFactoryGameTest, AnAnswerReadAcrossAReloadFailsWithoutTouchingTheNewContext) {
    g_buildingsMade = 0;
    fd::testing::WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IMapBuilding>().To<CountedBuilding>();
    };
    fd::testing::WholeGame game(options);
    Gate gate;  // after the game: opened before its workers go
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    // The gate holds a worker job across frames.
    game.FramesDoNotWait();
    // Not kept: the serializer goes with its context.
    IStringSerializer* serializer = game.Get<IStringSerializer>().get();
    bool heard = false;
    serializer->DeserializeAsync<GatedCity>(
        R"({"map_buildings": [{"building_logic_type": 13}]})", [&](GatedCity) { heard = true; },
        [&](const DeserializationFailure&) { heard = true; }, "/v1/user/city");

    const std::shared_ptr<SignalReloadApplication> reload = game.Get<SignalReloadApplication>();
    reload->Dispatch();
    ASSERT_TRUE(game.RunUntil([&] {
        return game.LogCount(kReloadLine) >= 1 && game.Get<SignalReloadApplication>() != nullptr &&
               game.Get<SignalReloadApplication>() != reload;
    })) << "the scene was not loaded again";

    gate.Open();
    ASSERT_TRUE(game.Platform().Workers().WaitIdleFor(std::chrono::seconds(20)));
    ASSERT_TRUE(game.RunUntil([&] { return game.StartUpEnds() >= 2; })) << "the game did not start again";
    EXPECT_EQ(g_buildingsMade.load(), 0) << "the late answer made its model in the new context";
    EXPECT_FALSE(heard) << "a callback of the ended context was called";
}

// The game's converter registry is its context's: the serializer reads through the one the
// subsystems registered into while they bound (the city's converters, the map object kinds), it is
// sealed by the start-up's conversions and takes no registration afterwards, and a reload starts
// with a registry of its own.
TEST(ModelFactoryGameTest, TheContextsConverterRegistryIsCompleteAtTheFirstConversionAndSealedAfterIt) {
    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const std::shared_ptr<SerializationConverters> converters = game.Get<SerializationConverters>();
    ASSERT_NE(converters, nullptr);
    EXPECT_EQ(&game.Get<JsonStringSerializer>()->Converters(), converters.get());
    EXPECT_TRUE(converters->Sealed());
    const JsonConverter* city = converters->FindConverter(typeid(IUserCity));
    ASSERT_NE(city, nullptr) << "the city's group registers its converters";
    EXPECT_EQ(city->Name(), "CitiesDataConverter");
    EXPECT_TRUE(converters->Relations().IsAssignable(typeid(IRoad), typeid(IMapObject)))
        << "the map objects' group registers its kinds";
    EXPECT_THROW(converters->RegisterConverter("QuestDataConverter", nullptr), std::logic_error);

    ASSERT_TRUE(game.Reload());
    const std::shared_ptr<SerializationConverters> again = game.Get<SerializationConverters>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, converters);
    EXPECT_NE(again->FindConverter(typeid(IUserCity)), nullptr);
}

}  // namespace model_factory_game_tests
}  // namespace fd::test

// The building instance tables have a file of their own: their record header and the shop's both
// name a BuildingInstanceData, so they do not meet in one file.
#include <optional>
#include <string>
#include <vector>

#include "city/map/BuildingInstanceUnlockRecords.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "server/LoopbackFixture.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace city_map_endpoints_instance_unlock_tests {

class CityMapEndpointsInstanceUnlockTest : public LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        ASSERT_TRUE(TickUntil([&] { return loggedIn || !errors.empty(); }, "the login answer"));
        ASSERT_TRUE(loggedIn);
        server.ClearRequests();
    }

    // Loads the tables; none when the request failed.
    std::optional<std::vector<BuildingInstanceUnlockInfo>> Load() {
        std::optional<std::vector<BuildingInstanceUnlockInfo>> loaded;
        communicator.LoadBuildingInstancesUnlockData(
            [&](std::vector<BuildingInstanceUnlockInfo> infos) { loaded = std::move(infos); });
        EXPECT_TRUE(TickUntil([&] { return loaded.has_value() || !errors.empty(); }, "the tables"));
        return loaded;
    }
};

// The sample tables: per building type its instances, each a list of levels with price, time,
// experience and population.
TEST_F(CityMapEndpointsInstanceUnlockTest, TheTablesAreReadPerTypeInstanceAndLevel) {
    const auto infos = Load();
    ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
    ASSERT_TRUE(infos.has_value());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/v1/game/building-instances-unlock");
    ASSERT_EQ(infos->size(), 16u) << "the well, the terrace, the stone block, the mill, the food supply "
                                     "building, the trading shop, the intercity road, the lantern and the "
                                     "live event's building have rows too";
    EXPECT_EQ((*infos)[0].BuildingId, 1);
    ASSERT_EQ((*infos)[0].InstancesList.size(), 9u);
    EXPECT_EQ((*infos)[0].InstancesList[8].front().PlayerLevel, 2) << "the ninth house opens later";
    ASSERT_EQ((*infos)[0].InstancesList[0].size(), 2u);
    const BuildingLevelData& second = (*infos)[0].InstancesList[0][1];
    EXPECT_EQ(second.InstanceIndex, 1) << "copies are numbered from 1";
    EXPECT_EQ(second.PlayerLevel, 1);
    EXPECT_EQ(second.BuildingLevel, 1);
    ASSERT_TRUE(second.Price.has_value());
    EXPECT_EQ(second.Price->SoftPrice, 200);
    EXPECT_EQ(second.ConstructionTime, 60);
    EXPECT_EQ(second.ExperienceReward, 4);
    EXPECT_EQ(second.Population, 8);
    EXPECT_EQ((*infos)[1].BuildingId, 2);
    EXPECT_EQ((*infos)[2].BuildingId, 5);
    EXPECT_EQ((*infos)[2].InstancesList.size(), 2u);
    EXPECT_EQ((*infos)[3].BuildingId, 48);
}

// An answer that carries no list is logged and handed on as empty tables, so the start-up that
// waits for them goes on.
TEST_F(CityMapEndpointsInstanceUnlockTest, AnAnswerWithoutAListGivesEmptyTables) {
    server.FailNext(200, "null", "/v1/game/building-instances-unlock");
    engine::ScopedLogCapture capture;
    const LoggingChannel channels = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);
    const auto infos = Load();
    Logging::ActiveChannels(channels);
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(infos.has_value());
    EXPECT_TRUE(infos->empty());
    bool logged = false;
    for (const std::string& line : capture.PlainMessages()) {
        logged = logged || line.find("answered no list") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// A table of the wrong shape fails the request: no callback, the common error handler hears it.
TEST_F(CityMapEndpointsInstanceUnlockTest, ATableOfTheWrongShapeFailsTheRequest) {
    const std::vector<const char*> shapes = {
        R"({"building_id": 1})",
        R"([{"building_id": 1, "unlock_instances_conditions": [5]}])",
        R"([{"building_id": 1, "unlock_instances_conditions": [[{"population": "many"}]]}])",
        R"([{"building_id": "one"}])",
    };
    for (const char* answer : shapes) {
        SCOPED_TRACE(answer);
        server.FailNext(200, answer, "/v1/game/building-instances-unlock");
        EXPECT_FALSE(Load().has_value());
        EXPECT_EQ(errors.size(), 1u);
        queue.StopAndClearRequestQueue();
        errors.clear();
    }
}

}  // namespace city_map_endpoints_instance_unlock_tests
}  // namespace fd::test

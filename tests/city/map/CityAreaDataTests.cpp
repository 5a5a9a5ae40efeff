#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/map/CityAreaData.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "platform/engine/Log.h"
#include "server/ServerEndpointStubs.h"

#include <gtest/gtest.h>

namespace fd {
namespace city_area_data_tests {

// City map endpoints whose area request reads the queued answer into the caller's holder, as the server
// facade does, and calls back only when the holder took it (an unreadable one fails the request).
class AreaServer final : public test::CityMapEndpointsStub<> {
public:
    std::vector<std::string> answers;
    int requests = 0;
    // What the holder reported for each answer it could not read.
    std::vector<std::string> failures;

    void LoadCityAreaData(std::shared_ptr<ICityAreaData> cityAreaData,
                          std::function<void(std::shared_ptr<ICityAreaData>)> onSuccess) override {
        ++requests;
        auto* readable = dynamic_cast<IJsonReadable*>(cityAreaData.get());
        try {
            ConversionContext plain;
            readable->ReadJson(nlohmann::json::parse(answers.at(static_cast<std::size_t>(requests - 1))),
                               plain);
        } catch (const std::exception& error) {
            failures.emplace_back(error.what());
            return;
        }
        if (onSuccess) {
            onSuccess(cityAreaData);
        }
    }

    void LoadGlobalCityMap(Id<IUserCity>, Id<IPlayerProfile>, int,
                           std::function<void(std::shared_ptr<IGlobalCityMap>)>) override {}
};

class CityAreaDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_channels = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
    }
    void TearDown() override { Logging::ActiveChannels(m_channels); }

    // Loads once from `server`; the number of callbacks.
    int Load(ICityMapEndpoints& server) {
        int calls = 0;
        data->LoadFrom(server, [&](IGameBalanceData& loaded) {
            EXPECT_EQ(&loaded, data.get());
            ++calls;
        });
        return calls;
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
    std::shared_ptr<CityAreaData> data = std::make_shared<CityAreaData>();

private:
    LoggingChannel m_channels = LoggingChannel::None;
};

TEST_F(CityAreaDataTest, TheAnswerReplacesAreasAndSectorsAndMissingListsBecomeEmpty) {
    AreaServer server;
    server.answers = {
        R"({"areas": [{"id": 1, "bss_id": 2, "x": 0, "y": 0, "width": 4, "height": 4, "buildings_id": [7]},
                      null,
                      {"id": 2, "bss_id": 2, "x": 8, "y": 0, "width": 2, "height": 2}],
            "sectors": [{"id": 31, "bss_id": 2, "x": 4, "y": 1, "width": 3, "height": 2,
                         "cost": {"cost_soft": 10}, "deposit_total_amount": 5}]})",
        R"({"areas": null})",
    };
    EXPECT_EQ(Load(server), 1);
    ASSERT_EQ(data->Areas().size(), 2U);
    EXPECT_TRUE(data->Areas()[0]->ContainsBuildingTypeId(Id_IMapObjectType(7)));
    EXPECT_TRUE(data->Areas()[1]->IsDisabled());
    EXPECT_EQ(data->Areas()[1]->LeftBottomGridPos(), engine::Vector2Int(8, 0));
    ASSERT_EQ(data->Sectors().size(), 1U);
    EXPECT_EQ(data->Sectors()[0]->DepositTotalAmount, 5);
    EXPECT_TRUE(data->Sectors()[0]->Contains({6, 2}));

    EXPECT_EQ(Load(server), 1);
    EXPECT_TRUE(data->Areas().empty());
    EXPECT_TRUE(data->Sectors().empty());
}

// An answer that cannot be read is refused with the error the request fails with; the holder keeps
// the areas it had and does not call back (the common error handling may send the request again).
TEST_F(CityAreaDataTest, AnUnreadableAnswerIsRefusedAndKeepsTheAreas) {
    AreaServer server;
    server.answers = {
        R"({"areas": [{"id": 1, "width": 4, "height": 4}], "sectors": []})",
        R"({"areas": [{"id": 2, "width": 1, "height": 1}], "sectors": {"id": 3}})",
        R"({"areas": [{"id": 2, "x": "left"}]})",
        R"([1, 2])",
    };
    EXPECT_EQ(Load(server), 1);
    for (int answer = 1; answer < 4; ++answer) {
        EXPECT_EQ(Load(server), 0) << answer;
        ASSERT_EQ(server.failures.size(), static_cast<std::size_t>(answer));
        EXPECT_NE(server.failures.back().find("Could not deserialize ICityAreaData!"), std::string::npos)
            << answer;
        ASSERT_EQ(data->Areas().size(), 1U) << answer;
        EXPECT_EQ(data->Areas()[0]->SectorId().Value(), 1) << answer;
    }
}

TEST_F(CityAreaDataTest, AHolderNobodyOwnsIsNotAskedForAndStillCallsBack) {
    AreaServer server;
    CityAreaData alone;
    int calls = 0;
    alone.LoadFrom(server, [&calls](IGameBalanceData&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(server.requests, 0);
    EXPECT_TRUE(Logged("The areas cannot be asked for"));
}

}  // namespace city_area_data_tests
}  // namespace fd

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "data/localdata/ILocalDataManager.h"
#include "localserver/BuildingAnswers.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_object_models_game_tests {

using fd::testing::WholeGame;

constexpr int kTimedFactory = 4;  // a factory of the local server's catalogue: 120 seconds to build

// The running game with the local server's catalogue loaded, as the start-up's balance loading
// loads it.
class MapObjectModelsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        bool loaded = false;
        dynamic_cast<IGameBalanceData&>(*game.Get<IMapObjectsData>())
            .LoadData(*game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(),
                      [&loaded](IGameBalanceData&) { loaded = true; });
        ASSERT_TRUE(game.RunUntil([&loaded] { return loaded; }));
    }

    std::vector<localserver::RecordedRequest> BuildingRequests() const {
        std::vector<localserver::RecordedRequest> found;
        for (const localserver::RecordedRequest& request : game.Requests()) {
            if (request.path.starts_with("/v1/user/building")) {
                found.push_back(request);
            }
        }
        return found;
    }

    WholeGame game;
};

// A bakery from the game's pools, under construction with the temporary id -3, is skipped while its
// construction request is still queued: the skip leaves after the construction's answer, under the
// server's id in its path and in "id", and the wallet pays the price the server answers (none: the
// speed-up is free).
TEST_F(MapObjectModelsGameTest, ASkipBehindAConstructionGoesOutUnderTheServersIdAndPaysItsAnswer) {
    const auto model = game.Get<IMapObjectsGenerator>()->GetMapObjectModel(kTimedFactory, 1);
    const auto bakery = std::dynamic_pointer_cast<MapBuilding>(model);
    ASSERT_NE(bakery, nullptr);
    const auto wallet = game.Get<IPlayerResources>();
    wallet->AddHardCurrency(50);
    const int hardBefore = wallet->HardCurrency();

    // As the construction service builds a new one: initialised from its catalogue entry, timed by
    // the entry's construction time.
    const auto entry = game.Get<IMapObjectsData>()->GetMapObjectData<IMapBuilding>(kTimedFactory, 1);
    ASSERT_NE(entry, nullptr);
    bakery->OnInitOnMap(*entry);
    bakery->SetExperienceType(ExperienceType::Placing);
    bakery->IsVerificated(false);
    bakery->StartConstruction(entry->MaxConstructionTime());
    bakery->CommitBuilding(-3);
    ASSERT_GT(bakery->CurrentConstructTime(), 0);
    game.Get<IBuildingEndpoints>()->ConstructMapObject(
        1, kTimedFactory, {3, 4},
        [bakery](SuccessfulBuildResponse answer) { bakery->CommitBuilding(answer.BuildingMapId); }, 1, 0);
    bakery->SkipConstructionTimer();
    EXPECT_TRUE(bakery->IsSkipped());
    EXPECT_TRUE(bakery->IsConstructed()) << "the skip finishes the construction at once";
    EXPECT_EQ(wallet->HardCurrency(), hardBefore) << "nothing is charged before the server names the price";

    // The server answers the price it charged; the speed-up is free, so the wallet stays as it was
    // once the answer is in.
    const int price = localserver::BuildingAnswers::kSkipPrice;
    ASSERT_TRUE(game.RunUntil([&] { return BuildingRequests().size() == 2u; }));
    const std::string serverId = std::to_string(localserver::BuildingAnswers::kFirstMapId);
    EXPECT_EQ(bakery->MapID().Value(), localserver::BuildingAnswers::kFirstMapId);
    const auto requests = BuildingRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].path, "/v1/user/building/" + serverId);
    EXPECT_EQ(requests[1].parameters, (localserver::Parameters{{"action", "skip"}, {"id", serverId}}));
    game.RunFrames(30);
    EXPECT_EQ(wallet->HardCurrency(), hardBefore - price);
}

// The catalogue's prototypes stay as they were while buildings taken from the pools are built,
// synced with a higher level and given back: the pools hand the clones out again.
TEST_F(MapObjectModelsGameTest, BuildingAndSyncingPooledCopiesLeavesThePrototypesAlone) {
    const auto catalogue = game.Get<IMapObjectsData>();
    const auto generator = game.Get<IMapObjectsGenerator>();
    const auto prototype = catalogue->GetByBuildingIdAndLevel(1, 1);
    ASSERT_NE(prototype, nullptr);
    const auto rewards = prototype->MergeRewards();
    const auto experience = prototype->ExperienceSource();

    const auto house = std::dynamic_pointer_cast<MapBuilding>(generator->GetMapObjectModel(1, 1));
    ASSERT_NE(house, nullptr);
    house->InitializeBuildingTimers();
    house->FinishBuilding();
    const auto serverCopy = std::dynamic_pointer_cast<IMapBuilding>(catalogue->GetByBuildingIdAndLevel(1, 2));
    ASSERT_NE(serverCopy, nullptr);
    house->SyncServerModel(static_cast<IMapObject*>(serverCopy.get()));
    EXPECT_EQ(house->Level(), 2) << "a constructed building takes the server's higher level";
    EXPECT_EQ(prototype->Level(), 1);
    EXPECT_EQ(prototype->MergeRewards(), rewards);
    EXPECT_EQ(prototype->ExperienceSource(), experience);

    IMapObject* given = house.get();
    house->FreeObject();
    const auto again = generator->GetMapObjectModel(1, 1);
    EXPECT_EQ(again.get(), given) << "the pool hands the copy given back out again";
    EXPECT_NE(again, prototype);
    EXPECT_EQ(prototype->MergeRewards(), rewards) << "giving a copy back leaves the prototype's list";
}

}  // namespace map_object_models_game_tests
}  // namespace fd::test

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/generators/GeneratorHouseMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "core/clock/ITimerManager.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapCharacterData.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace generator_game_tests {

using fd::testing::Parameter;
using fd::testing::WholeGame;

constexpr int kHouseMapId = 130;
constexpr int kCharacter = 7;
constexpr int kStatue = 21;
constexpr std::int64_t kServerTime = 1'800'000'000;

// The sample city's generator house in the assembled game against the local server, fed with its
// character's data the way the map character service will feed it: from GET "/v1/character/7".
class GeneratorGameTest : public ::testing::Test {
protected:
    static WholeGame::Options Options() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        // The server's clock stands still, so that the game's clock, which runs with the frames,
        // agrees with it on what is due.
        game.Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
        ICityMap* town = game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        house = town->GetMapObjectById<GeneratorHouseMapObject>(kHouseMapId);
        ASSERT_NE(house, nullptr) << "map id 130 is the generator house";
        EXPECT_EQ(house->GeneratorCharacterId(), kCharacter);

        std::optional<std::vector<MapCharacterData>> data;
        game.Get<ICityLifeEndpoints>()->GetSingleCharacterData(
            kCharacter, [&data](std::vector<MapCharacterData> answer) { data = std::move(answer); });
        ASSERT_TRUE(game.RunUntil([&] { return data.has_value(); })) << game.LogText();
        ASSERT_EQ(data->size(), 1u);
        house->SetData(std::make_shared<MapCharacterData>(data->front()));
        wallet = game.Get<IPlayerResources>();
    }

    // The wallet's energy, its other balances kept.
    void SetEnergy(int amount) {
        wallet->InitPlayerResources(wallet->SoftCurrency(), wallet->HardCurrency(), wallet->QueltGems(),
                                    wallet->KeyCurrency(), wallet->BrickCurrency(), amount,
                                    wallet->MaxWorkers(), wallet->PlayerProducts(), {});
    }

    WholeGame game{Options()};
    std::shared_ptr<GeneratorHouseMapObject> house;
    std::shared_ptr<IPlayerResources> wallet;
};

// A tap on the ready house takes its energy once the queue has accepted the claim; the wished
// statues fly in at the cells the claim sends, get the server's map ids, and the character's next
// wishes arrive. A second tap while the claim is in flight finds no wish and takes no energy.
TEST_F(GeneratorGameTest, TappingTheReadyHouseClaimsItsWishesWithTheServer) {
    ASSERT_TRUE(house->CollectReady()) << "the sample character is ready at once";
    EXPECT_EQ(house->EnergyCost(), 5);
    ASSERT_EQ(house->CharacterOrderData()->Wishes.size(), 2u);

    // Too little energy: nothing is claimed and nothing taken.
    SetEnergy(4);
    house->CollectAtBuildings({10.0f, 24.0f, 0.0f});
    EXPECT_EQ(wallet->EnergyCurrency(), 4);
    EXPECT_FALSE(game.Get<IGeneratorQueue>()->IsClaiming(1));

    SetEnergy(12);
    const int energy = 12;
    MapObjectView* houseView = game.Get<IGameManager>()->GetMapObjectView(house);
    ASSERT_NE(houseView, nullptr) << "the house is shown on the town's map";
    house->CollectAtBuildings(houseView->Transform().Position());
    EXPECT_EQ(wallet->EnergyCurrency(), energy - 5) << "taken once the queue accepted";
    EXPECT_TRUE(game.Get<IGeneratorQueue>()->IsClaiming(1));
    EXPECT_TRUE(game.Get<IGeneratorQueue>()->IsClaiming(2));

    // The second tap in flight: the character's only wishes are being claimed.
    std::optional<GeneratorError> error;
    EXPECT_FALSE(
        game.Get<IGeneratorQueue>()->Claim(game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town),
                                           kCharacter, {}, [&error](GeneratorError e) { error = e; }, {}));
    EXPECT_EQ(error, GeneratorError::NotAvailableWishers);
    house->CollectAtBuildings(houseView->Transform().Position());
    EXPECT_EQ(wallet->EnergyCurrency(), energy - 5) << "no energy for a refused claim";

    ASSERT_TRUE(game.RunUntil([&] { return house->CharacterOrderData()->Wishes.front().Id >= 3; }))
        << game.LogText();
    const auto requests = game.Requests();
    const auto claim = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.method == "POST" && request.path == "/v1/character/claim";
    });
    ASSERT_NE(claim, requests.end());
    EXPECT_EQ(game.RequestCount("/v1/character/claim"), 1u);
    EXPECT_EQ(Parameter(*claim, "character_id"), "7");
    const nlohmann::json points = nlohmann::json::parse(Parameter(*claim, "points"));
    ASSERT_EQ(points.size(), 2u);

    ICityMap* town = game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    for (const nlohmann::json& point : points) {
        SCOPED_TRACE(point.dump());
        EXPECT_EQ(point["building_id"], kStatue);
        EXPECT_EQ(point["level"], 1);
        const auto statue =
            town->CityGrid().GetMapObject(Vector2F(point["x"].get<float>(), point["y"].get<float>()));
        ASSERT_NE(statue, nullptr) << "a statue stands at the sent cell";
        EXPECT_EQ(statue->ObjectTypeID().Value(), kStatue);
        EXPECT_GE(statue->MapID().Value(), 1001) << "the server's map id is committed";
    }
    EXPECT_FALSE(game.Get<IGeneratorQueue>()->IsClaiming(1));
    EXPECT_FALSE(game.Logged("[SyncBuildings]")) << "every record found its building";

    // The next wishes, due 600 s later on the server's clock: the house waits for them.
    const auto& wishes = house->CharacterOrderData()->Wishes;
    ASSERT_EQ(wishes.size(), 2u);
    EXPECT_EQ(wishes[0].Id, 3);
    EXPECT_EQ(wishes[1].Id, 4);
    EXPECT_FALSE(house->CollectReady());
    EXPECT_GE(house->LastWishesTimerData()->TimeLeft(), 590);
}

// The placed statues land: untouchable while they fly, touchable once the frames of the landing
// have run.
TEST_F(GeneratorGameTest, TheClaimedStatuesFlyInOnTheFrameClock) {
    SetEnergy(12);
    ICityMap* town = game.Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    house->CollectAtBuildings({0.0f, 0.0f, 0.0f});
    // The statues on the town's grid that are landing.
    std::vector<std::shared_ptr<IMapObject>> statues;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const auto object =
                town->CityGrid().GetMapObject(Vector2F(static_cast<float>(x), static_cast<float>(y)));
            if (object != nullptr && object->ObjectTypeID().Value() == kStatue && object->IsLanding() &&
                std::find(statues.begin(), statues.end(), object) == statues.end()) {
                statues.push_back(object);
            }
        }
    }
    ASSERT_EQ(statues.size(), 2u) << game.LogText();
    for (const auto& statue : statues) {
        MapObjectView* view = game.Get<IGameManager>()->GetMapObjectView(statue);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->Interactable);
        EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    }
    game.RunFrames(60);
    for (const auto& statue : statues) {
        EXPECT_FALSE(statue->IsLanding());
        EXPECT_TRUE(game.Get<IGameManager>()->GetMapObjectView(statue)->Interactable);
    }
}

}  // namespace generator_game_tests
}  // namespace fd::test

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "localserver/LocalServer.h"
#include "localserver/WireRules.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace crop_game_tests {

using fd::testing::WholeGame;

// The sample Town's crop field: wheat field 45 at its last level 3, at (2, 12), yielding 3 wheat.
constexpr int kCropMapId = 120;
constexpr int kWheat = 1;
constexpr int kYield = 3;
constexpr std::string_view kHarvestPath = "/v1/factory/agricultural-field/120";

class CropGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
    }

    std::shared_ptr<IMapObject> Crop() const {
        return game->Get<IGameManager>()->GetMapObjectByMapId<IMapObject>(Id_IMapObject(kCropMapId));
    }
    int Wheat() const { return game->Get<IPlayerResources>()->GetProductCount(Id<Product>(kWheat)); }
    int StoredWheat() const {
        const nlohmann::json profile = nlohmann::json::parse(game->Server().StoredProfile());
        return profile["user_products"].value(std::to_string(kWheat), 0);
    }
    bool StoredInTown() const {
        const nlohmann::json town = nlohmann::json::parse(game->Server().StoredMap(1));
        for (const nlohmann::json& building : town["map_buildings"]) {
            if (building.value("building_map_id", 0) == kCropMapId) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<WholeGame> game;
};

// The last-level field of the sample city is read as a crop with its wheat; tapped, it is harvested:
// the warehouse grows once, the field leaves the map, and the harvest goes once, with the current
// city's id and the field's cell, to the local server, which credits the wheat and takes the field
// off the Town. The next start neither shows the field nor has lost the wheat.
TEST_F(CropGameTest, ATappedLastLevelCropIsHarvestedOnceAndTheServerCreditsIt) {
    const auto crop = std::dynamic_pointer_cast<ICropBuilding>(Crop());
    ASSERT_NE(crop, nullptr);
    ASSERT_TRUE(crop->Reward().has_value());
    EXPECT_EQ(crop->Reward()->ProductId, kWheat);
    EXPECT_EQ(crop->Reward()->Amount, kYield);
    EXPECT_FALSE(crop->IsNextLevelExist());
    const int wheatBefore = Wheat();
    const int storedBefore = StoredWheat();

    crop->OnBuildingTap();
    crop->OnBuildingTap();
    const auto interactable = std::dynamic_pointer_cast<IInteractable>(crop);
    ASSERT_NE(interactable, nullptr);
    EXPECT_FALSE(interactable->Interactable()) << "the harvest is out";
    // The field takes taps again once the server's answer has come.
    ASSERT_TRUE(game->RunUntil([&] { return game->Received(kHarvestPath) && interactable->Interactable(); }));
    game->RunFrames(30);

    EXPECT_EQ(Wheat(), wheatBefore + kYield);
    EXPECT_EQ(Crop(), nullptr);
    EXPECT_EQ(game->RequestCount(kHarvestPath), 1U);
    for (const localserver::RecordedRequest& request : game->Requests()) {
        if (request.path == kHarvestPath) {
            EXPECT_EQ(request.method, "PUT");
            EXPECT_EQ(request.status, 200);
            const IUserCity* city = game->Get<IGameManager>()->CurrentUserCity();
            ASSERT_NE(city, nullptr);
            EXPECT_EQ(localserver::FindHeader(request.headers, "city-id"),
                      std::to_string(city->Id().Value()));
            EXPECT_EQ(fd::testing::Parameter(request, "id"), std::to_string(kCropMapId));
            EXPECT_EQ(fd::testing::Parameter(request, "x"), "2");
            EXPECT_EQ(fd::testing::Parameter(request, "y"), "12");
        }
    }
    EXPECT_EQ(StoredWheat(), storedBefore + kYield);
    EXPECT_FALSE(StoredInTown());

    ASSERT_TRUE(game->Reload());
    EXPECT_EQ(Crop(), nullptr);
    EXPECT_EQ(Wheat(), wheatBefore + kYield);
}

}  // namespace crop_game_tests
}  // namespace fd::test

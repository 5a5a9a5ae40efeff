#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/CameraSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "localserver/LocalServer.h"
#include "localserver/WireRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/signals/Signal.h"
#include "player/IPlayerResources.h"
#include "support/RequestParameter.h"
#include "support/ScriptedTap.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/FieldSateView.h"
#include "views/mapobjects/kinds/CollectableViews.h"
#include "views/mapobjects/kinds/ProductionBuildingViews.h"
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
        // The fields say on the UI channel which growth phase they show.
        options.channels = options.channels | LoggingChannel::Ui;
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

// The content's second art of a crop field shown by its kind's view, which lands.
constexpr int kCropFieldArt = 46;

// The sample data with the wheat field shown by the crop field's view.
void GiveTheFieldTheCropView(const std::filesystem::path& data) {
    const auto edit = [](const std::filesystem::path& file,
                         const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json json;
        {
            std::ifstream in(file);
            json = nlohmann::json::parse(in);
        }
        change(json);
        std::ofstream(file) << json.dump(2);
    };
    edit(data / "building.json", [](nlohmann::json& catalogue) {
        for (nlohmann::json& entry : catalogue["buildings"]) {
            if (entry["building_id"] == 45 && entry["building_level"] == 3) {
                entry["art_id"] = kCropFieldArt;
                entry["art_level"] = nlohmann::json{{"id", kCropFieldArt}, {"level", 3}};
            }
        }
    });
    edit(data / "city" / "town.json", [](nlohmann::json& town) {
        for (nlohmann::json& building : town["map_buildings"]) {
            if (building["building_map_id"] == kCropMapId) {
                building["art_id"] = kCropFieldArt;
            }
        }
    });
}

// A finger's tap on the wheat field while its crop field view lands is ignored (no harvest goes
// out); once it has landed the same tap harvests it.
TEST(CropLandingGameTest, ATapWhileTheFieldLandsIsIgnored) {
    fd::testing::TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), data,
                          std::filesystem::copy_options::recursive);
    GiveTheFieldTheCropView(data);
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.server.dataDir = data.string();
    WholeGame game(options);
    ASSERT_TRUE(game.StartUntilReady());
    // The panels that open once the game is ready go first.
    game.RunFrames(120);
    CityMapView* town = game.Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    auto* field = dynamic_cast<CropBuildingView*>(town->GetMapObjectById(Id_IMapObject(kCropMapId)));
    ASSERT_NE(field, nullptr) << game.LogText();
    BuildingAnimationsComponent* animations = field->BuildingAnimationsComponent();
    ASSERT_NE(animations, nullptr);
    // The camera brings the field on screen, as a player's swipe would.
    int arrived = 0;
    const signals::ScopedConnection flown =
        game.Get<SignalOnCameraAutoSwipeEnded>()->AddListener([&arrived] { ++arrived; });
    game.Get<IGameCamera>()->FocusOnMapObject(field->MapObjectModel(), std::nullopt, false);
    ASSERT_TRUE(game.RunUntil([&arrived] { return arrived > 0; }));

    // The status of the field's animations whenever the input layer reports a tap on it.
    std::vector<BuildingStatus> tappedIn;
    const signals::ScopedConnection taps =
        game.Get<SignalOnMapObjectViewTap>()->AddListener([&](MapObjectView* tapped) {
            if (tapped == field) {
                tappedIn.push_back(animations->Status());
            }
        });
    animations->IdleToLanding(std::nullopt, std::nullopt, false, false, std::nullopt, std::nullopt);
    ASSERT_EQ(animations->Status(), BuildingStatus::Landing);
    ASSERT_TRUE(fd::testing::ScriptedTapOn(game, kCropMapId)) << game.LogText();
    EXPECT_EQ(game.RequestCount(kHarvestPath), 0u) << "the tap while landing harvests nothing";
    ASSERT_EQ(tappedIn, std::vector<BuildingStatus>{BuildingStatus::Landing}) << "tapped while landing";
    ASSERT_TRUE(game.RunUntil([&] { return animations->Status() != BuildingStatus::Landing; }));
    game.RunFrames(30);
    EXPECT_EQ(game.RequestCount(kHarvestPath), 0u);

    ASSERT_TRUE(fd::testing::ScriptedTapOn(game, kCropMapId)) << game.LogText();
    ASSERT_EQ(tappedIn.size(), 2u);
    EXPECT_NE(tappedIn[1], BuildingStatus::Landing);
    EXPECT_TRUE(game.WaitForRequests("PUT", kHarvestPath, 1)) << game.LogText();
}

// The wheat fields of the sample Town at level 1, twins that merge into level 2.
constexpr int kYoungWheat = 225;
constexpr int kYoungWheatTwin = 226;
constexpr std::string_view kMergePath = "/v1/user/building/226";

// What a field's view shows of its growth: the phase objects under it.
struct FieldLooks {
    std::vector<AgriculturalFieldState> active;
    bool bareFieldShown = true;
    std::vector<int> cropsShown;
};

FieldLooks LooksOf(const CropBuildingView& view) {
    FieldLooks looks;
    for (FieldSateView* field : view.GetGameObject().GetComponentsInChildren<FieldSateView>(true)) {
        if (!field->GetGameObject().ActiveSelf()) {
            continue;
        }
        looks.active.push_back(field->State());
        looks.bareFieldShown = field->_agricultura != nullptr && field->_agricultura->ActiveSelf();
        for (const AgroFieldState* entry :
             field->_newCropsRenderers.value_or(std::vector<AgroFieldState*>{})) {
            if (entry->Renderer != nullptr && entry->Renderer->IsEnabled()) {
                looks.cropsShown.push_back(entry->ProductId);
            }
        }
    }
    return looks;
}

class CropPhasesGameTest : public CropGameTest {
protected:
    CropBuildingView* FieldView(int mapId) const {
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        return town != nullptr ? dynamic_cast<CropBuildingView*>(town->GetMapObjectById(Id_IMapObject(mapId)))
                               : nullptr;
    }
    void ExpectPhase(int mapId, AgriculturalFieldState phase) const {
        SCOPED_TRACE("field " + std::to_string(mapId));
        const CropBuildingView* view = FieldView(mapId);
        ASSERT_NE(view, nullptr) << "the wheat field is shown by the crop field's view";
        const FieldLooks looks = LooksOf(*view);
        EXPECT_EQ(looks.active, std::vector<AgriculturalFieldState>{phase}) << "one phase object is on";
        EXPECT_FALSE(looks.bareFieldShown) << "the crop stands over the bare field";
        EXPECT_EQ(looks.cropsShown, std::vector<int>{kWheat}) << "the wheat alone";
        EXPECT_TRUE(game->Logged("[FieldSateView] Map object " + std::to_string(mapId) + " shows " +
                                 std::string(AgriculturalFieldStateName(phase)) + " of product 1"));
    }
};

// Each wheat field shows the phase of its growth with its wheat: the young twins the first, the
// ripe field at its last level the completed one; the other phases are off.
TEST_F(CropPhasesGameTest, EachFieldShowsThePhaseOfItsGrowth) {
    const struct {
        int mapId;
        AgriculturalFieldState phase;
    } kRows[] = {{kYoungWheat, AgriculturalFieldState::FirstGrowthPhase},
                 {kYoungWheatTwin, AgriculturalFieldState::FirstGrowthPhase},
                 {kCropMapId, AgriculturalFieldState::Completed}};
    for (const auto& row : kRows) {
        ExpectPhase(row.mapId, row.phase);
    }
}

// A young field dragged onto its twin merges into level 2, which the twin's view then shows as
// the second phase.
TEST_F(CropPhasesGameTest, AMergedFieldShowsTheSecondPhase) {
    game->RunFrames(120);
    const int coins = game->Get<IPlayerResources>()->SoftCurrency();
    ASSERT_TRUE(fd::testing::RunScriptedInput(*game, "1 drag map:225 map:226 hold 60 30")) << game->LogText();
    ASSERT_TRUE(game->WaitForRequests("PUT", kMergePath, 1)) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] {
        return game->Logged("[FieldSateView] Map object 226 shows SecondGrowthPhase of product 1");
    })) << game->LogText();
    game->RunFrames(30);
    EXPECT_EQ(FieldView(kYoungWheat), nullptr) << "the dragged field is merged away";
    EXPECT_EQ(game->Get<IPlayerResources>()->SoftCurrency(), coins) << "merging crops costs nothing";
    const nlohmann::json profile = nlohmann::json::parse(game->Server().StoredProfile());
    EXPECT_EQ(profile.value("quelt_coins", -1), coins) << "nor does the server charge for it";
    ExpectPhase(kYoungWheatTwin, AgriculturalFieldState::SecondGrowthPhase);
}

// A phase object made without its crop list finds the crops among its active children when it
// is created, and shows them.
TEST_F(CropPhasesGameTest, APhaseWithAnEmptyListFindsItsCropsAmongItsChildren) {
    engine::GameObject& phase = game->Engine().CreateGameObject("Phase");
    phase.SetActive(false);
    std::vector<AgroFieldState*> crops;
    for (const int product : {kWheat, 2}) {
        engine::GameObject& crop = phase.CreateChild("Crop " + std::to_string(product));
        auto& entry = crop.AddComponent<AgroFieldState>();
        entry.Renderer = &crop.AddComponent<engine::Renderer>();
        entry.ProductId = product;
        crops.push_back(&entry);
    }
    phase.CreateChild("Inactive crop").AddComponent<AgroFieldState>().GetGameObject().SetActive(false);
    auto& field = phase.AddComponent<FieldSateView>();
    field._newCropsRenderers.emplace();
    game->ClearLog();
    phase.SetActive(true);
    EXPECT_TRUE(game->Logged("Renderers is null. Try to find in children"));
    EXPECT_EQ(field._newCropsRenderers.value_or(std::vector<AgroFieldState*>{}), crops)
        << "the active children's crops, in their order";
    field.ShowState(2);
    EXPECT_FALSE(crops[0]->Renderer->IsEnabled());
    EXPECT_TRUE(crops[1]->Renderer->IsEnabled());
}

}  // namespace crop_game_tests
}  // namespace fd::test

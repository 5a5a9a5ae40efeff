#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/BuildingInstanceUnlockRecords.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IRepairBuildingPanel.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/DataFolders.h"
#include "support/BuildingAttentionFake.h"
#include "support/CityLoad.h"
#include "support/ContentAssets.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectViewTemplates.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/IMapObjectViewComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_views_game_tests {

using fd::testing::RecordingAttention;
using fd::testing::WholeGame;

constexpr int kHouse = 1;             // art id 1; its level 1 is shown by the test dwelling template
constexpr int kHouseUnlockLevel = 4;  // the level the test's unlock table opens the house at

// The shipped data with content that shows the house of level 1 through the test dwelling
// template: a building config of art id 1 whose level 1 names the view "TestDwelling".
void WriteDataWithTheHouseAsADwelling(const std::filesystem::path& folder) {
    std::filesystem::copy(FD_SHIPPED_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path content = folder / "content";
    const std::string storage = "Assets/ScriptableObjects/BuildingConfigs/BuildingConfigsStorage.asset";
    const std::string config = "Assets/ScriptableObjects/BuildingConfigs/TestDwelling.asset";
    const std::string view = "Assets/Art/Prefabs/Buildings/TestDwelling.prefab";
    const std::vector<std::pair<std::string, nlohmann::json>> assets = {
        {storage,
         {{"class", "BuildingConfigsStorage"},
          {"data", {{"Configs", {{{"BuildingId", kHouse}, {"Path", config}}}}}}}},
        {config,
         {{"class", "BuildingConfig"},
          {"data", {{"BuildingId", kHouse}, {"Levels", {{{"Level", 1}, {"View", view}}}}}}}},
        {view, {{"template", std::string(fd::testing::kDwellingViewTemplate)}}},
    };
    test::WriteContentAssets(content, assets, 'b');
}

BuildingLevelData FirstLevelAt(int playerLevel) {
    BuildingLevelData row;
    row.InstanceIndex = 1;
    row.BuildingLevel = 0;
    row.PlayerLevel = playerLevel;
    row.ConstructionTime = 30;
    return row;
}

struct OpenedPanel {
    std::type_index type;
    std::any argument;
};

// The running game over that data with its catalogue loaded, the test templates registered where
// the process registers templates, the house opening at level 4 for a player of level 3, the sound
// effects recorded, and an attention marker component bound where the attentions will be.
class BuildingViewsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDataWithTheHouseAsADwelling(data.Path() / "data");
        WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
            ioc::InjectionBinder& binder = context.GetInjectionBinder();
            binder.Bind<ISoundManager>().ToValue(sound);
            binder.Bind<IMapObjectViewComponent>().To<RecordingAttention>().ToName(
                "BuildingAttentionComponent");
        };
        game.emplace(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        prefs::DataFolders::SetReadOnlyDataPath(data.Path() / "data");
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        fd::testing::RegisterMapObjectViewTemplates(game->Platform().Templates());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        game->Get<IBuildingsUnlockService>()->Init({{kHouse, {{FirstLevelAt(kHouseUnlockLevel)}}}});
        game->Get<IPlayerProfile>()->CurrentLevelData().CurrentLevel(kHouseUnlockLevel - 1);
        generator = game->Get<IMapObjectsGenerator>();
        ASSERT_NE(generator, nullptr);
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
    }

    // A house of the catalogue placed on the Town map by the map view, through the game's factory.
    AMapBuildingView* PlacedHouse(engine::Vector2Int cell) {
        return Placed(generator->GetMapObjectModel(kHouse, 1), cell);
    }
    // A plain building (no dwelling) made from the house's catalogue entry, placed the same way:
    // a dwelling never waits for the player's level, a plain building does.
    AMapBuildingView* PlacedPlainBuildingOfTheHouse(engine::Vector2Int cell) {
        auto* catalogue = game->Get<IMapObjectsData>().get();
        const auto entry = catalogue != nullptr ? catalogue->GetByBuildingIdAndLevel(kHouse, 1) : nullptr;
        const std::shared_ptr<IMapObject> plain = game->Get<IMapBuilding>();
        if (entry == nullptr || plain == nullptr) {
            ADD_FAILURE() << "no catalogue entry of the house or no plain building";
            return nullptr;
        }
        entry->CopyMembersTo(*plain);
        plain->IsConstructFinished(true);
        return Placed(plain, cell);
    }
    AMapBuildingView* Placed(const std::shared_ptr<IMapObject>& house, engine::Vector2Int cell) {
        EXPECT_NE(house, nullptr);
        if (house == nullptr) {
            return nullptr;
        }
        house->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
        house->MapID(Id_IMapObject(100 + cell.x));
        models.push_back(house);
        town->SetMapObject(cell, house, nullptr);
        auto* view = dynamic_cast<AMapBuildingView*>(town->GetMapObjectById(house->MapID()));
        EXPECT_NE(view, nullptr) << "the factory makes building views of the template\n" << game->LogText();
        return view;
    }

    fd::testing::TempFolder data;
    std::shared_ptr<test::RecordingSoundManager> sound = std::make_shared<test::RecordingSoundManager>();
    std::optional<WholeGame> game;
    std::shared_ptr<IMapObjectsGenerator> generator;
    CityMapView* town = nullptr;
    std::vector<std::shared_ptr<IMapObject>> models;
    std::vector<OpenedPanel> opened;
};

// A house under construction answers a tap with the construction sound on the effects channel and
// opens nothing, even though the player's level is below its own.
TEST_F(BuildingViewsGameTest, AHouseUnderConstructionPlaysTheConstructionSoundAndOpensNothing) {
    const signals::ScopedConnection listening =
        game->Get<ShowWindowSignal>()->AddListener([this](std::type_index type, const std::any& argument) {
            opened.push_back({type, argument});
        });
    AMapBuildingView* view = PlacedHouse({3, 4});
    ASSERT_NE(view, nullptr);
    view->MapObjectModel()->StartBuildTimer(60);
    ASSERT_FALSE(view->MapObjectModel()->IsConstructed());
    ASSERT_TRUE(view->Appear);
    sound->effects.clear();  // the start's own

    view->OnMapObjectViewTap();
    EXPECT_EQ(sound->effects, (std::vector<std::pair<SfxSoundTypes, SoundChannel>>{
                                  {SfxSoundTypes::BuildingConstruction, SoundChannel::SoundFX}}));
    EXPECT_TRUE(opened.empty());
    game->RunFrames(2);
    EXPECT_TRUE(opened.empty());
}

// A built house that opens above the player's level opens the repair panel with its model; once the
// player has the level, the tap opens nothing of the base (a house that does not work is only
// punched).
TEST_F(BuildingViewsGameTest, AHouseAboveThePlayersLevelOpensTheRepairPanel) {
    const signals::ScopedConnection listening =
        game->Get<ShowWindowSignal>()->AddListener([this](std::type_index type, const std::any& argument) {
            opened.push_back({type, argument});
        });
    AMapBuildingView* view = PlacedPlainBuildingOfTheHouse({5, 6});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->MapObjectModel()->IsConstructed());
    const std::shared_ptr<IMapBuilding> house = view->MapBuildingModel();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->BuildingUnlockLevel(), kHouseUnlockLevel);
    sound->effects.clear();  // the start's own

    view->OnMapObjectViewTap();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, std::type_index(typeid(IRepairBuildingPanel)));
    const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&opened[0].argument);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(*argument, house);
    EXPECT_TRUE(sound->effects.empty());

    game->Get<IPlayerProfile>()->CurrentLevelData().CurrentLevel(kHouseUnlockLevel);
    view->OnMapObjectViewTap();
    EXPECT_EQ(opened.size(), 1u);
}

// The game's construct mode signal hides the attention markers of the placed buildings; its end
// shows them again, each refreshed.
TEST_F(BuildingViewsGameTest, AttentionsHideInConstructModeAndComeBackRefreshed) {
    AMapBuildingView* first = PlacedHouse({3, 4});
    AMapBuildingView* second = PlacedHouse({7, 4});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::vector<RecordingAttention*> attentions;
    for (AMapBuildingView* view : {first, second}) {
        auto* attention = dynamic_cast<RecordingAttention*>(view->AttentionComponent());
        ASSERT_NE(attention, nullptr) << "the game's binder gives the view its attention component";
        attention->marker = &view->GetGameObject().CreateChild("Attention");
        attentions.push_back(attention);
    }
    SignalOnConstructControllerChangeState& constructMode =
        *game->Get<SignalOnConstructControllerChangeState>();

    constructMode.Dispatch(true);
    for (const RecordingAttention* attention : attentions) {
        EXPECT_FALSE(attention->marker->ActiveSelf());
    }
    const int refreshed = attentions[0]->updates;
    constructMode.Dispatch(false);
    for (const RecordingAttention* attention : attentions) {
        EXPECT_TRUE(attention->marker->ActiveSelf());
        EXPECT_EQ(attention->shown, (std::vector<bool>{false, true}));
    }
    EXPECT_EQ(attentions[0]->updates, refreshed + 1);
}

// However many buildings the city shows, their views hear the context's signals through one
// listener of each; every placed view still refreshes, and one gone back to its pool does not.
TEST_F(BuildingViewsGameTest, TheBuildingViewsOfACityShareOneListenerOfEachSignal) {
    AMapBuildingView* first = PlacedHouse({3, 4});
    ASSERT_NE(first, nullptr);
    SignalOnConstructControllerChangeState& constructMode =
        *game->Get<SignalOnConstructControllerChangeState>();
    SignalOnTaxesCollection& taxes = *game->Get<SignalOnTaxesCollection>();
    const std::size_t constructListeners = constructMode.ListenerCount();
    const std::size_t taxListeners = taxes.ListenerCount();
    AMapBuildingView* second = PlacedHouse({7, 4});
    AMapBuildingView* gone = PlacedHouse({11, 4});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(constructMode.ListenerCount(), constructListeners);
    EXPECT_EQ(taxes.ListenerCount(), taxListeners);

    std::vector<RecordingAttention*> attentions;
    for (AMapBuildingView* view : {first, second, gone}) {
        auto* attention = dynamic_cast<RecordingAttention*>(view->AttentionComponent());
        ASSERT_NE(attention, nullptr);
        attentions.push_back(attention);
    }
    const std::vector<int> before = {attentions[0]->updates, attentions[1]->updates, attentions[2]->updates};
    gone->Dispose();
    taxes.Dispatch(15);
    EXPECT_EQ(attentions[0]->updates, before[0] + 1);
    EXPECT_EQ(attentions[1]->updates, before[1] + 1);
    EXPECT_EQ(attentions[2]->updates, before[2]) << "a disposed view is not refreshed";
}

}  // namespace building_views_game_tests
}  // namespace fd::test

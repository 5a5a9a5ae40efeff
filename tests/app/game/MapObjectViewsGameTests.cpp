#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/DataFolders.h"
#include "platform/ui/UiQueries.h"
#include "support/ContentAssets.h"
#include "support/MapObjectViewTemplates.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_object_views_game_tests {

using fd::testing::WholeGame;

constexpr int kHouse = 1;  // art id 1; level 1 shows art level 1, level 2 art level 2
constexpr const char* kHouseTemplate = "GameTestHouse_1";

// The view kind of the test's house template: it asks the context for the resources manager when
// it is injected, and counts its injections.
class GameTestHouseView : public engine::CloneableComponent<GameTestHouseView, MapObjectView> {
public:
    GameTestHouseView() = default;
    GameTestHouseView(const GameTestHouseView& other) : CloneableComponent(other) {}
    void Inject(ioc::Injector& in) override {
        MapObjectView::Inject(in);
        in(jResourcesManager);
        ++injections;
    }
    IResourcesManager* jResourcesManager = nullptr;
    int injections = 0;
};

// The shipped data with content that also serves the house's art: a building config of art id 1
// whose level 1 names the template "GameTestHouse_1" (no entry for level 2).
void WriteDataWithTheHouseArt(const std::filesystem::path& folder) {
    std::filesystem::copy(FD_SHIPPED_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path content = folder / "content";
    const std::string storage = "Assets/ScriptableObjects/BuildingConfigs/BuildingConfigsStorage.asset";
    const std::string config = "Assets/ScriptableObjects/BuildingConfigs/GameTestHouse.asset";
    const std::string view = "Assets/Art/Prefabs/Buildings/GameTestHouse_1.prefab";
    const std::vector<std::pair<std::string, nlohmann::json>> assets = {
        {storage,
         {{"class", "BuildingConfigsStorage"},
          {"data", {{"Configs", {{{"BuildingId", kHouse}, {"Path", config}}}}}}}},
        {config,
         {{"class", "BuildingConfig"},
          {"data", {{"BuildingId", kHouse}, {"Levels", {{{"Level", 1}, {"View", view}}}}}}}},
        {view, {{"template", kHouseTemplate}}},
    };
    test::WriteContentAssets(content, assets, 'a');
}

// The running game over that data (reporting to the analytics back ends), with the local
// server's catalogue loaded and the test's house template registered where the process registers
// templates.
class MapObjectViewsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDataWithTheHouseArt(data.Path() / "data");
        // The build reports to the analytics back ends, where the test reads the error report.
        WholeGame::Options options;
        options.rebind = [](FarrowdaleGameContext& context) {
            context.BuildSettings->EnableLiveAnalytics(true);
        };
        game.emplace(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        prefs::DataFolders::SetReadOnlyDataPath(data.Path() / "data");
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        game->Platform().Templates().Register(kHouseTemplate, [](engine::GameObject& root) {
            root.AddComponent<GameTestHouseView>();
            root.CreateChild(kHouseTemplate);
        });
        bool loaded = false;
        dynamic_cast<IGameBalanceData&>(*game->Get<IMapObjectsData>())
            .LoadData(*game->Get<IServerCommunicator>(), *game->Get<ILocalDataManager>(),
                      [&loaded](IGameBalanceData&) { loaded = true; });
        ASSERT_TRUE(game->RunUntil([&loaded] { return loaded; }));
        generator = game->Get<IMapObjectsGenerator>();
        ASSERT_NE(generator, nullptr);
    }

    fd::testing::TempFolder data;
    std::optional<WholeGame> game;
    std::shared_ptr<IMapObjectsGenerator> generator;
};

// The game's factory hands out a view of the house from the test's template: active, at the root
// of the game scene, injected by the game's context every time it leaves its pool.
TEST_F(MapObjectViewsGameTest, TheFactoryHandsOutInjectedViewsFromTheHousesTemplate) {
    const std::shared_ptr<IMapObject> house = generator->GetMapObjectModel(kHouse, 1);
    ASSERT_NE(house, nullptr);
    auto* view = dynamic_cast<GameTestHouseView*>(generator->GetMapObjectView(house.get()));
    ASSERT_NE(view, nullptr) << game->LogText();
    ASSERT_EQ(view->GetGameObject().ChildCount(), 1u);
    EXPECT_EQ(view->GetGameObject().GetChild(0).Name(), kHouseTemplate);
    EXPECT_EQ(view->jResourcesManager, game->Get<IResourcesManager>().get());
    EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(view->GetGameObject().Parent(), nullptr);
    EXPECT_NE(view->GetGameObject().GetScene(), nullptr);

    const int injections = view->injections;
    view->FreeObject();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    MapObjectView* again = nullptr;
    generator->GetMapObjectView(house.get(), [&again](MapObjectView* handed) { again = handed; });
    EXPECT_EQ(again, view) << "the freed view is handed out again";
    EXPECT_EQ(view->injections, injections + 1);
    EXPECT_EQ(game->Find<NetworkErrorPopup>(), nullptr);
    EXPECT_FALSE(game->Logged("Building prefab missing")) << game->LogText();
}

// A house of level 2 has no template: the game logs it, reports it to analytics and shows the
// network error popup, whose reload starts the game again.
TEST_F(MapObjectViewsGameTest, AMissingTemplateShowsTheErrorPopupWhoseReloadRestarts) {
    const std::shared_ptr<IMapObject> house = generator->GetMapObjectModel(kHouse, 2);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(generator->GetMapObjectView(house.get()), nullptr) << "no view of (0, 0, 0) to fall back to";
    EXPECT_EQ(game->LogCount("Building prefab missing. Id: 1[1] Level: 2"), 1u) << game->LogText();

    ASSERT_TRUE(game->RunUntil([this] { return game->Find<NetworkErrorPopup>() != nullptr; }, 600));
    NetworkErrorPopup* popup = game->Find<NetworkErrorPopup>();
    engine::GameObject* title = ui::FindDescendant(popup->GetGameObject(), NetworkErrorPopup::kTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ui::ShownText(*title), "Generator Error");

    bool reported = false;
    for (const auto& event : game->FirebaseEvents("request_error")) {
        for (const auto& parameter : event.parameters) {
            const auto* text = std::get_if<std::string>(&parameter.value);
            reported =
                reported || (parameter.name == "source" && text != nullptr && *text == "Generator Error");
        }
    }
    EXPECT_TRUE(reported) << "the analytics heard of it";

    const std::size_t starts = game->StartUpEnds();
    ASSERT_TRUE(game->Press(popup->GetGameObject(), NetworkErrorPopup::kReloadButton));
    EXPECT_TRUE(game->RunUntil([&] { return game->StartUpEnds() > starts; }))
        << "the game did not start again";
}

}  // namespace map_object_views_game_tests
}  // namespace fd::test

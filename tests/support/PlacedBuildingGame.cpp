/*
 * Builds a data folder in which one building's levels are drawn with test templates, starts a
 * whole game over it and hands out finished models of that building. Start runs its steps in a
 * fixed order and stops at the first one that fails, returning the reason as an assertion result.
 * It fetches the generator and the town view last, so House and the placing of models need a Start
 * that succeeded.
 */
#include "support/PlacedBuildingGame.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#ifndef FD_SHIPPED_DATA_DIR
#error "the whole-game fixture is built with FD_SHIPPED_DATA_DIR (the source tree's data/)"
#endif

namespace fd::testing {

PlacedBuildingGame::PlacedBuildingGame() = default;
PlacedBuildingGame::~PlacedBuildingGame() = default;

void PlacedBuildingGame::WriteLevelledArt(const std::filesystem::path& folder, int artId, LevelledKind kind) {
    // Without an overwrite option this copy throws when a file already exists in the target, so
    // the folder has to be fresh for each call.
    std::filesystem::copy(FD_SHIPPED_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    const std::string storage = "Assets/ScriptableObjects/BuildingConfigs/BuildingConfigsStorage.asset";
    const std::string config = "Assets/ScriptableObjects/BuildingConfigs/TestLevelled.asset";
    std::vector<std::pair<std::string, nlohmann::json>> assets;
    nlohmann::json levels = nlohmann::json::array();
    for (int level = 0; level <= kLevelledTemplateLevels; ++level) {
        const std::string view =
            "Assets/Art/Prefabs/Buildings/TestLevelled_" + std::to_string(level) + ".prefab";
        levels.push_back({{"Level", level}, {"View", view}});
        // Level 0 gets a view path of its own, ending in TestLevelled_0.prefab, but names the
        // template of level 1; level 2 names the template of level 2.
        assets.emplace_back(view,
                            nlohmann::json{{"template", LevelTemplateName(kind, level == 0 ? 1 : level)}});
    }
    // The shipped storage with this art's entry replaced: the other arts keep their views, so the
    // city shows no error popups for missing templates over the test's touches.
    nlohmann::json shipped = nlohmann::json::parse(std::ifstream(
        std::filesystem::path(FD_SHIPPED_DATA_DIR) / "content/settings/BuildingConfigsStorage.json"));
    nlohmann::json configs = nlohmann::json::array();
    for (const nlohmann::json& entry : shipped["data"]["Configs"]) {
        // An entry without a BuildingId reads as -1 and is therefore kept.
        if (entry.value("BuildingId", -1) != artId) {
            configs.push_back(entry);
        }
    }
    configs.push_back({{"BuildingId", artId}, {"Path", config}});
    assets.emplace_back(
        storage, nlohmann::json{{"class", "BuildingConfigsStorage"}, {"data", {{"Configs", configs}}}});
    assets.emplace_back(config, nlohmann::json{{"class", "BuildingConfig"},
                                               {"data", {{"BuildingId", artId}, {"Levels", levels}}}});
    test::WriteContentAssets(folder / "content", assets, 'c');
}

::testing::AssertionResult PlacedBuildingGame::Start(LevelledKind kind,
                                                     std::function<void(FarrowdaleGameContext&)> rebind) {
    WriteLevelledArt(data.Path() / "data", kHouse, kind);
    WholeGame::Options options;
    options.rebind = std::move(rebind);
    game.emplace(options);
    if (!game->ServerStarted()) {
        return ::testing::AssertionFailure() << game->Server().LastError();
    }
    // Switched before the start-up chain runs, so that what the chain reads from the read-only
    // data comes from the altered copy.
    prefs::DataFolders::SetReadOnlyDataPath(data.Path() / "data");
    if (!game->StartUpToTheChainsEnd()) {
        return ::testing::AssertionFailure() << "the start-up did not end\n" << game->LogText();
    }
    RegisterMapObjectViewTemplates(game->Platform().Templates());
    // The start-up stops with the loader up; the end of the load closes it.
    game->Get<IUIManager>()->CloseView(typeid(LoaderPanelView));
    if (::testing::AssertionResult loaded = LoadCatalogue(*game); !loaded) {
        return loaded;
    }
    BuildingLevelData row;
    row.InstanceIndex = 1;
    row.PlayerLevel = 1;
    game->Get<IBuildingsUnlockService>()->Init({{kHouse, {{row}}}});
    game->Get<IPlayerProfile>()->CurrentLevelData().CurrentLevel(3);
    generator = game->Get<IMapObjectsGenerator>();
    town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    if (generator == nullptr || town == nullptr) {
        return ::testing::AssertionFailure() << "no factory or no town map view";
    }
    return ::testing::AssertionSuccess();
}

std::shared_ptr<IMapObject> PlacedBuildingGame::House(int level) {
    // House(0) asks the generator for level 1 and then sets the model's level to 0, while House(2)
    // uses 2 for both. A null model is passed on to the caller.
    std::shared_ptr<IMapObject> house = generator->GetMapObjectModel(kHouse, level == 0 ? 1 : level);
    if (house != nullptr) {
        house->Level(level);
        house->IsVerificated(true);
        house->IsConstructFinished(true);
        house->IsConnectedToGeneralRoad(true);
    }
    return house;
}

}  // namespace fd::testing

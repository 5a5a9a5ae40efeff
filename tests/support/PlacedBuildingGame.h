#pragma once

// A whole game whose content shows the local server's house (building type and art id 1) through
// one kind of the test templates per level (MapObjectViewTemplates.h: the dwelling, decoration or
// castle view, levels 0 to 3; level 0 shows the art of level 1), with the catalogue loaded, the
// loader closed, the house open to the player, and a way to place a building on the Town map through the
// game's factory and reach its view. Header-only.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/loader/LoaderPanelView.h"
#include "app/root/FarrowdaleGameContext.h"
#include "city/map/BuildingInstanceUnlockRecords.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "platform/engine/Vector2Int.h"
#include "platform/prefs/DataFolders.h"
#include "support/CityLoad.h"
#include "support/ContentAssets.h"
#include "support/MapObjectViewTemplates.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::testing {

class PlacedBuildingGame {
public:
    // The house of the local server's catalogue: building type 1, art id 1.
    static constexpr int kHouse = 1;

    // The shipped data with content that shows art id `artId` of levels 0 to
    // kLevelledTemplateLevels through the level templates of `kind`.
    static void WriteLevelledArt(const std::filesystem::path& folder, int artId, LevelledKind kind) {
        std::filesystem::copy(FD_SHIPPED_DATA_DIR, folder, std::filesystem::copy_options::recursive);
        const std::string storage = "Assets/ScriptableObjects/BuildingConfigs/BuildingConfigsStorage.asset";
        const std::string config = "Assets/ScriptableObjects/BuildingConfigs/TestLevelled.asset";
        std::vector<std::pair<std::string, nlohmann::json>> assets;
        nlohmann::json levels = nlohmann::json::array();
        for (int level = 0; level <= kLevelledTemplateLevels; ++level) {
            const std::string view =
                "Assets/Art/Prefabs/Buildings/TestLevelled_" + std::to_string(level) + ".prefab";
            levels.push_back({{"Level", level}, {"View", view}});
            assets.emplace_back(
                view, nlohmann::json{{"template", LevelTemplateName(kind, level == 0 ? 1 : level)}});
        }
        assets.emplace_back(
            storage, nlohmann::json{{"class", "BuildingConfigsStorage"},
                                    {"data", {{"Configs", {{{"BuildingId", artId}, {"Path", config}}}}}}});
        assets.emplace_back(config, nlohmann::json{{"class", "BuildingConfig"},
                                                   {"data", {{"BuildingId", artId}, {"Levels", levels}}}});
        test::WriteContentAssets(folder / "content", assets, 'c');
    }

    // The game over that data up to the end of the start-up chain, the templates registered where
    // the process registers them, the catalogue loaded, and the house open from player level 1
    // for a player of level 3. `rebind` replaces services as WholeGame's does.
    ::testing::AssertionResult Start(LevelledKind kind,
                                     std::function<void(FarrowdaleGameContext&)> rebind = {}) {
        WriteLevelledArt(data.Path() / "data", kHouse, kind);
        WholeGame::Options options;
        options.rebind = std::move(rebind);
        game.emplace(options);
        if (!game->ServerStarted()) {
            return ::testing::AssertionFailure() << game->Server().LastError();
        }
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

    // A new model of the house at `level` from the catalogue, built, confirmed and on the road, as a
    // house the server has answered for.
    std::shared_ptr<IMapObject> House(int level = 1) {
        std::shared_ptr<IMapObject> house = generator->GetMapObjectModel(kHouse, level == 0 ? 1 : level);
        if (house != nullptr) {
            house->Level(level);
            house->IsVerificated(true);
            house->IsConstructFinished(true);
            house->IsConnectedToGeneralRoad(true);
        }
        return house;
    }

    // Places `model` on the Town map at `cell` through the map view (and so the game's factory)
    // and returns its view as a `View`; null, with a failure, when there is none of that kind.
    template <typename View = MapObjectView>
    View* Place(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell) {
        if (model == nullptr) {
            ADD_FAILURE() << "no model to place";
            return nullptr;
        }
        model->SectorId(Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town)));
        model->MapID(Id_IMapObject(100 + cell.x + 1000 * cell.y));
        models.push_back(model);
        town->SetMapObject(cell, model, nullptr);
        auto* view = dynamic_cast<View*>(town->GetMapObjectById(model->MapID()));
        if (view == nullptr) {
            ADD_FAILURE() << "the factory made no view of that kind\n" << game->LogText();
        }
        return view;
    }

    TempFolder data;
    std::optional<WholeGame> game;
    std::shared_ptr<IMapObjectsGenerator> generator;
    CityMapView* town = nullptr;
    std::vector<std::shared_ptr<IMapObject>> models;
};

}  // namespace fd::testing

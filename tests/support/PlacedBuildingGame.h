#pragma once

// A whole game whose content shows the local server's house (building type and art id 1) through
// one kind of the test templates per level (MapObjectViewTemplates.h: the dwelling, decoration or
// castle view, levels 0 to 3; level 0 shows the art of level 1), with the catalogue loaded, the
// loader closed, the house open to the player, and a way to place a building on the Town map through the
// game's factory and reach its view. The bodies are in PlacedBuildingGame.cpp (the whole-game
// support library).

#include <filesystem>
#include <memory>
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

    PlacedBuildingGame();
    ~PlacedBuildingGame();

    // The shipped data with content that shows art id `artId` of levels 0 to
    // kLevelledTemplateLevels through the level templates of `kind`.
    static void WriteLevelledArt(const std::filesystem::path& folder, int artId, LevelledKind kind);

    // The game over that data up to the end of the start-up chain, the templates registered where
    // the process registers them, the catalogue loaded, and the house open from player level 1
    // for a player of level 3. `rebind` replaces services as WholeGame's does.
    ::testing::AssertionResult Start(LevelledKind kind,
                                     std::function<void(FarrowdaleGameContext&)> rebind = {});

    // A new model of the house at `level` from the catalogue, built, confirmed and on the road, as a
    // house the server has answered for.
    std::shared_ptr<IMapObject> House(int level = 1);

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

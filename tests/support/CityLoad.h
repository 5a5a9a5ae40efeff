#pragma once

// Loads the local server's sample city into a running whole game, the way the city map load does:
// the catalogue, then each of the three sector maps read through the context's converters on a
// worker, given its sector and its locked sectors, added to the city and initialised over frames.
// The bodies are in CityLoad.cpp (the whole-game support library).

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "app/gamemanager/GameManager.h"
#include "city/map/CitySectors.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/engine/Vector2Int.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::testing {

// One holder of balance data, loaded from the local server.
::testing::AssertionResult LoadBalanceData(WholeGame& game, IGameBalanceData& data);

// The grid cell a map object stands on.
engine::Vector2Int CellOf(const IMapObject& model);

// The catalogue of map objects, loaded from the local server.
::testing::AssertionResult LoadCatalogue(WholeGame& game);

using SectorMaps = std::map<BusinessSectorsTypes, std::shared_ptr<ICityMap>>;

// The local server's sample city.
constexpr int kSampleCityId = 1;

// The Town, HeavyIndustry and Farm maps of the player's city, each with its own locked sectors,
// added to the city's maps and initialised; `maps` gets them by sector. Start-up stops before the
// profile names the player's city, so a city without an id becomes the sample city. The game's own
// game manager is given the city as the load gives it; handing it the maps is left to the test.
::testing::AssertionResult LoadSectors(WholeGame& game, SectorMaps& maps);

// The catalogue and the three sector maps, loaded as above, once the game's map views have
// finished their first depth sort.
::testing::AssertionResult LoadSortedSectors(WholeGame& game, SectorMaps& maps);

}  // namespace fd::testing

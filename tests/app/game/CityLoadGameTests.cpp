#include <map>
#include <memory>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/CitySectors.h"
#include "city/map/ICityGrid.h"
#include "city/map/ICityMap.h"
#include "city/map/IUnlockSectorService.h"
#include "city/map/IUserCity.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/mapobjects/IMapObject.h"
#include "city/mapobjects/IMapObjectsData.h"
#include "data/IGameBalanceData.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ICityMapEndpoints.h"
#include "server/IServerCommunicator.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using fd::testing::WholeGame;

// Keeps what the maps hand over as hidden under a locked sector.
class RecordingUnlockSectorService final : public IUnlockSectorService {
public:
    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) override {
        hidden.push_back(mapObject);
    }
    std::vector<std::shared_ptr<IMapObject>> hidden;
};

::testing::AssertionResult LoadCatalogue(WholeGame& game) {
    const auto catalogue = game.Get<IMapObjectsData>();
    bool loaded = false;
    dynamic_cast<IGameBalanceData&>(*catalogue)
        .LoadData(*game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(),
                  [&loaded](IGameBalanceData&) { loaded = true; });
    return game.RunUntil([&loaded] { return loaded; });
}

// The three sector maps of the local server's sample city, loaded and initialised as the city map
// load does: each map is read through the context's converters on a worker, given its sector and
// its locked sectors, added to the city and initialised over frames.
class CityLoadGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Map | LoggingChannel::Buildings;
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IUnlockSectorService>().ToValue(unlock);
        };
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(LoadCatalogue(*game));
    }

    ::testing::AssertionResult LoadSectors() {
        const auto endpoints = game->Get<ICityMapEndpoints>();
        const auto city = game->Get<IUserCity>();
        std::shared_ptr<CitySubLockedMap> locked;
        endpoints->LoadSubSectors(
            city->Id(), [&locked](std::shared_ptr<CitySubLockedMap> map) { locked = std::move(map); });
        if (!game->RunUntil([&] { return locked != nullptr; })) {
            return ::testing::AssertionFailure() << "no locked sectors";
        }
        for (BusinessSectorsTypes sector :
             {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
            LoadCityMapResponseModel model;
            model.UserCityId = city->Id();
            model.UserId = 812;
            model.BusinessSectorId = sector;
            model.SuccessCallback = [this](Id<IUserCity>, std::shared_ptr<ICityMap> map, Id<IPlayerProfile>,
                                           BusinessSectorsTypes loaded) { maps[loaded] = std::move(map); };
            endpoints->LoadBusinessSectorMap(model);
        }
        if (!game->RunUntil([&] { return maps.size() == 3; })) {
            return ::testing::AssertionFailure() << "only " << maps.size() << " maps arrived\n"
                                                 << game->LogText();
        }
        int initialised = 0;
        for (auto& [sector, map] : maps) {
            map->BusinessSector(sector);
            auto own = std::make_shared<CitySubLockedMap>();
            for (const auto& entry : locked->LockedSectors) {
                if (entry != nullptr && entry->BusinessSectorId.Value() == static_cast<int>(sector)) {
                    own->LockedSectors.push_back(entry);
                }
            }
            map->SubLockedMap(own);
            city->CityMaps().push_back(map);
            map->InitMap([&initialised] { ++initialised; });
        }
        if (!game->RunUntil([&] { return initialised == 3; })) {
            return ::testing::AssertionFailure() << initialised << " maps initialised";
        }
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<RecordingUnlockSectorService> unlock = std::make_shared<RecordingUnlockSectorService>();
    std::unique_ptr<WholeGame> game;
    std::map<BusinessSectorsTypes, std::shared_ptr<ICityMap>> maps;
};

TEST_F(CityLoadGameTest, TheSampleCityLandsOnThreeGrids) {
    ASSERT_TRUE(LoadSectors());
    for (const auto& [sector, map] : maps) {
        SCOPED_TRACE(static_cast<int>(sector));
        const ICityGrid& grid = map->CityGrid();
        EXPECT_EQ(grid.Width(), map->GetMapSize().Width);
        EXPECT_EQ(grid.Height(), map->GetMapSize().Height);
        EXPECT_FALSE(map->GetMapObjects().empty());
        // Every placed object stands on each cell of its footprint that lies in the grid.
        for (const auto& object : map->GetMapObjects()) {
            const Vector2F at = object->MapPosition();
            if (at.intX() == -10 && at.intY() == -10) {
                EXPECT_EQ(map->GetMapObject(object->MapID()), nullptr);
                continue;
            }
            if (!object->LockedSectorId().empty() && object->MapObjectType() != MapObjectintTypes::Road) {
                continue;
            }
            if (object->MapObjectType() == MapObjectintTypes::Tiles) {
                continue;
            }
            EXPECT_EQ(map->GetMapObject(object->MapID()), object);
            EXPECT_EQ(grid.GetMapObject(at), object) << object->MapID().Value();
        }
        // A cell is taken when an object stands on it or a locked sector covers it, once either way.
        int taken = 0;
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                if (grid.GetMapObject(Vector2F(x, y)) != nullptr ||
                    map->SubLockedMap()->ContainsLockedSectors({x, y}, {1, 1})) {
                    ++taken;
                }
            }
        }
        EXPECT_EQ(map->GetOccupiedCellsCount(), taken);
        EXPECT_EQ(static_cast<int>(map->GetEmptyCells().size()), grid.Width() * grid.Height() - taken);
        EXPECT_EQ(map->GetTotalCellsCount(), grid.Width() * grid.Height());
    }
    // The town's building in its locked sector waits in the hidden list; its road is placed.
    ASSERT_EQ(unlock->hidden.size(), 1u);
    EXPECT_EQ(unlock->hidden.front()->MapID(), Id_IMapObject(107));
    const auto& town = maps.at(BusinessSectorsTypes::Town);
    EXPECT_EQ(town->GetMapObject(Id_IMapObject(108)), town->GetMapObject(Vector2F(26, 8)));
    EXPECT_NE(town->GetMapObject(Id_IMapObject(108)), nullptr);
    // The object at (-10, -10) is kept but not placed.
    EXPECT_EQ(town->GetMapObject(Id_IMapObject(106)), nullptr);
    EXPECT_EQ(town->GetMapObjects().size(), 8u);
}

}  // namespace
}  // namespace fd::test

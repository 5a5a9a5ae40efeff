/*
 * Each load here starts asynchronous work through services taken from the game, then drives the
 * game with RunUntil until callbacks have changed a local flag, pointer or counter.
 * LoadSortedSectors chains the others: the catalogue first, then the sectors, then a wait for the
 * views. The first failed wait ends the chain and is returned, with a note of the stage where one
 * is added.
 */
#include "support/CityLoad.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace fd::testing {

::testing::AssertionResult LoadBalanceData(WholeGame& game, IGameBalanceData& data) {
    bool loaded = false;
    // The callback only sets the flag; the wait below ends once it has run, so the data is loaded
    // when this returns success.
    data.LoadData(*game.Get<IServerCommunicator>(), *game.Get<ILocalDataManager>(),
                  [&loaded](IGameBalanceData&) { loaded = true; });
    return game.RunUntil([&loaded] { return loaded; });
}

engine::Vector2Int CellOf(const IMapObject& model) {
    return fd::CellOf(model.MapPosition());
}

::testing::AssertionResult LoadCatalogue(WholeGame& game) {
    // The reference form of the cast throws std::bad_cast if the bound catalogue is not also a
    // balance data holder.
    return LoadBalanceData(game, dynamic_cast<IGameBalanceData&>(*game.Get<IMapObjectsData>()));
}

::testing::AssertionResult LoadSectors(WholeGame& game, SectorMaps& maps) {
    const auto endpoints = game.Get<ICityMapEndpoints>();
    const auto city = game.Get<IUserCity>();
    // The load names the player's city to the game's own manager (a test's rebound one reads it).
    if (auto* manager = dynamic_cast<GameManager*>(game.Get<IGameManager>().get())) {
        manager->CurrentUserCity(city);
    }
    if (city->Id().Value() == 0) {
        city->Id(Id<IUserCity>(kSampleCityId));
    }
    // Null means that no reply has come yet. A reply with an empty list of locked sectors still
    // ends the wait.
    std::shared_ptr<CitySubLockedMap> locked;
    endpoints->LoadSubSectors(city->Id(),
                              [&locked](std::shared_ptr<CitySubLockedMap> map) { locked = std::move(map); });
    if (!game.RunUntil([&] { return locked != nullptr; })) {
        return ::testing::AssertionFailure() << "no locked sectors";
    }
    for (BusinessSectorsTypes sector :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
        LoadCityMapResponseModel model;
        model.UserCityId = city->Id();
        model.UserId = 812;
        model.BusinessSectorId = sector;
        // The reply is filed under the sector it names, so the three maps may arrive in any order.
        model.SuccessCallback = [&maps](Id<IUserCity>, std::shared_ptr<ICityMap> map, Id<IPlayerProfile>,
                                        BusinessSectorsTypes loaded) { maps[loaded] = std::move(map); };
        endpoints->LoadBusinessSectorMap(model);
    }
    // The wait counts entries, so `maps` has to be empty on entry: one left from an earlier load
    // would be counted as an arrival.
    if (!game.RunUntil([&] { return maps.size() == 3; })) {
        return ::testing::AssertionFailure() << "only " << maps.size() << " maps arrived\n" << game.LogText();
    }
    int initialised = 0;
    for (auto& [sector, map] : maps) {
        map->BusinessSector(sector);
        auto own = std::make_shared<CitySubLockedMap>();
        // The reply covers the whole city, so each map gets only the entries whose sector number
        // equals its own; a Farm entry is left out of the Town and HeavyIndustry lists.
        for (const auto& entry : locked->LockedSectors) {
            if (entry != nullptr && entry->BusinessSectorId.Value() == static_cast<int>(sector)) {
                own->LockedSectors.push_back(entry);
            }
        }
        map->SubLockedMap(own);
        city->CityMaps().push_back(map);
        // Sector, locked sectors and city membership are set first, so they are in place for
        // whatever initialising reads.
        map->InitMap([&initialised] { ++initialised; });
    }
    if (!game.RunUntil([&] { return initialised == 3; })) {
        return ::testing::AssertionFailure() << initialised << " maps initialised";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult LoadSortedSectors(WholeGame& game, SectorMaps& maps) {
    if (auto loaded = LoadCatalogue(game); !loaded) {
        return loaded << " (the catalogue)";
    }
    if (auto loaded = LoadSectors(game, maps); !loaded) {
        return loaded;
    }
    const auto manager = game.Get<IGameManager>();
    // A sector without a registered view counts as sorted, so this also ends when the manager has
    // no map views.
    return game.RunUntil([&] {
        return std::none_of(maps.begin(), maps.end(), [&manager](const auto& entry) {
            const CityMapView* view = manager->GetMapView(entry.first);
            return view != nullptr && view->IsSorting();
        });
    });
}

}  // namespace fd::testing

/*
 * Runs the placement search inside a whole game with the sample city's sectors loaded, and checks
 * which cells it hands out and how reservations change that. The tests ask for a 2 by 2 footprint
 * in the Town, either directly or asynchronously, where the answer reaches a callback while frames
 * run. LockLocation and UnlockLocation change state held by the service, so a lock taken in a
 * callback or between two frames shapes the answers that follow.
 */
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/CitySectors.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "city/map/MapObjectPlacementService.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/IGameBalanceData.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "data/localdata/ILocalDataManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/CityLoad.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace placement_game_tests {

using engine::Vector2Int;
using fd::testing::WholeGame;
using Cell = std::optional<Vector2Int>;

// The sample city's three sector maps loaded onto their grids through the running context, as the
// city map load does; then the context's placement search.
class PlacementGameTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use the maps and
    // the service without checking them again.
    void SetUp() override {
        WholeGame::Options options;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(LoadSectors());
        placement = game->Get<IMapObjectPlacementService>();
        ASSERT_NE(placement, nullptr);
    }

    ::testing::AssertionResult LoadSectors() { return fd::testing::LoadSectors(*game, maps); }

    // An asynchronous constructable search, answered over frames.
    Cell SearchAsync(Vector2Int start, const SearchData& search) {
        // The flag is separate from the answer because an empty cell is an answer too: no place
        // was found.
        Cell answer;
        bool answered = false;
        placement->GetFirstConstructablePositionAsync(start, search, {}, [&](Cell cell) {
            answer = cell;
            answered = true;
        });
        EXPECT_TRUE(game->RunUntil([&] { return answered; }));
        return answer;
    }

    // The game is declared first and so destroyed last, after the service and the maps taken from
    // it are let go.
    std::unique_ptr<WholeGame> game;
    std::map<BusinessSectorsTypes, std::shared_ptr<ICityMap>> maps;
    std::shared_ptr<IMapObjectPlacementService> placement;
};

TEST_F(PlacementGameTest, AsynchronousSearchInTheTownFindsACellTheMapCallsEmpty) {
    // Makes sure the context hands out the real service and not a substitute.
    EXPECT_NE(dynamic_cast<MapObjectPlacementService*>(placement.get()), nullptr);
    const ICityMap& town = *maps.at(BusinessSectorsTypes::Town);
    const SearchData search = placement->GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    // Compares addresses: the search has to read the very map the fixture loaded, not an equal
    // one.
    EXPECT_EQ(search.CityMap, &town) << "the map of the city's Town sector";
    // From the town's first object, whose own cell is taken.
    const auto& first = town.GetMapObjects().front();
    const Vector2Int start{first->MapPosition().intX(), first->MapPosition().intY()};
    const Cell found = SearchAsync(start, search);
    ASSERT_TRUE(found.has_value());
    // The map is asked about the single cell, the service about the search's rules, and the grid
    // whether the full 2 by 2 footprint lies inside it.
    EXPECT_TRUE(town.IsEmptyCell(*found));
    EXPECT_TRUE(placement->IsConstructable(*found, false, search));
    EXPECT_TRUE(town.CityGrid().Contains(*found, {2, 2}));
}

TEST_F(PlacementGameTest, ThreeSearchesAnswerInOrderAndReservationsKeepThemApart) {
    const SearchData search = placement->GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    const auto locked = game->Get<SignalLocationLocked>();
    ASSERT_NE(locked, nullptr);
    std::vector<Vector2Int> announced;
    locked->AddListener([&](Vector2Int at, Vector2Int) { announced.push_back(at); }).Forget();
    std::vector<std::pair<int, Vector2Int>> answers;
    // All three start from the same cell before a frame runs, so without the reservations they
    // would compete for the same place. The index is captured by value because the loop has moved
    // on by the time the callbacks run.
    for (int i = 0; i < 3; ++i) {
        placement->GetFirstConstructablePositionAsync({10, 10}, search, {}, [&, i](Cell cell) {
            ASSERT_TRUE(cell.has_value());
            answers.emplace_back(i, *cell);
            // Reserved inside the callback, so the place is already taken when the next answer is
            // settled.
            placement->LockLocation(*cell, {2, 2}, BusinessSectorsTypes::Town);
        });
    }
    EXPECT_TRUE(answers.empty()) << "the searches run on the game's workers and answer on a later frame";
    ASSERT_TRUE(game->RunUntil([&] { return answers.size() == 3; }));
    ASSERT_EQ(answers.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answers[static_cast<std::size_t>(i)].first, i);
        // The lock signal reports the reservations in the order the answers came, so both lists
        // match index by index.
        EXPECT_EQ(announced[static_cast<std::size_t>(i)], answers[static_cast<std::size_t>(i)].second);
    }
    // No two reserved footprints share a cell.
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            const Vector2Int p = answers[static_cast<std::size_t>(a)].second;
            const Vector2Int q = answers[static_cast<std::size_t>(b)].second;
            // Two 2 by 2 footprints overlap only if they are less than 2 apart on both axes:
            // (10,10) and (12,10) share nothing, while (10,10) and (11,11) share the cell (11,11).
            EXPECT_TRUE(std::abs(p.x - q.x) >= 2 || std::abs(p.y - q.y) >= 2);
        }
    }
}

// The game goes on while a search runs on a worker: the place it would have found, reserved in
// the meantime, is not handed out.
TEST_F(PlacementGameTest, APlaceReservedWhileTheSearchRanIsNotHandedOut) {
    const SearchData search = placement->GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    // The direct search shows which place the asynchronous one, with the same start and data,
    // would find.
    const Cell first = placement->GetFirstConstructablePosition({10, 10}, search);
    ASSERT_TRUE(first.has_value());
    Cell answer;
    bool answered = false;
    placement->GetFirstConstructablePositionAsync({10, 10}, search, {}, [&](Cell cell) {
        answer = cell;
        answered = true;
    });
    // No frame has run since the search was started, so its answer is still to come when the place
    // is taken.
    placement->LockLocation(*first, {2, 2}, BusinessSectorsTypes::Town);
    ASSERT_TRUE(game->RunUntil([&] { return answered; }));
    ASSERT_TRUE(answer.has_value());
    EXPECT_NE(*answer, *first);
    // Being different is not enough; the replacement must itself be a place that can be built on.
    EXPECT_TRUE(placement->IsConstructable(*answer, false, search));
}

// Locks on one place add up: it stays reserved until it has been unlocked as often as it was
// locked.
TEST_F(PlacementGameTest, FootprintReachingIntoALockedLocationIsAvoidedUntilEveryHolderReleasedIt) {
    const SearchData search = placement->GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    const Cell free = SearchAsync({10, 10}, search);
    ASSERT_TRUE(free.has_value());
    // Two callers hold the footprint's top-right cell only; the origin itself stays free.
    const Vector2Int corner{free->x + 1, free->y + 1};
    placement->LockLocation(corner, {1, 1}, BusinessSectorsTypes::Town);
    placement->LockLocation(corner, {1, 1}, BusinessSectorsTypes::Town);
    // Two locks less one unlock leave one holder, so the corner is still reserved.
    placement->UnlockLocation(corner, {1, 1}, BusinessSectorsTypes::Town);
    // Starts at the formerly free cell itself, so a different answer comes from the lock and not
    // from the starting point.
    const Cell avoided = SearchAsync(*free, search);
    ASSERT_TRUE(avoided.has_value());
    EXPECT_NE(*avoided, *free);
    EXPECT_TRUE(placement->IsNotLocked(*avoided, {2, 2}, BusinessSectorsTypes::Town));
    placement->UnlockLocation(corner, {1, 1}, BusinessSectorsTypes::Town);
    // Compares optionals, so a search that finds nothing fails here as well.
    EXPECT_EQ(SearchAsync(*free, search), free) << "free again once both holders released it";
}

}  // namespace placement_game_tests
}  // namespace fd::test

/*
 * Runs the whole game against its local server and calls the layout editor's endpoints directly
 * through the server communicator. The fixture starts the game and counts the errors reported, and
 * a helper opens layout 1, moves a house and applies or cancels the layout. The tests then ask the
 * server for the Town map afresh, so they check the server's state and not a map kept by the game.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/map/EditModeRecords.h"
#include "city/map/LoadCityMapResponseModel.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/server/IEditModeEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "platform/signals/Signal.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace edit_mode_endpoints_game_tests {

using fd::testing::WholeGame;

// The layout editor's endpoints of the running game against the local server's layouts.
class EditModeEndpointsGameTest : public ::testing::Test {
protected:
    void StartGame() {
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        facade = game.Get<IServerCommunicator>();
        ASSERT_NE(facade, nullptr);
        // Connected after start-up, so only errors reported from here on are counted.
        errorsHeard =
            facade->ErrorReceived().AddListener([this](const std::shared_ptr<IErrorData>&) { ++errors; });
    }

    // The cell of the building `mapId` in the Town's map as the server answers it now.
    std::optional<Vector2F> TownCellOf(int mapId) {
        LoadCityMapResponseModel town;
        town.UserCityId = 1;
        town.UserId = 1;
        town.BusinessSectorId = BusinessSectorsTypes::Town;
        std::shared_ptr<ICityMap> map;
        town.SuccessCallback = [&map](Id<IUserCity>, std::shared_ptr<ICityMap> answer, Id<IPlayerProfile>,
                                      BusinessSectorsTypes) { map = std::move(answer); };
        facade->Endpoints<ICityMapEndpoints>().LoadBusinessSectorMap(town);
        // `errors` is never reset, so an error heard earlier also ends this wait.
        if (!game.RunUntil([&] { return map != nullptr || errors > 0; }) || !map) {
            return std::nullopt;
        }
        for (const std::shared_ptr<IMapObject>& object : map->GetMapObjects()) {
            if (object && object->MapID().Value() == mapId) {
                return object->MapPosition();
            }
        }
        // An empty result equals no cell, so a missing answer or building fails the tests'
        // comparisons.
        return std::nullopt;
    }

    // Opens layout 1, moves its house (layout object 502, the map's house 105) to (12, 30) and then
    // applies or cancels the layout.
    void EditMoveAndFinish(bool apply) {
        std::optional<EditModeLayoutData> opened;
        std::optional<EditModeHappinessMap> moved;
        std::optional<bool> finished;
        // The three requests go out without waiting in between. Only the last answer is waited
        // for, and the checks below expect the first two to have arrived by then.
        facade->Endpoints<IEditModeEndpoints>().GetEditModeLayoutData(
            1, [&](EditModeLayoutData data) { opened = std::move(data); });
        facade->Endpoints<IEditModeEndpoints>().EditModeMoveBuilding(
            502, {12, 30}, [&](EditModeHappinessMap map) { moved = std::move(map); });
        const auto done = [&](bool value) { finished = value; };
        if (apply) {
            facade->Endpoints<IEditModeEndpoints>().EditModeApplyLayout(1, "", done);
        } else {
            facade->Endpoints<IEditModeEndpoints>().EditModeCancelLayout(1, "", done);
        }
        ASSERT_TRUE(game.RunUntil([&] { return finished.has_value() || errors > 0; }));
        ASSERT_EQ(errors, 0);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->LayoutId, 1);
        ASSERT_TRUE(moved.has_value());
        // The move is addressed by the layout object's id 502, but its answer names the building
        // by its map id 105.
        EXPECT_EQ(moved->BuildingData.BuildingId, 105);
        EXPECT_EQ(moved->BuildingData.Position, Vector2F(12, 30));
        EXPECT_EQ(finished, true);
    }

    // Members are destroyed in reverse order, so `errorsHeard` disconnects before the game goes.
    WholeGame game;
    std::shared_ptr<IServerCommunicator> facade;
    signals::ScopedConnection errorsHeard;
    int errors = 0;
};

TEST_F(EditModeEndpointsGameTest, AnAppliedLayoutMovesTheBuildingOnTheSectorMap) {
    StartGame();
    // Checked first, so that finding (12, 30) later shows a change and not the starting state.
    ASSERT_EQ(TownCellOf(105), Vector2F(5, 5));
    EditMoveAndFinish(true);
    EXPECT_EQ(TownCellOf(105), Vector2F(12, 30));
    EXPECT_EQ(errors, 0);
}

TEST_F(EditModeEndpointsGameTest, ACancelledLayoutLeavesTheSectorMap) {
    StartGame();
    EditMoveAndFinish(false);
    // The helper has checked that the layout took the move, so (5, 5) shows that cancelling kept
    // it out of the city.
    EXPECT_EQ(TownCellOf(105), Vector2F(5, 5));
    EXPECT_EQ(errors, 0);
}

}  // namespace edit_mode_endpoints_game_tests
}  // namespace fd::test

/*
 * Drives the move of a standing house through a running game and reads the outcome in four places:
 * the model, its view, the confirm panel and the requests the local server recorded. The fixture
 * loads the town, picks one movable house and remembers its starting cell. Each test then lifts
 * the house and drags it to a cell, and ends the drag either with the touch signals or with a
 * direct confirm. The pointer object is shared with the game, so a test has to set its button
 * before it dispatches the matching signals.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "support/CityGameManager.h"
#include "support/CityLoad.h"
#include "support/MapViewStandIn.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "vocabulary/Vector2F.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace build_confirm_game_tests {

using fd::testing::CityGameManager;
using fd::testing::MapViewStandIn;
using fd::testing::WholeGame;

using fd::testing::Parameter;

// Reads the model's cell. The tests compare it with the view's GridPosition() separately, because
// the two can differ while a drag is not yet confirmed.
engine::Vector2Int CellOf(const IMapObject& model) {
    return {model.MapPosition().intX(), model.MapPosition().intY()};
}

// The sample city loaded against the local server with the stand-in map views, the game's build
// confirm panel in its UI and the platform's pointer state, which the panel reads while a finger
// is down. The input layer that turns touches into signals comes later, so the test dispatches the
// signals it will dispatch.
class BuildConfirmGameTest : public ::testing::Test {
protected:
    // A failed ASSERT here leaves SetUp early and GoogleTest then skips the test body, so the
    // tests can use every member without checking it again.
    void SetUp() override {
        WholeGame::Options options;
        options.channels =
            options.channels | LoggingChannel::Buildings | LoggingChannel::Map | LoggingChannel::Ui;
        // The game is given the fixture's own pointer object. Without this binding the button set
        // in LiftAndDragTo and Release would belong to an object the game never reads.
        options.rebind = [this](FarrowdaleGameContext& context) {
            CityGameManager::BindInto(context);
            context.GetInjectionBinder().Bind<input::PointerInput>().ToValue(pointer);
        };
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        views = std::make_unique<MapViewStandIn>(game->Engine(), game->Context()->GetInjectionBinder());
        ASSERT_TRUE(fd::testing::LoadCatalogue(*game));
        ASSERT_TRUE(fd::testing::LoadSectors(*game, maps));
        // These pointers own nothing, so they are usable only as long as the game keeps both
        // services alive.
        controller = game->Get<IConstructionController>().get();
        placement = game->Get<IMapObjectPlacementService>().get();
        town = maps.at(BusinessSectorsTypes::Town);
        const auto& objects = town->GetMapObjects();
        // The first match in the map's order is taken. The size is fixed at 2 by 2 because the
        // tests choose their target cells by distances that suit a house of that size.
        const auto movable = std::find_if(objects.begin(), objects.end(), [](const auto& object) {
            return object->MapID().Value() > 0 && object->IsMovable() && !object->IsBlocked() &&
                   object->Dimensions().intX() == 2 && object->Dimensions().intY() == 2;
        });
        ASSERT_NE(movable, objects.end());
        house = *movable;
        // Saved before any drag, since a confirmed move changes the model and the old cell could
        // not be read from it afterwards.
        home = CellOf(*house);
        listeners += game->Get<SignalOnCloseConstractInView>()->AddListener([this] { ++closes; });
    }

    // The view is looked up by its interface and cast to the concrete class for Target() and
    // CancelButton(). A null result means that no such panel is active.
    BuildConfirmPanelView* ActivePanel() const {
        return dynamic_cast<BuildConfirmPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IBuildConfirmPanelView)));
    }

    // Collects the moves of the whole run so far, so a test takes the count before it acts and
    // compares it afterwards. The rfind call with position 0 is a prefix test:
    // "/v1/user/building/42" matches, while the same text further inside a path does not.
    std::vector<localserver::RecordedRequest> MovesSent() const {
        std::vector<localserver::RecordedRequest> moves;
        for (const auto& request : game->Requests()) {
            if (request.method == "PUT" && request.path.rfind("/v1/user/building/", 0) == 0 &&
                Parameter(request, "action") == "moving") {
                moves.push_back(request);
            }
        }
        return moves;
    }

    // The finger lets go: the input layer's release and after-release signals.
    void Release() {
        // The button goes up before the signals, so whatever they trigger already sees the finger
        // lifted.
        pointer->SetMouseButton(input::MouseButton::Left, false);
        game->Get<SignalOnReleaseTouch>()->Dispatch();
        game->Get<SignalOnAfterReleaseTouch>()->Dispatch();
    }

    // A long tap lifts the house (the finger still down) and a drag takes it to `cell`.
    MapObjectView& LiftAndDragTo(engine::Vector2Int cell) {
        MapObjectView& view = views->Show(house);
        pointer->SetMouseButton(input::MouseButton::Left, true);
        controller->ActivateBuildingMode(view);
        game->RunFrames(5);
        view.DragComponent()->MoveToCell(cell);
        game->RunFrames(2);
        // The button is still down on return, so the caller decides how the drag ends.
        return view;
    }

    // Members are destroyed in reverse order: the listeners first, the views and maps before the
    // game, and the pointer after it.
    std::shared_ptr<input::PointerInput> pointer = std::make_shared<input::PointerInput>();
    std::unique_ptr<WholeGame> game;
    fd::testing::SectorMaps maps;
    std::shared_ptr<ICityMap> town;
    std::unique_ptr<MapViewStandIn> views;
    IConstructionController* controller = nullptr;
    IMapObjectPlacementService* placement = nullptr;
    // The same object the town's list holds, so comparing pointers finds it there and CellOf shows
    // its current position.
    std::shared_ptr<IMapObject> house;
    engine::Vector2Int home;
    int closes = 0;
    signals::ConnectionGroup listeners;
};

// Lifting a standing house shows the panel without a cancel button; the release on a free cell
// confirms without any press, and the move reaches the local server.
TEST_F(BuildConfirmGameTest, AReleaseOnAFreeCellConfirmsTheMoveWithoutAPress) {
    // The search starts six cells to the right, so a house at (10, 10) is tried from (16, 10). An
    // empty result, or home itself, would leave no move to test, so both are ruled out.
    const auto free =
        placement->GetFirstNotBlockedPosition({home.x + 6, home.y}, placement->GetSearchData(*house));
    ASSERT_TRUE(free.has_value());
    ASSERT_NE(*free, home);

    MapObjectView& view = LiftAndDragTo(*free);
    ASSERT_TRUE(controller->IsBuildModeEnabled()) << game->LogText();
    BuildConfirmPanelView* panel = ActivePanel();
    ASSERT_NE(panel, nullptr) << "build mode shows the panel\n" << game->LogText();
    EXPECT_EQ(panel->Target(), &view);
    EXPECT_FALSE(panel->CancelButton()->GetGameObject().ActiveSelf())
        << "a standing building cannot be cancelled";
    ASSERT_EQ(view.GridPosition(), *free);
    // This condition separates the release here, which confirms, from the one in the next test,
    // which sends the house back.
    ASSERT_TRUE(controller->IsConstructionAvailable());

    const std::size_t movesBefore = MovesSent().size();
    Release();

    // No frame has run since Release, so build mode must end and the model must move within the
    // signal dispatch itself.
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(ActivePanel(), nullptr) << "the end of build mode hides the panel";
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(CellOf(*house), *free);
    // The request arrives later than the model's change, so frames are run until the count grows.
    ASSERT_TRUE(game->RunUntil([&] { return MovesSent().size() > movesBefore; })) << game->LogText();
    const auto sent = MovesSent().back();
    EXPECT_NE(sent.path.find(std::to_string(house->MapID().Value())), std::string::npos) << sent.path;
    // The source has to be the saved cell, because the model already stands on the target.
    EXPECT_EQ(Parameter(sent, "source_x"), std::to_string(home.x));
    EXPECT_EQ(Parameter(sent, "target_x"), std::to_string(free->x));
    EXPECT_EQ(Parameter(sent, "target_y"), std::to_string(free->y));
}

// A release where the house cannot stand closes the panel, and the house goes back to its cell.
TEST_F(BuildConfirmGameTest, AReleaseWhereTheHouseCannotStandClosesThePanelAndTheHouseGoesBack) {
    const auto& objects = town->GetMapObjects();
    // The distance must exceed 2 on at least one axis. With home at (10, 10), an object at (13,
    // 10) qualifies and one at (12, 12) does not. The target therefore shares no cell with the
    // house's own 2 by 2 place.
    const auto occupant = std::find_if(objects.begin(), objects.end(), [&](const auto& object) {
        return object != house && object->MapID().Value() > 0 &&
               object->MapObjectType() != MapObjectintTypes::Tiles &&
               (std::abs(CellOf(*object).x - home.x) > 2 || std::abs(CellOf(*object).y - home.y) > 2);
    });
    ASSERT_NE(occupant, objects.end());
    const engine::Vector2Int taken = CellOf(**occupant);

    MapObjectView& view = LiftAndDragTo(taken);
    ASSERT_NE(ActivePanel(), nullptr) << game->LogText();
    ASSERT_FALSE(controller->IsConstructionAvailable());
    const std::size_t movesBefore = MovesSent().size();

    Release();
    // Gives the view time to return and a request time to show up. Checked at once, the unchanged
    // count below would prove little.
    game->RunFrames(30);

    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(ActivePanel(), nullptr);
    EXPECT_EQ(CellOf(*house), home) << "the model never moved";
    EXPECT_EQ(view.GridPosition(), home) << "the view went back";
    EXPECT_EQ(MovesSent().size(), movesBefore) << "nothing reaches the server";
}

// A confirmation while the house is held over another building (nothing offers it, but a caller
// may) does not put the house there: it goes back to its cell and nothing reaches the server.
TEST_F(BuildConfirmGameTest, AConfirmationOverAnotherBuildingSendsTheHouseBack) {
    const auto& objects = town->GetMapObjects();
    const auto occupant = std::find_if(objects.begin(), objects.end(), [&](const auto& object) {
        return object != house && object->MapID().Value() > 0 &&
               object->MapObjectType() != MapObjectintTypes::Tiles &&
               (std::abs(CellOf(*object).x - home.x) > 2 || std::abs(CellOf(*object).y - home.y) > 2);
    });
    ASSERT_NE(occupant, objects.end());
    const engine::Vector2Int taken = CellOf(**occupant);
    MapObjectView& view = LiftAndDragTo(taken);
    ASSERT_FALSE(controller->IsConstructionAvailable());
    const std::size_t movesBefore = MovesSent().size();

    // Called with the button still down and no touch signal sent, so the refusal has to come from
    // the controller's confirm and not from the release handling.
    controller->ConfirmChangeObject();
    game->RunFrames(30);

    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(CellOf(*house), home) << "the model stays on its cell";
    EXPECT_EQ(view.GridPosition(), home) << "the view went back";
    // Looks the house up through the map by position, which shows that the map still finds it at
    // home and not only that the model says so.
    EXPECT_EQ(town->GetMapObject(Vector2F(static_cast<float>(home.x), static_cast<float>(home.y))), house);
    EXPECT_EQ(MovesSent().size(), movesBefore) << "nothing reaches the server";
}

}  // namespace build_confirm_game_tests
}  // namespace fd::test

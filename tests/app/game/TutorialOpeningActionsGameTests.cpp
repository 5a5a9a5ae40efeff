/*
 * Plays tutorial actions in a whole running game with a scripted finger, and checks both the
 * game's state and the requests its local server recorded. The fixture starts the game, fixes the
 * server's time, points the camera at a cell and offers helpers to buy a house, find a free cell,
 * run a pointer script and move the clock. StartGame has to come first, then LookAt, because the
 * other helpers use the pointers those two fill in. One test runs four actions as a single step
 * that moves on by itself; the other drives a single shop action by hand with Activate and
 * Deactivate.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "core/clock/IClockEnvironment.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerScript.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "support/FrameClock.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "tutorial/guide/actions/BuildingActions.h"
#include "tutorial/guide/actions/DialogActions.h"
#include "tutorial/guide/actions/PressActions.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/steps/TutorialViewBase.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "ui/hud/panels/HudView.h"
#include "ui/panels/dialog/DialogPanelView.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_opening_actions_game_tests {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using fd::testing::Parameter;
using fd::testing::WholeGame;

// Run passes this to each Tick, so one step of a pointer script covers a sixtieth of a second of
// game time.
constexpr float kFrame = 1.0f / 60.0f;
// The building type id shared by the shop lookup, the tutorial actions and the building_id
// parameter expected in the request.
constexpr int kHouse = 1;
constexpr std::int64_t kServerTime = 1'700'000'000;

// A step that the test fills with its actions.
class OpeningStep final : public TutorialViewBase {};

class TutorialOpeningActionsGameTest : public ::testing::Test {
protected:
    void StartGame() {
        WholeGame::Options options;
        options.channels = options.channels | LoggingChannel::Tutorial | LoggingChannel::Buildings;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        // The lambda reads the clock when it is called, not when it is written. The clock needs
        // the game's engine and so is made after the game; calling the lambda before that would
        // dereference a null pointer.
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
        };
        game = std::make_unique<WholeGame>(std::move(options));
        clock = std::make_unique<fd::testing::FrameClock>(game->Engine());
        // Set before start-up, so the server begins at the same base that RunServerSeconds counts
        // from.
        game->Server().SetServerTime(kServerTime);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        game->RunFrames(120);
        controller = game->Get<IConstructionController>().get();
        shop = game->Get<IBuildingShopService>().get();
        town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        // Purchases read the shop's lists straight after this, so start-up ends only when the shop
        // has been updated and no update is still running.
        ASSERT_TRUE(
            game->RunUntil([&] { return shop->BuildingShopUpdated() && !shop->IsBuildingsUpdating(); }));
    }
    // The scene's camera over `cell` of the Town, left where the test put it.
    void LookAt(Vector2Int cell) {
        const Vector3 ground = town->ConvertToWorldPos(cell);
        camera = &fd::testing::SceneMainCamera(game->Engine());
        // The pointer gets the camera's pixel size, so that points from WorldToScreenPoint can be
        // handed to a pointer script unchanged.
        game->Platform().Pointer().SetScreenSize(camera->pixelWidth, camera->pixelHeight);
        game->Get<IGameCamera>()->SwipeTo(Vector2F(ground.x, ground.z), CameraSwipeMode::Jump, std::nullopt,
                                          true);
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        if (const std::shared_ptr<ObjectDragSettings>& drag =
                game->Get<IGameCameraDragSettings>()->ObjectDragCameraSettings().ObjectDragSettings) {
            // The placement is checked right after the drag, with just the script's short hold for
            // a smoothed object to catch up with the finger.
            drag->MoveObjectSmooth = false;
            drag->MoveCropsSmooth = false;
        }
    }
    // Needs LookAt first, because the camera pointer is null until then. The result holds for the
    // camera's present position only.
    Vector2 ScreenOfCell(Vector2Int cell) const {
        const Vector3 point = camera->WorldToScreenPoint(town->ConvertToWorldPos(cell));
        return {point.x, point.y};
    }
    // Buys a house through the shop and waits until it is held in build mode.
    ::testing::AssertionResult BuyHeldHouse() {
        // An unknown id may give no list or an empty one; both end in a failure message instead of
        // a read of the first entry.
        const BuildingItemDataList* entries = shop->GetBuildingDataListById(kHouse);
        if (entries == nullptr || entries->empty()) {
            return ::testing::AssertionFailure() << "the shop sells no house";
        }
        // The item belongs to the fixture, so it outlives this call while the house is still held.
        // The next purchase replaces it.
        item = std::make_unique<BuildingItem>();
        item->CurrentBuildingItemData(entries->front());
        shop->BuyBuilding(*item, [](BuildingItem&) {});
        // A building that is already held would satisfy this wait at once, so an earlier purchase
        // must be cancelled or placed before the next call.
        return game->RunUntil([&] { return controller->SelectedObjectView() != nullptr; }, 600);
    }
    // Asks for a free cell from 4 to 11 cells along x: near (20, 30) it tries (24, 30) first and
    // (31, 30) last. The answer is compared with the starting cell as well, so a cell it returns
    // from the loop leaves a real distance to drag. If nothing is found, the test is marked as
    // failed but goes on with the starting cell.
    Vector2Int FreeCellNear(Vector2Int near, const IMapObject& building) const {
        auto* placement = game->Get<IMapObjectPlacementService>().get();
        const SearchData search = placement->GetSearchData(building);
        for (int d = 4; d < 12; ++d) {
            const std::optional<Vector2Int> found =
                placement->GetFirstNotBlockedPosition({near.x + d, near.y}, search);
            if (found.has_value() && *found != near) {
                return *found;
            }
        }
        ADD_FAILURE() << "no free cell near " << near.x << ", " << near.y;
        return near;
    }
    // Steps the script before each tick, so the game sees the new pointer state in that same
    // frame. The count in after goes down only once the script is done: 2 gives two more frames, 0
    // stops right after the last step. The cap of 4000 frames, about 67 seconds, ends the loop
    // even if the script never finishes.
    void Run(input::PointerScript& script, int after = 2) {
        for (int frame = 0; frame < 4000 && (!script.Done() || after-- > 0); ++frame) {
            script.Step();
            game->Tick(kFrame);
        }
    }
    std::vector<localserver::RecordedRequest> Constructions() const {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& request : game->Requests()) {
            // The path must match exactly, so a request for one existing building, which carries
            // an id after this path, is not counted.
            if (request.method == "POST" && request.path == "/v1/user/building") {
                found.push_back(request);
            }
        }
        return found;
    }

    // Seconds of the game and the server's clock, moved together.
    void RunServerSeconds(int seconds) {
        // Each round moves the server on by one second and then runs 60 frames; 70 rounds end at
        // kServerTime + 70. Counting starts from kServerTime at each call, so a second call in the
        // same test would set the clock back.
        for (int second = 1; second <= seconds; ++second) {
            game->Server().SetServerTime(kServerTime + second);
            game->RunFrames(60);
        }
    }

    std::unique_ptr<WholeGame> game;
    // Declared after the game because it is built on the game's engine; members are destroyed in
    // reverse order, so the clock goes first.
    std::unique_ptr<fd::testing::FrameClock> clock;
    // StartGame and LookAt fill these raw pointers, which are null before that. They own nothing
    // and rely on the game to keep the objects alive.
    IConstructionController* controller = nullptr;
    IBuildingShopService* shop = nullptr;
    CityMapView* town = nullptr;
    input::Camera* camera = nullptr;
    std::unique_ptr<BuildingItem> item;
};

// A step of four actions played by a finger: a dialog read with a tap, the HUD's shop button
// pressed under the veil, the bought house dragged onto the step's cell (done during the drag),
// and the wait for its construction, done when the server has built the house there.
TEST_F(TutorialOpeningActionsGameTest, AStepOfDialogShopButtonPlacementAndConstructionIsPlayedToItsEnd) {
    // An ASSERT inside a helper returns from that helper alone; this wrapper is what stops the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LookAt({20, 30}));
    // Where a bought house lands and a free cell near it, learnt from a purchase put back.
    ASSERT_TRUE(BuyHeldHouse()) << game->LogText();
    const Vector2Int placedAt = controller->SelectedObjectView()->GridPosition();
    const Vector2Int cell = FreeCellNear(placedAt, *controller->SelectedModel());
    // The trial purchase is taken back before the step exists, so the step's actions see just the
    // second one and the later count of a single construction request holds.
    controller->CancelChangeObject();
    ASSERT_TRUE(game->RunUntil([&] { return !controller->IsBuildModeEnabled(); }, 600));
    game->RunFrames(10);

    FarrowdaleGameContext& context = *game->Context();
    context.GetInjectionBinder().Bind<OpeningStep>().To<OpeningStep>();
    std::shared_ptr<OpeningStep> step = game->Get<OpeningStep>();
    step->BaseInit(false);
    auto message = step->CreateActionAndAdd<TutorialActionMessage>();
    message->Init(static_cast<engine::GameObject*>(nullptr), false);
    DialogData dialog;
    dialog.DialogText = "Welcome to the town!";
    dialog.HudIsEnabled = true;
    dialog.HideOnTap = true;
    message->SetDialog(dialog);
    auto press = step->CreateActionAndAdd<HighlightPressButtonTutorialAction>();
    HudView* hud = game->Find<HudView>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->BuildingShopButton(), nullptr);
    // The one action here with a target object, and with true for the veil; the other three get a
    // null target and false.
    press->Init(&hud->BuildingShopButton()->GetGameObject(), true);
    auto place = step->CreateActionAndAdd<PlaceAndConstructBuildingTutorialAction>();
    place->Init(static_cast<engine::GameObject*>(nullptr), false);
    place->Set(BusinessSectorsTypes::Town, kHouse,
               Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    // An action that sets no input state lets no touch reach the map, so the finger could not drag
    // the house. The wait that follows sets the same kinds.
    place->SetInputState(InputActionType::Tap | InputActionType::LongTap | InputActionType::Drag);
    auto wait = step->CreateActionAndAdd<WaitFinishConstructionTutorialAction>();
    wait->Init(static_cast<engine::GameObject*>(nullptr), false);
    // Must name the same sector, building type and cell as the placement, since this action
    // watches for the construction at that spot.
    wait->InitConstructionData(static_cast<int>(BusinessSectorsTypes::Town), kHouse,
                               Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    wait->SetInputState(InputActionType::Tap | InputActionType::LongTap | InputActionType::Drag);
    bool stepDone = false;
    signals::ScopedConnection done = game->Get<TutorialStepCompleteSignal>()->AddListener(
        [&stepDone, &step](TutorialViewBase* completed) { stepDone = stepDone || completed == step.get(); });
    // Called once: each later action starts when the one before it completes, in the order they
    // were added.
    step->ProcessNextTutorialAction();

    // The dialog closes at a tap.
    ASSERT_TRUE(game->RunUntil([&] { return game->Find<DialogPanelView>() != nullptr; }, 300))
        << game->LogText();
    input::PointerScript tap(game->Platform().Pointer());
    tap.Press(ScreenOfCell({20, 30})).Hold(2).Release();
    Run(tap);
    ASSERT_TRUE(game->RunUntil([&] { return message->IsCompleted; }, 300)) << game->LogText();

    // The shop button, under the veil's cut-out.
    ASSERT_TRUE(game->RunUntil([&] { return press->IsGuiding(); }, 300));
    ASSERT_TRUE(game->Tap(hud->BuildingShopButton()->GetGameObject())) << "the button shows through the veil";
    ASSERT_TRUE(game->RunUntil([&] { return press->IsCompleted; }, 300)) << game->LogText();

    // The house held in build mode (the shop's purchase), dragged by the finger onto the cell.
    ASSERT_TRUE(BuyHeldHouse()) << game->LogText();
    MapObjectView* held = controller->SelectedObjectView();
    const std::shared_ptr<IMapObject> house = controller->SelectedModel();
    const std::optional<Vector2> from = fd::testing::ScreenPointOn(*camera, *held, 150, 5);
    ASSERT_TRUE(from.has_value());
    // The finger rarely grabs the house at its cell's own screen point, so the drag moves it by
    // the distance between the two cells and keeps the grab offset. Grabbed at (400, 300) with the
    // house's cell at (380, 290) and the goal at (500, 350), it ends at (520, 360).
    const Vector2 to = *from + ScreenOfCell(cell) - ScreenOfCell(held->GridPosition());
    // The press, the drag and the release are separate scripts, so that completion can be checked
    // while the finger is still down. The first two run with no extra frames, and each later
    // script begins where the finger was left.
    input::PointerScript pressHouse(game->Platform().Pointer());
    pressHouse.Press(*from).Hold(2);
    Run(pressHouse, 0);
    input::PointerScript drag(game->Platform().Pointer());
    // The path bends 15 pixels off the straight line at its middle: from (400, 300) to (520, 360)
    // it passes through (460, 345). The hold at the end keeps the finger on the goal for the check
    // below.
    drag.At(*from).DragAlong({(*from + to) * 0.5f + Vector2{0.0f, 15.0f}, to}, 30).Hold(10);
    Run(drag, 0);
    EXPECT_TRUE(place->IsCompleted) << "the placement is done during the drag";
    input::PointerScript release(game->Platform().Pointer());
    release.At(to).Release();
    Run(release);
    auto* panel = dynamic_cast<BuildConfirmPanelView*>(
        game->Get<IUIManager>()->GetActiveView(typeid(IBuildConfirmPanelView)));
    // Accepting is conditional: the button is pressed only if the confirm panel is there and both
    // it and its button are active. Either way, the wait below needs the house to be verified.
    if (panel != nullptr && panel->GetGameObject().ActiveInHierarchy() && panel->AcceptButton() != nullptr &&
        panel->AcceptButton()->GetGameObject().ActiveInHierarchy()) {
        ASSERT_TRUE(game->Press(panel->AcceptButton()->GetGameObject()));
    }

    // The house is built in its construction time (the sample balance's, some 40 s).
    ASSERT_TRUE(game->RunUntil([&] { return house->IsVerificated(); })) << game->LogText();
    EXPECT_FALSE(stepDone) << "the wait holds until the construction ends";
    // Nothing has moved the server's clock since start-up; 70 seconds leave a margin over the
    // construction time.
    RunServerSeconds(70);
    ASSERT_TRUE(stepDone) << "constructed " << house->IsConstructed();
    EXPECT_TRUE(wait->IsCompleted);
    const auto sent = Constructions();
    // Exactly one request: the cancelled trial purchase must have sent none.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().status, 200);
    EXPECT_EQ(Parameter(sent.front(), "building_id"), std::to_string(kHouse));
    EXPECT_EQ(Parameter(sent.front(), "x"), std::to_string(cell.x));
    EXPECT_EQ(Parameter(sent.front(), "y"), std::to_string(cell.y));
    EXPECT_EQ(house->MapPosition(), Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
}

// The shop kind over the game's shop, opened from the HUD on its sector buttons: the shop lists
// the category of the action's data with the house in it, whose buy button does nothing while the
// action runs; another type taken out of the shop does not complete the action, the house does,
// and the buy button works again afterwards.
TEST_F(TutorialOpeningActionsGameTest, TheShopKindShowsItsItemWhoseBuyButtonDoesNothingMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_NO_FATAL_FAILURE(LookAt({20, 30}));
    std::optional<BuildingsCategories> houseCategory;
    std::shared_ptr<BuildingItemData> other;
    // One pass finds the category that lists the house and the first other entry that is available
    // and not a decoration. The house is caught by the first branch, so it can never be chosen as
    // the other type.
    for (const auto& [category, data] : shop->GetShopDataByCategory()) {
        for (const std::shared_ptr<BuildingItemData>& entry : data.BuildingItemsData) {
            if (entry != nullptr && entry->Id == kHouse) {
                houseCategory = category;
            } else if (entry != nullptr && other == nullptr && entry->IsAvailable &&
                       category != BuildingsCategories::Decorations) {
                other = entry;
            }
        }
    }
    ASSERT_TRUE(houseCategory.has_value()) << "the sample shop sells the house";
    ASSERT_NE(other, nullptr);
    HudView* hud = game->Find<HudView>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(game->Tap(hud->BuildingShopButton()->GetGameObject()));
    BuildingsShopPanelView* panel = nullptr;
    ASSERT_TRUE(game->RunUntil([&] {
        panel = dynamic_cast<BuildingsShopPanelView*>(
            game->Get<IUIManager>()->GetActiveView(typeid(IBuildingsShopPanelView)));
        return panel != nullptr;
    })) << game->LogText();
    game->RunFrames(10);
    // With no items listed yet, the house found further down must have been listed through the
    // action.
    ASSERT_TRUE(panel->BuildingItems().empty()) << "the shop opens on its sector buttons";

    auto action = game->Get<HighlightBuildingInShopTutorialAction>();
    action->Init(static_cast<engine::GameObject*>(nullptr), false);
    action->SetBuildingShopData(BuildingShopData(BusinessSectorsTypes::Town, *houseCategory));
    action->SetBuildingTypeId(Id<IMapObjectType>(kHouse));
    // The action has to be incomplete before it is activated, or the completion checked at the end
    // would prove nothing.
    ASSERT_FALSE(action->PreActivateIsCompletedCheck());
    action->Activate();
    game->RunFrames(10);
    BuildingItem* house = nullptr;
    for (BuildingItem* listed : panel->BuildingItems()) {
        // A listed item may have no data, so that is tested before its id is read.
        if (listed->CurrentBuildingItemData() != nullptr && listed->CurrentBuildingItemData()->Id == kHouse) {
            house = listed;
        }
    }
    ASSERT_NE(house, nullptr) << "the shop lists the data's category\n" << game->LogText();
    ui::Button* buy = house->BuyBuildingButton();
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->Interactable());
    // The result of the press is ignored on purpose, since the button is disabled. What counts is
    // that after 30 frames there is no build mode and no construction request.
    game->Press(buy->GetGameObject());
    game->RunFrames(30);
    EXPECT_FALSE(controller->IsBuildModeEnabled()) << "the buy button does nothing";
    EXPECT_TRUE(Constructions().empty());
    EXPECT_FALSE(action->IsCompleted);

    // Another type taken out of the shop.
    BuildingItem otherItem;
    otherItem.CurrentBuildingItemData(other);
    shop->BuyBuilding(otherItem, [](BuildingItem&) {});
    ASSERT_TRUE(game->RunUntil([&] { return controller->SelectedObjectView() != nullptr; }, 600))
        << game->LogText();
    EXPECT_FALSE(action->IsCompleted) << "another type";
    // The other building must be released first, because BuyHeldHouse takes any held object as its
    // own purchase.
    controller->CancelChangeObject();
    ASSERT_TRUE(game->RunUntil([&] { return !controller->IsBuildModeEnabled(); }, 600));

    ASSERT_TRUE(BuyHeldHouse()) << game->LogText();
    // Taking the house out of the shop is enough for completion; it is neither placed nor
    // confirmed here.
    EXPECT_TRUE(action->IsCompleted) << "the house";
    // No step runs this action, so the test deactivates it itself, and the button is checked only
    // after that.
    action->Deactivate();
    EXPECT_TRUE(buy->Interactable()) << "the buy button works again";
}

}  // namespace tutorial_opening_actions_game_tests
}  // namespace fd::test

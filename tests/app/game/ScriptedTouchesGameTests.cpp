#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/root/ScriptedInput.h"
#include "app/root/ScriptedInputGame.h"
#include "camera/GameCameraSettings.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/WholeGame.h"
#include "ui/hud/panels/HudView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace scripted_touches_game_tests {

using engine::Vector2;
using engine::Vector3;
using fd::testing::WholeGame;

// The sample city's warehouse in the Town, near its centre.
constexpr int kWarehouse = 104;

// The whole game against the local server with its own start camera; the input layer's signals
// are recorded by name.
class ScriptedTouchesGameTest : public ::testing::Test {
protected:
    // A game started to its being ready.
    static std::unique_ptr<WholeGame> StartedGame() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        auto game = std::make_unique<WholeGame>(std::move(options));
        EXPECT_TRUE(game->ServerStarted()) << game->Server().LastError();
        EXPECT_TRUE(game->StartUpToTheChainsEnd());
        EXPECT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
        // The panels that open once the game is ready end any touch: let them open first.
        game->RunFrames(120);
        return game;
    }

    template <typename S, typename... Args>
    void Listen(WholeGame& game, const char* name) {
        connections +=
            game.Get<S>()->AddListener([this, name](const Args&...) { events.emplace_back(name); });
    }
    void Record(WholeGame& game) {
        connections.DisconnectAll();
        events.clear();
        windows.clear();
        Listen<SignalOnBeginTouch>(game, "BeginTouch");
        connections += game.Get<SignalMapObjectViewTouchDown>()->AddListener(
            [this](MapObjectView* const& view, const Vector3&) {
                const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
                events.push_back("TouchDown " +
                                 std::to_string(model != nullptr ? model->MapID().Value() : 0));
            });
        Listen<SignalOnLongTapMapObjectView, int, Vector3, MapObjectView*>(game, "LongTap");
        Listen<SignalOnMapObjectViewTap, MapObjectView*>(game, "Tap");
        Listen<SignalOnGroundTap>(game, "GroundTap");
        Listen<SignalCameraSwipe, Vector3F>(game, "CameraSwipe");
        Listen<SignalDragObject, Vector3>(game, "DragObject");
        Listen<SignalOnReleaseTouch>(game, "Release");
        Listen<SignalOnSwipeEnd>(game, "SwipeEnd");
        Listen<SignalOnUiTap, engine::GameObject*>(game, "UiTap");
        connections += game.Get<ShowWindowSignal>()->AddListener(
            [this](const std::type_index& type, const std::any&) { windows.push_back(type); });
    }
    bool Heard(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }

    // Runs the script frame by frame, as the executable does, until it is done and `after` frames
    // more (or the frame limit).
    static ::testing::AssertionResult Run(WholeGame& game, const std::string& text, int after = 5,
                                          int limit = 3000) {
        ScriptedInputScript script = ParseScriptedInput(text, "test");
        if (!script.error.empty()) {
            return ::testing::AssertionFailure() << script.error;
        }
        ScriptedInput input(std::move(script.entries), game.Engine(), game.Platform().Events(),
                            game.Platform().Pointer());
        std::int64_t frames = 0;
        for (; frames < limit && (!input.Done() || after-- > 0); ++frames) {
            game.Tick();
            input.OnFrame(frames + 1);
        }
        if (!input.Done()) {
            return ::testing::AssertionFailure() << "the script still waits after " << frames << " frames";
        }
        return ::testing::AssertionSuccess();
    }

    static std::optional<Vector2> PointOf(WholeGame& game, int mapId) {
        return ScriptedMapObjectPoint(game.Engine(), game.Platform().Events(), mapId);
    }

    signals::ConnectionGroup connections;
    std::vector<std::string> events;
    std::vector<std::type_index> windows;
};

// At the end of the start the scene's camera looks at the city hall at the settings' default zoom;
// a sample city building shows on screen.
TEST_F(ScriptedTouchesGameTest, TheStartCameraLooksAtTheCityHallAtTheDefaultZoom) {
    const std::unique_ptr<WholeGame> game = StartedGame();
    ASSERT_FALSE(HasFailure());
    const input::Camera* camera = input::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, game->Get<GameCameraSettings>()->DefaultZoom());
    // The ground under the screen's centre is the point the camera shows the city hall at.
    const auto manager = game->Get<IGameManager>();
    const std::shared_ptr<IMapObject> cityHall =
        manager->FindMapObjectByType<IMapObject>(MapObjectintTypes::CityHall);
    ASSERT_NE(cityHall, nullptr);
    const Vector2F shown = game->Get<IGameCamera>()->GetMapObjectPosition(cityHall);
    const input::Ray ray = camera->ScreenPointToRay({static_cast<float>(camera->pixelWidth) / 2.0f,
                                                     static_cast<float>(camera->pixelHeight) / 2.0f, 0.0f});
    ASSERT_LT(ray.direction.y, 0.0f) << "the camera looks down";
    const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
    EXPECT_NEAR(ground.x, shown.X, 0.01f);
    EXPECT_NEAR(ground.z, shown.Y, 0.01f);

    EXPECT_TRUE(PointOf(*game, kWarehouse).has_value()) << "the warehouse near the Town's centre shows";
}

// A scripted long press and drag of a building reaches the touch controller and the input layer
// checker as the same touches of a pointer script do: the same signals in the same order.
TEST_F(ScriptedTouchesGameTest, AScriptedDragIsHeardAsAPointerScriptsDrag) {
    std::vector<std::string> scripted;
    Vector2 from;
    const Vector2 offset{60.0f, -40.0f};
    {
        const std::unique_ptr<WholeGame> game = StartedGame();
        ASSERT_FALSE(HasFailure());
        const std::optional<Vector2> point = PointOf(*game, kWarehouse);
        ASSERT_TRUE(point.has_value());
        from = *point;
        Record(*game);
        const std::string text = "ready+0 drag map:" + std::to_string(kWarehouse) + " " +
                                 std::to_string(from.x + offset.x) + " " + std::to_string(from.y + offset.y) +
                                 "\n";
        ASSERT_TRUE(Run(*game, text)) << game->LogText();
        EXPECT_TRUE(game->Logged("Scripted input: dragged from map:104")) << game->LogText();
        scripted = events;
        connections.DisconnectAll();
    }
    const std::unique_ptr<WholeGame> game = StartedGame();
    ASSERT_FALSE(HasFailure());
    Record(*game);
    input::PointerScript script(game->Platform().Pointer());
    script.Press(from)
        .Hold(ScriptedInputEntry::kDefaultDragHoldFrames)
        .DragAlong({from + offset}, ScriptedInputEntry::kDefaultDragMoveFrames)
        .Hold(ScriptedInputEntry::kDragSettleFrames)
        .Release();
    // As the script feeds it: the touches of a frame are set after the frame before.
    game->Tick();
    for (int frame = 0; frame < 400 && script.Step(); ++frame) {
        game->Tick();
    }
    game->RunFrames(6);

    EXPECT_EQ(scripted, events);
    EXPECT_TRUE(Heard("TouchDown 104")) << ::testing::PrintToString(events);
    EXPECT_TRUE(Heard("LongTap"));
    EXPECT_TRUE(Heard("DragObject")) << "the lifted building follows the finger";
    EXPECT_TRUE(Heard("Release"));
    connections.DisconnectAll();
}

// Fed touches reach the UI as a finger's do: a finger that goes down and up on the HUD's shop button
// presses it and opens the shop, and the city hears nothing of that touch (the shop's opening ends
// it); a tap on a building reaches the city and presses no UI.
TEST_F(ScriptedTouchesGameTest, AFedTouchOnAButtonPressesItAndATouchOnTheCityPressesNoUi) {
    const struct {
        const char* name;
        const char* script;  // "AT" stands for the button's centre
    } kRows[] = {{"tap", "ready+0 tap AT\n"},
                 {"down, hold, up", "ready+0 down AT\nready+0 hold 5\nready+0 up\n"}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<WholeGame> game = StartedGame();
        ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine));
        auto* hud = dynamic_cast<HudView*>(game->Get<IUIManager>()->GetActiveView(typeid(HudView)));
        ASSERT_NE(hud, nullptr);
        const engine::GameObject& button = hud->BuildingShopButton()->GetGameObject();
        const Vector2 centre = button.GetComponent<ui::RectTransform>()->ScreenRect().Center();
        const engine::GameObject* top = game->Platform().Events().RaycastTop(centre);
        ASSERT_TRUE(top != nullptr && top->IsChildOf(button)) << "the shop button is on top at its centre";
        Record(*game);
        std::string text = row.script;
        const std::string at = std::to_string(centre.x) + " " + std::to_string(centre.y);
        for (std::size_t found = text.find("AT"); found != std::string::npos; found = text.find("AT")) {
            text.replace(found, 2, at);
        }
        ASSERT_TRUE(Run(*game, text, 10)) << game->LogText();
        EXPECT_NE(std::find(windows.begin(), windows.end(), std::type_index(typeid(IBuildingsShopPanelView))),
                  windows.end())
            << "the shop opens; " << game->LogText();
        for (const char* city : {"Tap", "GroundTap", "CameraSwipe", "LongTap", "DragObject"}) {
            EXPECT_FALSE(Heard(city)) << city << " " << ::testing::PrintToString(events);
        }
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const std::string& name) { return name.rfind("TouchDown", 0) == 0; }),
                  0);
        connections.DisconnectAll();
    }

    const std::unique_ptr<WholeGame> game = StartedGame();
    ASSERT_FALSE(HasFailure());
    const std::optional<Vector2> point = PointOf(*game, kWarehouse);
    ASSERT_TRUE(point.has_value());
    Record(*game);
    ASSERT_TRUE(Run(*game, "ready+0 tap " + std::to_string(point->x) + " " + std::to_string(point->y) + "\n"))
        << game->LogText();
    EXPECT_TRUE(Heard("TouchDown 104")) << ::testing::PrintToString(events);
    EXPECT_TRUE(Heard("Tap"));
    EXPECT_FALSE(Heard("UiTap"));
    EXPECT_EQ(game->Platform().Events().CurrentSelected(), nullptr) << "no UI control was pressed";
    connections.DisconnectAll();
}

// An entry that touches a map object waits while its view is not placed, and while it is off the
// camera's screen; once it shows, the tap reaches its view.
TEST_F(ScriptedTouchesGameTest, AMapEntryWaitsUntilTheViewIsPlacedAndOnScreen) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted());
    game.Start();
    ScriptedInputScript script = ParseScriptedInput("1 down map:104\n1 up\n", "test");
    ASSERT_EQ(script.error, "");
    ScriptedInput input(std::move(script.entries), game.Engine(), game.Platform().Events(),
                        game.Platform().Pointer());
    std::int64_t frames = 0;
    ASSERT_TRUE(game.RunUntil([&] {
        input.OnFrame(++frames);
        return input.Done();
    })) << game.LogText();
    // The city's maps are built on their grids before any view of them is placed.
    const std::vector<std::string> lines = game.LogLines();
    const auto line = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& at) { return at.find(text) != std::string::npos; }) -
               lines.begin();
    };
    EXPECT_LT(line("InitCityMapCommand execute"), line("Scripted input: down at map:104")) << game.LogText();
    ASSERT_TRUE(game.RunUntil([&] { return game.Logged(WholeGame::kGameReadyLine); }));
    game.RunFrames(120);
    // The sample tutorial has steps waiting, so the loading screen goes as soon as the game has
    // launched: the first tap lands in the ready city and opens the warehouse. It is closed, so
    // that nothing covers the warehouse for the second entry.
    IUIManager& ui = *game.Get<IUIManager>();
    EXPECT_TRUE(ui.IsViewVisible(typeid(IWarehouseView))) << game.LogText();
    game.Get<HideWindowSignal>()->Dispatch(typeid(IWarehouseView));
    game.RunFrames(60);
    ASSERT_FALSE(ui.IsViewVisible(typeid(IWarehouseView)));

    input::Camera* camera = input::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vector3 start = camera->GetTransform().Position();
    camera->GetTransform().SetPosition(start + Vector3{300.0f, 0.0f, 300.0f});
    Record(game);
    ScriptedInputScript tap = ParseScriptedInput("ready+0 press map:104\n", "test");
    ScriptedInput later(std::move(tap.entries), game.Engine(), game.Platform().Events(),
                        game.Platform().Pointer());
    for (std::int64_t frame = 1; frame <= 30; ++frame) {
        game.Tick();
        later.OnFrame(frame);
    }
    EXPECT_FALSE(later.Done()) << "off screen";
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);
    camera->GetTransform().SetPosition(start);
    for (std::int64_t frame = 31; frame <= 40; ++frame) {
        game.Tick();
        later.OnFrame(frame);
    }
    EXPECT_TRUE(later.Done()) << game.LogText();
    EXPECT_TRUE(Heard("TouchDown 104")) << ::testing::PrintToString(events);
    EXPECT_TRUE(Heard("Tap")) << ::testing::PrintToString(events);
    connections.DisconnectAll();
}

// The orbs of the opening batch fly across the start view, well inside it for a second or more,
// through its upper right and clear of its middle, whatever the spread of their paths; an orb:first point is
// found only while an orb shows well inside the screen, and never at the screen's edge or corner.
TEST_F(ScriptedTouchesGameTest, TheOpeningOrbsCrossTheStartViewAndAreTouchedOnlyWellInsideIt) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    game.Start();
    constexpr float kWidth = 1080.0f;
    constexpr float kHeight = 1920.0f;
    constexpr float kMargin = 0.1f * kWidth;
    const Vector2 middle{kWidth * 0.5f, kHeight * 0.5f};
    struct Flight {
        int framesWellInside = 0;
        float nearestToTheMiddle = 1e9f;
    };
    // The opening batch's orbs (the first two seen), by local id.
    std::map<int, Flight> flights;
    std::vector<Vector2> points;
    // Whether an orb of the opening batch still flies.
    const auto watch = [&](int frame) {
        const input::Camera* camera = input::Camera::Main();
        if (camera == nullptr) {
            return false;
        }
        bool openingFlies = false;
        for (const OrbView* orb : game.Engine().FindObjectsOfType<OrbView>()) {
            if (!orb->IsInteractable || orb->Data() == nullptr ||
                (flights.size() >= 2 && flights.count(orb->Data()->LocalID) == 0)) {
                continue;
            }
            openingFlies = true;
            Flight& flight = flights[orb->Data()->LocalID];
            const Vector3 shown = camera->WorldToScreenPoint(orb->GetTransform().Position());
            const Vector2 at{shown.x, shown.y};
            flight.nearestToTheMiddle = std::min(flight.nearestToTheMiddle, (at - middle).Magnitude());
            if (at.x >= kMargin && at.y >= kMargin && at.x <= kWidth - kMargin && at.y <= kHeight - kMargin) {
                ++flight.framesWellInside;
            }
        }
        // The search tries many points: every fifth frame is enough.
        if (frame % 5 == 0) {
            if (const std::optional<Vector2> point =
                    ScriptedMapObjectPoint(game.Engine(), game.Platform().Events(), 0, ScriptedTarget::Orb)) {
                points.push_back(*point);
            }
        }
        return openingFlies;
    };
    for (int frame = 0; frame < 4000 && (watch(frame) || flights.size() < 2); ++frame) {
        game.Tick();
    }
    ASSERT_EQ(flights.size(), 2u) << game.LogText();
    for (const auto& [orb, flight] : flights) {
        SCOPED_TRACE(orb);
        EXPECT_GE(flight.framesWellInside, 60) << "a second well inside the view";
        EXPECT_GT(flight.nearestToTheMiddle, 250.0f) << "clear of the middle";
    }
    ASSERT_FALSE(points.empty()) << "an orb in view is found";
    // The orb's centre is a tenth of the screen's width inside its edges; the point found is on
    // the orb, near its centre.
    const float edge = 0.5f * kMargin;
    for (const Vector2& point : points) {
        EXPECT_TRUE(point.x >= edge && point.y >= edge && point.x <= kWidth - edge &&
                    point.y <= kHeight - edge)
            << point.x << ", " << point.y;
    }
}

}  // namespace scripted_touches_game_tests
}  // namespace fd::test

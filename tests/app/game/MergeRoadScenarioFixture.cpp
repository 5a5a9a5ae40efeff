// The merge road fixture's bodies, compiled once for the files of its tests.

#include "MergeRoadScenarioFixture.h"

#include <filesystem>
#include <fstream>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"

namespace fd::test::merge_road_scenario {

using fd::testing::Parameter;

// The `ASSERT_` lines leave this method but not the test that called it, so callers wrap it in
// `ASSERT_NO_FATAL_FAILURE`. `rebind` and `beforeStart` are read during the call, so a test sets
// them first.
void MergeRoadScenarioGameTest::StartGame(const std::function<void(const std::filesystem::path&)>& editData) {
    const std::filesystem::path data = m_data.Path() / "data";
    // The server is pointed at a copy in the test's own folder, so `editData` can rewrite it
    // without touching the shared sample. The edit has to come before `WholeGame` is built with
    // this folder.
    std::filesystem::copy(localserver::LocalServer::DefaultDataDir(), data,
                          std::filesystem::copy_options::recursive);
    if (editData) {
        editData(data);
    }
    WholeGame::Options options;
    options.channels = options.channels | LoggingChannel::Buildings;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.server.dataDir = data.string();
    options.rebind = rebind;
    game = std::make_unique<WholeGame>(std::move(options));
    ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
    if (beforeStart) {
        beforeStart();
    }
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    ASSERT_TRUE(game->Logged(WholeGame::kGameReadyLine)) << game->LogText();
    // The panels that open once the game is ready end any touch: let them open first.
    game->RunFrames(120);
    // These raw pointers own nothing and are good for as long as `game` lives. The two models
    // further down are shared pointers, so a test can still read the dragged statue's level after
    // a merge has taken it off the map.
    merge = game->Get<IMergeService>().get();
    controller = game->Get<IConstructionController>().get();
    profile = game->Get<IPlayerProfile>().get();
    town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    dragged = town->GetMapObjectById(Id_IMapObject(kDraggedStatue));
    target = town->GetMapObjectById(Id_IMapObject(kTwinStatue));
    ASSERT_NE(dragged, nullptr) << game->LogText();
    ASSERT_NE(target, nullptr);
    draggedModel = dragged->MapObjectModel();
    targetModel = target->MapObjectModel();
    // The merge tests expect level 3 afterwards, which holds just for statues that start at level
    // 2.
    ASSERT_EQ(targetModel->Level(), 2);
    LookAt((dragged->GetTransform().Position() + target->GetTransform().Position()) * 0.5f);
}

Json MergeRoadScenarioGameTest::ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

void MergeRoadScenarioGameTest::WriteJson(const std::filesystem::path& path, const Json& json) {
    std::ofstream(path) << json.dump(2);
}

// The pitch of 90 degrees turns the camera downwards from 100 units above the point. The pointer's
// screen takes the camera's pixel size, so that points from `WorldToScreenPoint` can be fed to the
// finger unchanged.
void MergeRoadScenarioGameTest::LookAt(const Vector3& world) {
    camera = &fd::testing::SceneMainCamera(game->Engine());
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    camera->GetTransform().SetPosition(world + Vector3{0.0f, 100.0f, 0.0f});
    game->Platform().Pointer().SetScreenSize(camera->pixelWidth, camera->pixelHeight);
}

// Sets the position in the camera's model, not the scene camera that `LookAt` moves. Needs `town`,
// so it comes after `StartGame`.
void MergeRoadScenarioGameTest::CentreTheGameCameraOn(engine::Vector2Int cell) {
    IGameCameraModel* model = game->Get<IGameManager>()->CurrentGameCamera();
    ASSERT_NE(model, nullptr);
    rx::ReactiveProperty<Vector3F>* position = model->PositionProperty();
    ASSERT_NE(position, nullptr);
    const Vector3 ground = town->ConvertToWorldPos(cell);
    position->SetValue(Vector3F{ground.x, ground.y, ground.z});
}

Vector2 MergeRoadScenarioGameTest::Screen(const Vector3& world) const {
    const Vector3 point = camera->WorldToScreenPoint(world);
    return {point.x, point.y};
}

std::optional<Vector2> MergeRoadScenarioGameTest::PointOn(const MapObjectView& view) const {
    return fd::testing::ScreenPointOn(*camera, view, 400, 5);
}

int MergeRoadScenarioGameTest::LongTouchFrames() const {
    // Multiplying before dividing keeps the integer result close, and the 10 extra frames cover
    // the remainder cut off: a duration of 510 gives 30600 / 1000 = 30, then 40 frames.
    return game->Get<IBuildSettings>()->LongTouchDuration() * 60 / 1000 + 10;
}

void MergeRoadScenarioGameTest::Run(input::PointerScript& script, int after) {
    // `after` counts down just once the script is done, because `||` skips it until then: with 2,
    // two more frames run; with 0, the loop ends at once. The cap of 4000 frames ends a script
    // that doesn't finish, without failing the test.
    for (int frame = 0; frame < 4000 && (!script.Done() || after-- > 0); ++frame) {
        // The script moves the pointer first, so the tick that follows already sees this frame's
        // touch.
        script.Step();
        game->Tick(kFrame);
    }
}

void MergeRoadScenarioGameTest::LongPressDragAndRelease(const Vector2& offset,
                                                        const std::function<void()>& whileLifted) {
    const std::optional<Vector2> from = PointOn(*dragged);
    ASSERT_TRUE(from.has_value()) << "the dragged statue is under the camera";
    const Vector2 to = *from + offset;
    input::PointerScript lift(game->Platform().Pointer());
    // The press is a script of its own with no release, which leaves the finger down while the
    // build mode is read. The result is kept in `liftedInBuildMode` for the test to check; the
    // drag goes on either way.
    lift.Press(*from).Hold(LongTouchFrames());
    Run(lift, 0);
    liftedInBuildMode = controller->IsBuildModeEnabled();
    DragAndRelease(*from, to, whileLifted);
}

void MergeRoadScenarioGameTest::DragAndRelease(const Vector2& from, const Vector2& to,
                                               const std::function<void()>& whileDown) {
    input::PointerScript drag(game->Platform().Pointer());
    // Starts where the earlier press left the finger. The middle point is pushed 15 pixels off the
    // straight line: from (100, 200) to (300, 200) the path goes through (200, 215).
    drag.At(from).DragAlong({(from + to) * 0.5f + Vector2{0.0f, 15.0f}, to}, 30).Hold(10);
    Run(drag, 0);
    if (whileDown) {
        whileDown();
    }
    // The release is a separate script so that `whileDown` can look at the state before the drop
    // changes it.
    input::PointerScript release(game->Platform().Pointer());
    release.At(to).Release();
    Run(release, 0);
}

engine::Vector2Int MergeRoadScenarioGameTest::DragSelectedOntoTheTwin() {
    MapObjectView* selected = controller->SelectedObjectView();
    // `ASSERT_` needs a void function, so this one uses `EXPECT_` and returns a default cell on
    // failure. A null `selected` also leaves `from` empty, so the early return guards the uses of
    // `selected` below.
    EXPECT_NE(selected, nullptr) << game->LogText();
    const std::optional<Vector2> from = selected != nullptr ? PointOn(*selected) : std::nullopt;
    EXPECT_TRUE(from.has_value()) << "the bought statue is under the camera";
    if (!from) {
        return {};
    }
    const Vector2 to = *from + Screen(town->ConvertToWorldPos(target->GridPosition())) -
                       Screen(town->ConvertToWorldPos(selected->GridPosition()));
    input::PointerScript press(game->Platform().Pointer());
    press.Press(*from).Hold(2);
    Run(press, 0);
    engine::Vector2Int dropped;
    // The cell is read with the finger still down, since the release may merge the building away.
    DragAndRelease(*from, to, [&] { dropped = selected->GridPosition(); });
    return dropped;
}

Vector2 MergeRoadScenarioGameTest::OntoTheTwin() const {
    // Measured from where the views stand now, so take it before the drag starts moving the
    // statue.
    return Screen(target->GetTransform().Position()) - Screen(dragged->GetTransform().Position());
}

std::vector<localserver::RecordedRequest> MergeRoadScenarioGameTest::MergesSent() const {
    std::vector<localserver::RecordedRequest> sent;
    for (const auto& request : game->Requests()) {
        // `rfind` with position 0 is a prefix test. The action matches if it contains "merge"
        // anywhere, so tests that care about the exact action compare it themselves.
        if (request.method == "PUT" && request.path.rfind("/v1/user/building/", 0) == 0 &&
            Parameter(request, "action").find("merge") != std::string::npos) {
            sent.push_back(request);
        }
    }
    return sent;
}

::testing::AssertionResult MergeRoadScenarioGameTest::RunUntilMergesAnswered(std::size_t count) {
    return game->RunUntil([&] {
        const auto sent = MergesSent();
        // `count` must be at least 1, as it indexes the last awaited request. A nonzero status
        // counts as answered, whether it reports success or an error.
        return sent.size() >= count && sent[count - 1].status != 0;
    });
}

std::vector<std::string> MergeRoadScenarioGameTest::ServerStatues() const {
    std::vector<std::string> found;
    const Json map = Json::parse(game->Server().StoredMap(1));
    for (const Json& building : map["map_buildings"]) {
        if (building["building_id"] == kStatueType) {
            // Gives "112:3" for map id 112 at level 3, in the order the stored map lists them.
            found.push_back(std::to_string(building["building_map_id"].get<int>()) + ":" +
                            std::to_string(building["building_level"].get<int>()));
        }
    }
    return found;
}

std::vector<std::string> MergeRoadScenarioGameTest::Errors() const {
    std::vector<std::string> errors;
    for (const engine::LogEntry& entry : game->LogEntries()) {
        // Entries of other log types are left out, so an empty result speaks for errors alone.
        if (entry.type == engine::LogType::Error) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}

}  // namespace fd::test::merge_road_scenario

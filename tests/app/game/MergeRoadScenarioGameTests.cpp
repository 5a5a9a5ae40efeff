#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/ITimerService.h"
#include "city/map/TimerType.h"
#include "city/map/TimersData.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerScript.h"
#include "player/IPlayerResources.h"
#include "player/levelup/LevelUpPanelView.h"
#include "quests/IQuest.h"
#include "quests/QuestsService.h"
#include "support/RequestParameter.h"
#include "support/SceneCamera.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace merge_road_scenario_game_tests {

using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::json;
using fd::testing::Parameter;
using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;

constexpr int kStatueType = 21;
constexpr int kDraggedStatue = 111;
constexpr int kTwinStatue = 112;
// The sample daily quest "Merge two statues", in progress with one of its two merges saved.
constexpr int kStatueQuest = 1005;

// The game's timer service as far as a merge asks it: the balance's configuration of one timer.
// The timer service itself is not part of this game yet.
class MergeTimerConfiguration final : public ITimerService {
public:
    explicit MergeTimerConfiguration(const TimersData& timer) : m_timer(timer) {}
    std::shared_ptr<ITimer> GetActiveTimer(TimerType, int) override { return nullptr; }
    void ConfirmTimer(TimerType, int) override {}
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType, const TargetData&) override { return nullptr; }
    const TimersData* GetTimersData(TimerType type, int typeId, int level) const override {
        return type == m_timer.TimerType && typeId == m_timer.TargetData.TypeId &&
                       level == m_timer.TargetData.Level
                   ? &m_timer
                   : nullptr;
    }

private:
    TimersData m_timer;
};

// The whole game against the local server, started to the game being ready with the sample city,
// whose Town holds two level-2 statues (map ids 111 at (21, 22) and 112 at (25, 22)). The finger is a
// pointer script fed frame by frame, under the scene's main camera looking straight down on the
// statues.
class MergeRoadScenarioGameTest : public ::testing::Test {
protected:
    // Starts the game to its being ready, against a copy of the sample data that `editData` may
    // change first (it gets the copy's folder).
    void StartGame(const std::function<void(const std::filesystem::path&)>& editData = {}) {
        const std::filesystem::path data = m_data.Path() / "data";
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
        ASSERT_EQ(targetModel->Level(), 2);
        LookAt((dragged->GetTransform().Position() + target->GetTransform().Position()) * 0.5f);
    }
    static Json ReadJson(const std::filesystem::path& path) {
        std::ifstream in(path);
        return Json::parse(in);
    }
    static void WriteJson(const std::filesystem::path& path, const Json& json) {
        std::ofstream(path) << json.dump(2);
    }

    void LookAt(const Vector3& world) {
        camera = &fd::testing::SceneMainCamera(game->Engine());
        camera->GetTransform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        camera->GetTransform().SetPosition(world + Vector3{0.0f, 100.0f, 0.0f});
        game->Platform().Pointer().SetScreenSize(camera->pixelWidth, camera->pixelHeight);
    }
    // Puts the game camera's state over the Town's cell (the shop places a bought building near it).
    void CentreTheGameCameraOn(engine::Vector2Int cell) {
        IGameCameraModel* model = game->Get<IGameManager>()->CurrentGameCamera();
        ASSERT_NE(model, nullptr);
        rx::ReactiveProperty<Vector3F>* position = model->PositionProperty();
        ASSERT_NE(position, nullptr);
        const Vector3 ground = town->ConvertToWorldPos(cell);
        position->SetValue(Vector3F{ground.x, ground.y, ground.z});
    }
    Vector2 Screen(const Vector3& world) const {
        const Vector3 point = camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }
    // A screen point whose nearest hit is a collider of `view`.
    std::optional<Vector2> PointOn(const MapObjectView& view) const {
        return fd::testing::ScreenPointOn(*camera, view, 200, 5);
    }
    // Frames a held press needs to pass the long-touch duration.
    int LongTouchFrames() const { return game->Get<IBuildSettings>()->LongTouchDuration() * 60 / 1000 + 10; }

    // Runs the script frame by frame, and `after` frames more.
    void Run(input::PointerScript& script, int after = 2) {
        for (int frame = 0; frame < 4000 && (!script.Done() || after-- > 0); ++frame) {
            script.Step();
            game->Tick(kFrame);
        }
    }

    // The finger presses on the dragged statue, holds it past the long-touch duration and, once it
    // is lifted, drags it by `offset` (the screen move from its own cell), holds, and releases.
    // `whileLifted` runs with the finger still down over the drop point.
    void LongPressDragAndRelease(const Vector2& offset, const std::function<void()>& whileLifted = {}) {
        const std::optional<Vector2> from = PointOn(*dragged);
        ASSERT_TRUE(from.has_value()) << "the dragged statue is under the camera";
        const Vector2 to = *from + offset;
        input::PointerScript lift(game->Platform().Pointer());
        lift.Press(*from).Hold(LongTouchFrames());
        Run(lift, 0);
        liftedInBuildMode = controller->IsBuildModeEnabled();
        DragAndRelease(*from, to, whileLifted);
    }
    // The finger, down at `from`, drags along a slight curve to `to`, holds, and releases there;
    // `whileDown` runs before the release.
    void DragAndRelease(const Vector2& from, const Vector2& to, const std::function<void()>& whileDown = {}) {
        input::PointerScript drag(game->Platform().Pointer());
        drag.At(from).DragAlong({(from + to) * 0.5f + Vector2{0.0f, 15.0f}, to}, 30).Hold(10);
        Run(drag, 0);
        if (whileDown) {
            whileDown();
        }
        input::PointerScript release(game->Platform().Pointer());
        release.At(to).Release();
        Run(release, 0);
    }
    // Presses on the building selected in build mode, drags it from its cell onto the twin's and
    // releases: the finger moves as far as the ground under it must. Returns the cell it was
    // dropped on.
    engine::Vector2Int DragSelectedOntoTheTwin() {
        MapObjectView* selected = controller->SelectedObjectView();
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
        DragAndRelease(*from, to, [&] { dropped = selected->GridPosition(); });
        return dropped;
    }
    // The screen move from the dragged statue onto its twin.
    Vector2 OntoTheTwin() const {
        return Screen(target->GetTransform().Position()) - Screen(dragged->GetTransform().Position());
    }

    // The PUTs of the merge actions sent so far.
    std::vector<localserver::RecordedRequest> MergesSent() const {
        std::vector<localserver::RecordedRequest> sent;
        for (const auto& request : game->Requests()) {
            if (request.method == "PUT" && request.path.rfind("/v1/user/building/", 0) == 0 &&
                Parameter(request, "action").find("merge") != std::string::npos) {
                sent.push_back(request);
            }
        }
        return sent;
    }
    ::testing::AssertionResult RunUntilMergesAnswered(std::size_t count) {
        return game->RunUntil([&] {
            const auto sent = MergesSent();
            return sent.size() >= count && sent[count - 1].status != 0;
        });
    }
    // The statues the local server keeps in the Town, as "id:level".
    std::vector<std::string> ServerStatues() const {
        std::vector<std::string> found;
        const Json map = Json::parse(game->Server().StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building["building_id"] == kStatueType) {
                found.push_back(std::to_string(building["building_map_id"].get<int>()) + ":" +
                                std::to_string(building["building_level"].get<int>()));
            }
        }
        return found;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const engine::LogEntry& entry : game->LogEntries()) {
            if (entry.type == engine::LogType::Error) {
                errors.push_back(entry.message);
            }
        }
        return errors;
    }

    fd::testing::TempFolder m_data;
    // Rebinds services of the game's context for the test (see WholeGame::Options).
    std::function<void(FarrowdaleGameContext&)> rebind;
    // Runs once the server serves, before the game starts.
    std::function<void()> beforeStart;
    std::unique_ptr<WholeGame> game;
    IMergeService* merge = nullptr;
    IConstructionController* controller = nullptr;
    IPlayerProfile* profile = nullptr;
    CityMapView* town = nullptr;
    MapObjectView* dragged = nullptr;
    MapObjectView* target = nullptr;
    std::shared_ptr<IMapObject> draggedModel;
    std::shared_ptr<IMapObject> targetModel;
    input::Camera* camera = nullptr;
    bool liftedInBuildMode = false;
};

// The whole road from the finger to the server: the long press lifts the statue in build mode, the
// drag marks its twin, the release over the twin merges the two locally (the next level's cost
// taken once, the target at level 3 before any answer) and confirms with one PUT of "merge"; the
// server's city and profile then agree with the client's, and the dragged view is back in its pool.
TEST_F(MergeRoadScenarioGameTest, ALongPressDragOntoTheTwinMergesThroughTheServer) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    IPlayerResources& wallet = profile->PlayerResources();
    const int coins = wallet.SoftCurrency();
    const int experience = profile->CurrentLevelData().CurrentExperience();
    std::vector<std::string> heard;
    signals::ConnectionGroup connections;
    connections += game->Get<SignalMergeStartedReturnMapObj>()->AddListener(
        [&](const std::shared_ptr<IMapObject>&, const std::shared_ptr<IMapObject>&) {
            heard.push_back("started");
        });
    connections += game->Get<SignalOnActionWithCurrency>()->AddListener(
        [&](const std::shared_ptr<CurrencyInfo>&) { heard.push_back("paid"); });
    std::optional<int> levelAtPerform;
    std::size_t answeredAtPerform = 0;
    connections += game->Get<SignalOnMergePerform>()->AddListener([&](MapObjectView*, MapObjectView*) {
        heard.push_back("performed");
        levelAtPerform = targetModel->Level();
        answeredAtPerform = MergesSent().size();
    });
    int completed = 0;
    connections += game->Get<SignalMergeCompleted>()->AddListener(
        [&](const std::shared_ptr<MapBuilding>&) { ++completed; });
    int experienceUpdates = 0;
    connections += game->Get<SignalExperienceUpdate>()->AddListener([&] { ++experienceUpdates; });

    const std::shared_ptr<IQuest> quest = game->Get<QuestsService>()->GetQuestById(kStatueQuest);
    ASSERT_NE(quest, nullptr) << "the sample daily statue quest";
    ASSERT_EQ(quest->QuestState(), UserQuestStates::InProgress);

    bool twinMarked = false;
    bool draggedMarked = true;
    bool highlighted = true;
    std::shared_ptr<IMapObject> toRemove;
    Vector2F from;
    LongPressDragAndRelease(OntoTheTwin(), [&] {
        twinMarked = merge->ObjectContainsInList(target);
        draggedMarked = merge->ObjectContainsInList(dragged);
        toRemove = merge->BuildingToRemove();
        if (auto* highlight = target->FindComponent<ColorHighlightComponent>()) {
            highlighted = highlight->IsHighlightActive();
        }
        from = draggedModel->MapPosition();
    });
    EXPECT_TRUE(liftedInBuildMode) << game->LogText();
    EXPECT_TRUE(twinMarked);
    EXPECT_FALSE(draggedMarked);
    EXPECT_TRUE(highlighted);
    EXPECT_EQ(toRemove, draggedModel);

    EXPECT_EQ(heard, (std::vector<std::string>{"started", "paid", "performed"})) << game->LogText();
    EXPECT_EQ(levelAtPerform, 3) << "merged before any answer";
    EXPECT_EQ(answeredAtPerform, 0u) << "nothing sent before the local merge";
    EXPECT_EQ(wallet.SoftCurrency(), coins - 90) << "the level-3 cost, taken once";

    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    game->RunFrames(180);
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 1u);
    const auto& request = sent.front();
    EXPECT_EQ(request.path, "/v1/user/building/" + std::to_string(kTwinStatue));
    EXPECT_EQ(request.status, 200);
    EXPECT_EQ(Parameter(request, "action"), "merge");
    EXPECT_EQ(Parameter(request, "source_building_id"), std::to_string(kDraggedStatue));
    EXPECT_EQ(Parameter(request, "source_x"), std::to_string(from.intX()));
    EXPECT_EQ(Parameter(request, "source_y"), std::to_string(from.intY()));
    EXPECT_EQ(Parameter(request, "target_x"), "25");
    EXPECT_EQ(Parameter(request, "target_y"), "22");
    EXPECT_EQ(Parameter(request, "bss_id"), "1");
    EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});
    EXPECT_EQ(targetModel->Level(), 3);

    EXPECT_EQ(profile->CurrentLevelData().CurrentExperience(), experience + 12)
        << "the level-3 merge experience";
    EXPECT_GE(experienceUpdates, 1) << "the experience icon landed";
    const Json stored = Json::parse(game->Server().StoredProfile());
    EXPECT_EQ(stored.value("quelt_coins", -1), wallet.SoftCurrency());
    EXPECT_EQ(stored.value("experience", -1), profile->CurrentLevelData().CurrentExperience());
    EXPECT_EQ(completed, 1);

    ASSERT_EQ(quest->AchiveConditionsStates().size(), 1u);
    EXPECT_TRUE(quest->AchiveConditionsStates().front()->IsAchived()) << "the saved merge and this one";
    EXPECT_EQ(quest->QuestState(), UserQuestStates::Achived);
    const auto questVerifications = [&] {
        std::vector<localserver::RecordedRequest> found;
        for (const auto& sentRequest : game->Requests()) {
            if (sentRequest.method == "PUT" &&
                sentRequest.path == "/v1/quest/player-quest/" + std::to_string(kStatueQuest)) {
                found.push_back(sentRequest);
            }
        }
        return found;
    };
    // The quest's verification goes out once its condition is met, on a real socket: wait for it,
    // then a few frames more for a second one that must not come.
    ASSERT_TRUE(game->RunUntil([&] { return !questVerifications().empty(); })) << game->LogText();
    game->RunFrames(60);
    const std::vector<localserver::RecordedRequest> verified = questVerifications();
    ASSERT_EQ(verified.size(), 1u);
    const std::string offset = Parameter(verified.front(), "offset");
    EXPECT_NE(offset, "(none)");
    EXPECT_FALSE(offset.empty());
    EXPECT_EQ(verified.front().status, 200);

    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kDraggedStatue)), nullptr);
    EXPECT_FALSE(dragged->GetGameObject().ActiveSelf()) << "the dragged view is back in its pool";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

struct HelperRow {
    const char* name;
    engine::Vector2Int draggedCell;  // where the dragged statue stands in the city
    engine::Vector2Int dropCell;     // where the finger leaves it: beside the twin at (25, 22)
    bool merges;
};

class MergeHelperGameTest : public MergeRoadScenarioGameTest,
                            public ::testing::WithParamInterface<HelperRow> {};

// With the merge helper on and the statues one cell wide, a release on the cell beside the twin
// (not on it) merges only when the two statues' map positions lie 2.0 or more apart.
TEST_P(MergeHelperGameTest, AReleaseBesideTheTwinMergesOnlyFromTwoCellsApart) {
    const HelperRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGame([&](const std::filesystem::path& data) {
        Json catalogue = ReadJson(data / "building.json");
        for (Json& entry : catalogue["buildings"]) {
            if (entry["building_id"] == kStatueType) {
                entry["dimensions"] = {{"x", 1}, {"y", 1}};
            }
        }
        WriteJson(data / "building.json", catalogue);
        Json map = ReadJson(data / "city" / "town.json");
        for (Json& building : map["map_buildings"]) {
            if (building["building_map_id"] == kDraggedStatue) {
                building["building_position"] = {{"x", row.draggedCell.x}, {"y", row.draggedCell.y}};
            }
        }
        WriteJson(data / "city" / "town.json", map);
    }));
    auto* settings = dynamic_cast<BuildSettings*>(game->Get<IBuildSettings>().get());
    ASSERT_NE(settings, nullptr);
    settings->EnableMergeHelper(true);
    ASSERT_EQ(dragged->GridPosition(), row.draggedCell);
    ASSERT_EQ(target->GridPosition(), (engine::Vector2Int{25, 22}));

    engine::Vector2Int droppedAt;
    LongPressDragAndRelease(
        Screen(town->ConvertToWorldPos(row.dropCell)) - Screen(town->ConvertToWorldPos(row.draggedCell)),
        [&] { droppedAt = dragged->GridPosition(); });
    EXPECT_EQ(droppedAt, row.dropCell) << game->LogText();
    game->RunFrames(60);
    if (row.merges) {
        EXPECT_EQ(targetModel->Level(), 3) << game->LogText();
        ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
        EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});
    } else {
        EXPECT_EQ(targetModel->Level(), 2);
        EXPECT_EQ(draggedModel->Level(), 2);
        EXPECT_TRUE(MergesSent().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MergeHelperGameTest,
                         ::testing::Values(HelperRow{"FromFourCellsAway", {21, 22}, {24, 22}, true},
                                           HelperRow{"FromTwoCellsAway", {23, 22}, {24, 22}, true},
                                           HelperRow{"FromTheDiagonalNeighbour", {24, 23}, {24, 22}, false}),
                         [](const ::testing::TestParamInfo<HelperRow>& row) {
                             return std::string(row.param.name);
                         });

// A merge whose experience reaches the next level: the local server raises the stored level with
// the merge, the client's level-up is confirmed by the profile it then serves, with the experience
// towards the next level equal on both sides; the panel opens when the icon lands, and once it is
// closed a long press lifts a building again.
TEST_F(MergeRoadScenarioGameTest, AMergeThatLevelsUpFinishesTheLevelUpAndLongTapsWorkAgain) {
    // 40 of the 50 experience of level 1: the level-3 merge's 12 pass it.
    ASSERT_NO_FATAL_FAILURE(StartGame([](const std::filesystem::path& data) {
        Json stored = ReadJson(data / "profile.json");
        stored["experience"] = 40;
        WriteJson(data / "profile.json", stored);
    }));
    IPlayerExperience& experience = profile->CurrentLevelData();
    ASSERT_EQ(experience.CurrentLevel(), 0);
    ASSERT_EQ(experience.CurrentExperience(), 40);

    LongPressDragAndRelease(OntoTheTwin());
    ASSERT_EQ(targetModel->Level(), 3) << game->LogText();
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return experience.CurrentLevel() == 1; }, 3000)) << game->LogText();
    ASSERT_TRUE(game->RunUntil(
        [&] {
            const LevelUpPanelView* panel = game->Find<LevelUpPanelView>();
            return panel != nullptr && panel->Visible();
        },
        3000))
        << "the level-up panel opens when the experience icon lands\n"
        << game->LogText();
    EXPECT_FALSE(experience.WaitUntilLevelUpPopupOpened());
    // Its clicks unlock once its show effect has ended: the finger taps the reward box until the
    // panel hides.
    const auto shown = [&] {
        const LevelUpPanelView* panel = game->Find<LevelUpPanelView>();
        return panel != nullptr && panel->Visible();
    };
    int taps = 0;
    for (; taps < 20 && shown(); ++taps) {
        LevelUpPanelView* panel = game->Find<LevelUpPanelView>();
        game->Press(panel->GetGameObject(), LevelUpPanelView::kRewardBoxButton);
        game->RunFrames(60);
    }
    ASSERT_FALSE(shown()) << taps << " taps\n" << game->LogText();
    game->RunFrames(120);
    EXPECT_EQ(Json::parse(game->Server().StoredProfile()).value("experience", -1),
              experience.CurrentExperience());

    int longTaps = 0;
    signals::ScopedConnection heard = game->Get<SignalOnLongTapMapObjectView>()->AddListener(
        [&](const int&, const Vector3&, MapObjectView* const& view) { longTaps += view == target ? 1 : 0; });
    const std::optional<Vector2> onTarget = PointOn(*target);
    ASSERT_TRUE(onTarget.has_value());
    input::PointerScript press(game->Platform().Pointer());
    press.Press(*onTarget).Hold(LongTouchFrames());
    Run(press, 0);
    EXPECT_EQ(longTaps, 1);
    EXPECT_TRUE(controller->IsBuildModeEnabled()) << "the merged statue is lifted\n" << game->LogText();
    input::PointerScript release(game->Platform().Pointer());
    release.At(*onTarget).Release();
    Run(release);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The local server failing the merge: the network-error popup shows, the local merge stays, and
// the popup's resend repeats the request, which the server then applies.
TEST_F(MergeRoadScenarioGameTest, AMergeTheServerFailsIsResentFromTheErrorPopup) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    game->Server().FailNext(500, "{}", "/v1/user/building/" + std::to_string(kTwinStatue));
    LongPressDragAndRelease(OntoTheTwin());
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return game->Find<NetworkErrorPopup>() != nullptr; }, 600))
        << game->LogText();
    EXPECT_EQ(MergesSent().front().status, 500);
    EXPECT_EQ(targetModel->Level(), 3) << "the local merge stays";
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kDraggedStatue)), nullptr);
    EXPECT_EQ(ServerStatues(), (std::vector<std::string>{"111:2", "112:2"}));

    // The popup keeps its try-continue button hidden: its resend is the handler the button calls.
    game->Find<NetworkErrorPopup>()->OnTryContinueClicked();
    ASSERT_TRUE(RunUntilMergesAnswered(2)) << game->LogText();
    game->RunFrames(60);
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].path, sent[0].path);
    EXPECT_EQ(sent[1].body, sent[0].body) << "the same request again";
    EXPECT_EQ(sent[1].status, 200);
    EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});
    EXPECT_EQ(targetModel->Level(), 3);
}

// A statue bought from the shop and dropped on its twin merges with "build_merge": the shop price
// and the next level's cost are both charged, and the server's city and wallet agree.
TEST_F(MergeRoadScenarioGameTest, AShopBoughtStatueMergesWithBuildMergeAndPaysItsShopPriceToo) {
    ASSERT_NO_FATAL_FAILURE(StartGame([](const std::filesystem::path& data) {
        Json shop = ReadJson(data / "city" / "building-shop.json");
        Json& sector = shop.at(0);
        ASSERT_EQ(sector["id"], 1) << "the Town";
        Json statue = sector["categories"][0]["subcategories"][0]["items"][0];
        statue["building_id"] = kStatueType;
        statue["art_id"] = kStatueType;
        statue["instance"]["level"] = 2;
        statue["instance"]["price"] = {{"cost_soft", 70}, {"cost_type", 1}};
        statue["instance"].erase("price_coefficient");
        statue["instance"]["population"] = 0;
        statue["instance"]["size"] = {{"x", 2}, {"y", 2}};
        sector["categories"][0]["subcategories"][0]["items"].push_back(statue);
        WriteJson(data / "city" / "building-shop.json", shop);
    }));
    IPlayerResources& wallet = profile->PlayerResources();
    const int coins = wallet.SoftCurrency();
    ASSERT_GE(coins, 160);
    auto* shop = game->Get<IBuildingShopService>().get();
    const BuildingItemDataList* statues = shop->GetBuildingDataListById(kStatueType);
    ASSERT_TRUE(statues != nullptr && !statues->empty()) << game->LogText();

    // The bought statue is placed at a free cell near the camera's centre: the twin's.
    ASSERT_NO_FATAL_FAILURE(CentreTheGameCameraOn(target->GridPosition()));
    BuildingItem item;
    item.CurrentBuildingItemData(statues->front());
    int bought = 0;
    shop->BuyBuilding(item, [&bought](BuildingItem&) { ++bought; });
    ASSERT_TRUE(game->RunUntil([&] { return bought > 0 || game->Logged("Can not build"); }));
    ASSERT_EQ(bought, 1) << game->LogText();
    ASSERT_TRUE(controller->IsBuildModeEnabled());
    ASSERT_NE(controller->SelectedObjectView(), nullptr);
    EXPECT_EQ(wallet.SoftCurrency(), coins) << "nothing is charged in build mode";

    const engine::Vector2Int placedAt = controller->SelectedObjectView()->GridPosition();
    const engine::Vector2Int dropCell = DragSelectedOntoTheTwin();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(dropCell, target->GridPosition()) << "placed at " << placedAt.x << ", " << placedAt.y;
    EXPECT_EQ(targetModel->Level(), 3) << game->LogText();
    EXPECT_EQ(wallet.SoftCurrency(), coins - 70 - 90) << "the shop price and the level-3 cost";
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    game->RunFrames(120);
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent.front(), "action"), "build_merge");
    EXPECT_EQ(sent.front().path, "/v1/user/building/" + std::to_string(kTwinStatue));
    EXPECT_EQ(sent.front().status, 200);
    EXPECT_EQ(ServerStatues(), (std::vector<std::string>{"111:2", "112:3"}));
    EXPECT_EQ(Json::parse(game->Server().StoredProfile()).value("quelt_coins", -1), wallet.SoftCurrency());
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// A merge timer in the balance for the level-2 statue: the release starts a timed merge, sent as
// "timer_merge", and the target holds its merge in progress at its level.
TEST_F(MergeRoadScenarioGameTest, AMergeTimerInTheBalanceSendsATimedMerge) {
    TimersData timer;
    timer.Id = 3;
    timer.TimerType = TimerType::MergeTimer;
    timer.TargetData.TypeId = kStatueType;
    timer.TargetData.Level = 2;
    timer.Duration = 30;
    auto configuration = std::make_shared<MergeTimerConfiguration>(timer);
    rebind = [configuration](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<ITimerService>().ToValue(
            std::static_pointer_cast<ITimerService>(configuration));
    };
    ASSERT_NO_FATAL_FAILURE(StartGame());
    IPlayerResources& wallet = profile->PlayerResources();
    const int coins = wallet.SoftCurrency();
    LongPressDragAndRelease(OntoTheTwin());
    auto* mergeable = dynamic_cast<IMergeable*>(targetModel.get());
    ASSERT_NE(mergeable, nullptr);
    EXPECT_TRUE(mergeable->IsMergeInProgress()) << game->LogText();
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    const auto sent = MergesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent.front(), "action"), "timer_merge");
    EXPECT_EQ(Parameter(sent.front(), "source_building_id"), std::to_string(kDraggedStatue));
    EXPECT_EQ(sent.front().status, 200);
    EXPECT_EQ(targetModel->Level(), 2) << "the timer has yet to run";
    EXPECT_EQ(wallet.SoftCurrency(), coins) << "a timed merge takes no next-level cost";
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kDraggedStatue)), nullptr);
}

// The same pair asked to merge again within the frame the merge is paid in (a listener of the
// payment asks it) merges once: the second ask is refused with "Merge already in progress", the
// cost is taken once and one PUT is sent.
TEST_F(MergeRoadScenarioGameTest, TheSamePairTwiceInOneFrameMergesOnce) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    IPlayerResources& wallet = profile->PlayerResources();
    const int coins = wallet.SoftCurrency();
    int performed = 0;
    int asked = 0;
    signals::ConnectionGroup connections;
    connections +=
        game->Get<SignalOnMergePerform>()->AddListener([&](MapObjectView*, MapObjectView*) { ++performed; });
    connections +=
        game->Get<SignalOnActionWithCurrency>()->AddListener([&](const std::shared_ptr<CurrencyInfo>&) {
            if (asked++ == 0) {
                merge->TryPerformMerge(targetModel, draggedModel);
            }
        });
    LongPressDragAndRelease(OntoTheTwin());
    EXPECT_EQ(asked, 1) << game->LogText();
    EXPECT_TRUE(game->Logged("Merge already in progress")) << game->LogText();
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(targetModel->Level(), 3);
    EXPECT_EQ(wallet.SoftCurrency(), coins - 90) << "the cost taken once";
    ASSERT_TRUE(RunUntilMergesAnswered(1)) << game->LogText();
    game->RunFrames(120);
    EXPECT_EQ(MergesSent().size(), 1u);
    EXPECT_EQ(ServerStatues(), std::vector<std::string>{"112:3"});
}

}  // namespace merge_road_scenario_game_tests
}  // namespace fd::test

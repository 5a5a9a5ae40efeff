#pragma once

// What the merge road tests share: the whole game against the local server with the sample city,
// a finger that lifts, drags and drops its statues, and what the server was sent and keeps.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/player/IPlayerProfile.h"
#include "localserver/LocalServer.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerScript.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test::merge_road_scenario {

using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::json;
using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;

constexpr int kStatueType = 21;
constexpr int kDraggedStatue = 111;
constexpr int kTwinStatue = 112;
// The sample daily quest "Merge two statues", in progress with one of its two merges saved.
constexpr int kStatueQuest = 1005;

// The whole game against the local server, started to the game being ready with the sample city,
// whose Town holds two level-2 statues (map ids 111 at (21, 22) and 112 at (25, 22)). The finger is a
// pointer script fed frame by frame, under the scene's main camera looking straight down on the
// statues.
class MergeRoadScenarioGameTest : public ::testing::Test {
protected:
    // Starts the game to its being ready, against a copy of the sample data that `editData` may
    // change first (it gets the copy's folder).
    void StartGame(const std::function<void(const std::filesystem::path&)>& editData = {});
    static Json ReadJson(const std::filesystem::path& path);
    static void WriteJson(const std::filesystem::path& path, const Json& json);

    void LookAt(const Vector3& world);
    // Puts the game camera's state over the Town's cell (the shop places a bought building near it).
    void CentreTheGameCameraOn(engine::Vector2Int cell);
    Vector2 Screen(const Vector3& world) const;
    // A screen point whose nearest hit is a collider of `view`.
    std::optional<Vector2> PointOn(const MapObjectView& view) const;
    // Frames a held press needs to pass the long-touch duration.
    int LongTouchFrames() const;

    // Runs the script frame by frame, and `after` frames more.
    void Run(input::PointerScript& script, int after = 2);

    // The finger presses on the dragged statue, holds it past the long-touch duration and, once it
    // is lifted, drags it by `offset` (the screen move from its own cell), holds, and releases.
    // `whileLifted` runs with the finger still down over the drop point.
    void LongPressDragAndRelease(const Vector2& offset, const std::function<void()>& whileLifted = {});
    // The finger, down at `from`, drags along a slight curve to `to`, holds, and releases there;
    // `whileDown` runs before the release.
    void DragAndRelease(const Vector2& from, const Vector2& to, const std::function<void()>& whileDown = {});
    // Presses on the building selected in build mode, drags it from its cell onto the twin's and
    // releases: the finger moves as far as the ground under it must. Returns the cell it was
    // dropped on.
    engine::Vector2Int DragSelectedOntoTheTwin();
    // The screen move from the dragged statue onto its twin.
    Vector2 OntoTheTwin() const;

    // The PUTs of the merge actions sent so far.
    std::vector<localserver::RecordedRequest> MergesSent() const;
    ::testing::AssertionResult RunUntilMergesAnswered(std::size_t count);
    // The statues the local server keeps in the Town, as "id:level".
    std::vector<std::string> ServerStatues() const;
    std::vector<std::string> Errors() const;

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

}  // namespace fd::test::merge_road_scenario

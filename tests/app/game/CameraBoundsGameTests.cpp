#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/ScriptedInput.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/IUIManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/RequestParameter.h"
#include "support/WholeGame.h"
#include "views/map/CityMapView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace camera_bounds_game_tests {

using fd::testing::WholeGame;

// A fresh device's whole game against the local server, fed a shipped input script frame by frame
// as the executable feeds it, with the camera watched on every frame once the game is ready.
class CameraBoundsGameTest : public ::testing::Test {
protected:
    // With `withoutOrbs` the game flies no orbs: they cross the start view, and a pan that ends on
    // one catches it.
    void RunScript(const std::string& name, bool withoutOrbs = false) {
        ScriptedInputScript script =
            LoadScriptedInput(std::filesystem::path(FD_SCRIPTS_DIR) / "input" / name);
        ASSERT_TRUE(script.error.empty()) << script.error;
        WholeGame::Options options;
        options.agreementAccepted = false;
        options.dataCollectionAccepted = false;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.deadline = std::chrono::seconds(60);
        if (withoutOrbs) {
            options.rebind = [](FarrowdaleGameContext& context) {
                context.GetInjectionBinder().GetInstance<IBuildSettings>()->DisableOrbs(true);
            };
        }
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        game->Start();
        ScriptedInput input(std::move(script.entries), game->Engine(), game->Platform().Events(),
                            game->Platform().Pointer());
        std::int64_t frames = 0;
        const auto step = [&] {
            input.OnFrame(++frames);
            Watch();
        };
        ASSERT_TRUE(game->RunUntil([&] {
            step();
            return input.Done();
        })) << game->LogText();
        // The flights and answers the last entries started.
        for (int frame = 0; frame < 240; ++frame) {
            game->Tick();
            step();
        }
        input.Finish();
    }

    // The ground point at the centre of the view, through the main camera.
    static std::optional<engine::Vector3> GroundAtCentre() {
        const input::Camera* camera = input::Camera::Main();
        if (camera == nullptr || camera->pixelWidth <= 0 || camera->pixelHeight <= 0) {
            return std::nullopt;
        }
        const input::Ray ray =
            camera->ScreenPointToRay({static_cast<float>(camera->pixelWidth) * 0.5f,
                                      static_cast<float>(camera->pixelHeight) * 0.5f, 0.0f});
        if (std::fabs(ray.direction.y) < 1e-6f) {
            return std::nullopt;
        }
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    }

    const CityMapView* Town() const {
        const auto manager = game->Get<IGameManager>();
        return manager != nullptr ? manager->GetMapView(BusinessSectorsTypes::Town) : nullptr;
    }

    // Once the game is ready: where the camera stands, and whether the view's centre is on the Town.
    void Watch() {
        if (!game->Logged(WholeGame::kGameReadyLine) || Town() == nullptr ||
            input::Camera::Main() == nullptr) {
            return;
        }
        const engine::Vector3 position = input::Camera::Main()->GetTransform().Position();
        if (!positions.empty()) {
            fastest = std::max(fastest, (position - positions.back()).Magnitude());
        }
        positions.push_back(position);
        // The script's first entry after the start is due 120 frames after ready.
        if (positions.size() == kPanelsSettled) {
            panelsAtStart = ActiveViews();
        } else if (positions.size() > kPanelsSettled && ActiveViews() != panelsAtStart) {
            if (framesWithAnotherPanel++ == 0) {
                firstOtherPanels = ActiveViews();
            }
        }
        const std::optional<engine::Vector3> centre = GroundAtCentre();
        if (!centre.has_value() || !Town()->Contains(*centre)) {
            ++framesOffTheTown;
        }
    }

    // The panels on screen, by type.
    std::vector<std::string> ActiveViews() const {
        std::vector<std::string> names;
        for (const IUIManager::ActiveEntry& entry : game->Get<IUIManager>()->ActiveUi()) {
            names.emplace_back(entry.first.name());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    bool Answered(const std::string& path, const std::string& action) const {
        for (const auto& request : game->Requests()) {
            if (request.method == "PUT" && request.path == path && request.status == 200 &&
                fd::testing::Parameter(request, "action") == action) {
                return true;
            }
        }
        return false;
    }

    // Frames after ready by which the panels that open at the start have opened.
    static constexpr std::size_t kPanelsSettled = 110;

    std::unique_ptr<WholeGame> game;
    std::vector<std::string> panelsAtStart;
    // The main camera's position on each frame since the game was ready.
    std::vector<engine::Vector3> positions;
    // The farthest the camera moved in one frame.
    float fastest = 0.0f;
    int framesOffTheTown = 0;
    // Frames on which other panels than those of the start were open.
    int framesWithAnotherPanel = 0;
    // The panels on screen on the first such frame.
    std::vector<std::string> firstOtherPanels;
};

// The city hall lifted and dropped at the screen's corner pixel scrolls the camera only as far as
// the Town's edge and no faster than the edge speed allows; the Town never leaves the centre of the
// view, so the later entries find their objects: the statues merge, the moved city hall is tapped.
TEST_F(CameraBoundsGameTest, ADropAtTheScreenCornerKeepsTheTownInViewAndLaterEntriesFindTheirObjects) {
    ASSERT_NO_FATAL_FAILURE(RunScript("drop-at-corner.txt"));
    EXPECT_EQ(framesOffTheTown, 0) << "frames whose view's centre was off the Town";
    EXPECT_TRUE(Answered("/v1/user/building/113", "moving")) << game->LogText();
    EXPECT_TRUE(Answered("/v1/user/building/112", "merge")) << game->LogText();
    EXPECT_TRUE(game->Logged("Scripted input: pressed map:113")) << game->LogText();
    EXPECT_FALSE(game->Logged("was still waiting when the run ended")) << game->LogText();
    // A frame's move of a border scroll at the edge speed, or of a flight back, is well under a
    // unit; a runaway scroll moved tens of units a frame.
    EXPECT_LT(fastest, 2.0f);
}

// The pans start on open ground, so each moves the camera (its position before the finger goes
// down and after it is lifted differ), lifts nothing and opens no panel; the view's centre stays on
// the Town. No orb flies, so that none is caught where a pan ends.
TEST_F(CameraBoundsGameTest, PanAcrossCityPansOverGroundAndOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(RunScript("pan-across-city.txt", true));
    // The drags' first frames after ready; each lasts 61 frames (down, 40 moving, 20 held).
    for (const std::size_t start : {120U, 200U, 280U, 360U, 440U, 520U}) {
        SCOPED_TRACE(start);
        ASSERT_GT(positions.size(), start + 62);
        EXPECT_GT((positions[start + 62] - positions[start - 1]).Magnitude(), 1.0f) << "the drag panned";
    }
    EXPECT_EQ(framesWithAnotherPanel, 0)
        << "a drag lifted a building or opened a panel: " << ::testing::PrintToString(firstOtherPanels);
    EXPECT_EQ(framesOffTheTown, 0);
    EXPECT_FALSE(game->Logged("was still waiting when the run ended")) << game->LogText();
}

}  // namespace camera_bounds_game_tests
}  // namespace fd::test

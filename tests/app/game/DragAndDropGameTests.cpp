#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MergeRoadScenarioFixture.h"
#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "city/merge/IDragAndDropService.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "support/RequestParameter.h"
#include "ui/popups/InfoPopups.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"

namespace fd::test::merge_road_scenario {
namespace {

using fd::testing::Parameter;

// The sample Town's rubble (debris of type 102, one deposit point, map id 212 at (21, 25)), the
// moss hut 210 that collects two deposit points and lists the rubble, the reed hut 211 that needs
// the rubble, and the villa 150 that needs a well.
constexpr int kRubble = 212;
constexpr int kMossHut = 210;
constexpr int kReedHut = 211;
constexpr int kVilla = 150;

// The whole game, ready, with a finger that lifts the rubble and drops it on a dwelling.
class DragAndDropGameTest : public MergeRoadScenarioGameTest {
protected:
    void SetUp() override {
        StartGame();
        ASSERT_FALSE(HasFatalFailure());
        dragged = town->GetMapObjectById(Id_IMapObject(kRubble));
        ASSERT_NE(dragged, nullptr) << game->LogText();
        draggedModel = dragged->MapObjectModel();
        service = game->Get<IDragAndDropService>().get();
        listeners += game->Get<ShowInfoPopupSignal>()->AddListener(
            [this](const InfoPopupRequest& request) { popups.push_back(request.Message); });
        listeners +=
            game->Get<SignalOnDepositAdded>()->AddListener([this](IMapObjectView*) { ++depositsAdded; });
        listeners += game->Get<SignalDragRuinRequirement>()->AddListener([this](int type, int level) {
            dragged_.push_back(std::to_string(type) + ":" + std::to_string(level));
        });
    }

    MapObjectView* View(int mapId) const { return town->GetMapObjectById(Id_IMapObject(mapId)); }

    // Long press on the rubble, drag onto the dwelling and release; `whileLifted` runs over it.
    void DropOnto(int mapId, const std::function<void()>& whileLifted = {}) {
        MapObjectView* onto = View(mapId);
        ASSERT_NE(onto, nullptr);
        // The camera stays where the test puts it: its follow of a lifted object and its scrolling
        // at the screen's border are off, so the drop lands where the finger lets go.
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        if (const std::shared_ptr<ObjectDragSettings>& drag =
                game->Get<IGameCameraDragSettings>()->ObjectDragCameraSettings().ObjectDragSettings) {
            drag->MoveObjectSmooth = false;
            drag->MoveCropsSmooth = false;
        }
        LookAt((dragged->GetTransform().Position() + onto->GetTransform().Position()) * 0.5f);
        const auto between = [&] {
            return Screen(town->ConvertToWorldPos(onto->GridPosition())) -
                   Screen(town->ConvertToWorldPos(dragged->GridPosition()));
        };
        // Far apart, the camera zooms out until both are well inside the screen.
        const float fit = std::max(std::abs(between().x) / (0.6f * static_cast<float>(camera->pixelWidth)),
                                   std::abs(between().y) / (0.6f * static_cast<float>(camera->pixelHeight)));
        if (fit > 1.0f) {
            camera->orthographicSize *= fit;
        }
        const Vector2 offset = between();
        const std::optional<Vector2> from = PointOn(*dragged);
        ASSERT_TRUE(from.has_value()) << "the rubble is under the camera";
        // Debris has a long touch of its own.
        const int debrisFrames = game->Get<IBuildSettings>()->LongTouchDebrisDuration() * 60 / 1000 + 10;
        input::PointerScript lift(game->Platform().Pointer());
        lift.Press(*from).Hold(std::max(LongTouchFrames(), debrisFrames));
        Run(lift, 0);
        liftedInBuildMode = controller->IsBuildModeEnabled();
        DragAndRelease(*from, *from + offset, whileLifted);
    }

    std::vector<localserver::RecordedRequest> UsesSent() const {
        std::vector<localserver::RecordedRequest> sent;
        for (const auto& request : game->Requests()) {
            if (request.method == "PUT" && request.path == "/v1/user/building/" + std::to_string(kRubble) &&
                Parameter(request, "action") == "use") {
                sent.push_back(request);
            }
        }
        return sent;
    }

    bool ServerKeeps(int mapId) const {
        const Json map = Json::parse(game->Server().StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building.value("building_map_id", -1) == mapId) {
                return true;
            }
        }
        return false;
    }

    IDragAndDropService* service = nullptr;
    std::vector<std::string> popups;
    std::vector<std::string> dragged_;
    int depositsAdded = 0;
    signals::ConnectionGroup listeners;
};

// Lifting the rubble highlights the dwellings that need it and, for the deposit, the moss hut that
// lists it, until the lift ends; the drop on the moss hut pays its point in: one use request of target type
// 3, the rubble off the map here and on the server.
TEST_F(DragAndDropGameTest, RubbleDroppedOnTheMossHutPaysItsPointIn) {
    const auto* requirements = service->GetBehavior<DwellingRequirementsDragAndDropBehaviour>();
    const auto* deposit = service->GetBehavior<DwellingDepositDragAndDropBehaviour>();
    ASSERT_NE(requirements, nullptr);
    ASSERT_NE(deposit, nullptr);
    std::vector<MapObjectView*> needing;
    std::vector<MapObjectView*> listing;
    bool targeted = false;
    DropOnto(kMossHut, [&] {
        needing = requirements->HighlightedViews();
        listing = deposit->HighlightedViews();
        targeted = deposit->HasTarget() && service->IsActive();
    });
    EXPECT_TRUE(liftedInBuildMode) << game->LogText();
    // The moss hut lists the rubble as well: both ask for it.
    EXPECT_EQ(needing, (std::vector<MapObjectView*>{View(kMossHut), View(kReedHut)}));
    EXPECT_EQ(listing, std::vector<MapObjectView*>{View(kMossHut)});
    EXPECT_TRUE(targeted) << "the moss hut is the target while the rubble is over it";
    ASSERT_TRUE(game->RunUntil([&] { return !UsesSent().empty() && UsesSent()[0].status != 0; }))
        << game->LogText();
    const auto sent = UsesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent[0], "target_type"), "3");
    EXPECT_EQ(Parameter(sent[0], "target_id"), std::to_string(kMossHut));
    EXPECT_EQ(sent[0].status, 200) << sent[0].body;
    EXPECT_EQ(depositsAdded, 1);
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kRubble)), nullptr);
    EXPECT_FALSE(ServerKeeps(kRubble));
    EXPECT_TRUE(requirements->HighlightedViews().empty());
    EXPECT_TRUE(Errors().empty()) << game->LogText();
}

// The villa needs a well: the rubble dropped on it shows the popup and stays; dropped on the reed
// hut it fills the requirement (target type 2) and tells of its type and level.
TEST_F(DragAndDropGameTest, RubbleFillsTheReedHutAndIsRefusedByTheVilla) {
    DropOnto(kVilla);
    game->RunFrames(30);
    EXPECT_EQ(popups, std::vector<std::string>{"Localization/UNLOCK_W_VALUE_POINTS_POPUP_MSG"})
        << game->LogText();
    EXPECT_TRUE(UsesSent().empty());
    ASSERT_NE(town->GetMapObjectById(Id_IMapObject(kRubble)), nullptr) << "the rubble stays";
    // The player closes the popup.
    InfoPopup* popup = game->Find<InfoPopup>();
    ASSERT_NE(popup, nullptr) << "the refusal shows the info popup";
    ASSERT_TRUE(game->Press(popup->GetGameObject(), InfoPopup::kConfirmButton));
    ASSERT_TRUE(game->RunUntil([&] { return game->Find<InfoPopup>() == nullptr; }, 600));
    dragged = town->GetMapObjectById(Id_IMapObject(kRubble));
    game->RunFrames(60);

    DropOnto(kReedHut);
    ASSERT_TRUE(game->RunUntil([&] { return !UsesSent().empty() && UsesSent()[0].status != 0; }))
        << game->LogText();
    const auto sent = UsesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent[0], "target_type"), "2");
    EXPECT_EQ(Parameter(sent[0], "target_id"), std::to_string(kReedHut));
    EXPECT_EQ(sent[0].status, 200) << sent[0].body;
    EXPECT_EQ(dragged_, std::vector<std::string>{"102:1"});
    EXPECT_FALSE(ServerKeeps(kRubble));
}

}  // namespace
}  // namespace fd::test::merge_road_scenario

#include <algorithm>
#include <any>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "MergeRoadScenarioFixture.h"
#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/IUnlockableByCondition.h"
#include "city/mapobjects/consumers/PlatformRequirement.h"
#include "city/merge/IDragAndDropService.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBlockService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Quaternion.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "support/RequestParameter.h"
#include "support/RewardButtonTap.h"
#include "ui/framework/widgets/RequirementPanels.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "ui/popups/InfoPopups.h"
#include "ui/popups/PlatformRequirementsPopup.h"
#include "ui/popups/TutorialTipsPopup.h"
#include "views/map/locked/LockedSubMapView.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "views/mapobjects/kinds/PlatformMapObjectView.h"
#include "vocabulary/AttentionsTypes.h"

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
        StartGame([this](const std::filesystem::path& data) { EditData(data); });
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

    // Changes the copy of the sample data before the game starts.
    virtual void EditData(const std::filesystem::path& /*data*/) {}

    MapObjectView* View(int mapId) const { return town->GetMapObjectById(Id_IMapObject(mapId)); }

    // Long press on the rubble, drag onto the dwelling and release; `whileLifted` runs over it.
    void DropOnto(int mapId, const std::function<void()>& whileLifted = {}) {
        MapObjectView* onto = View(mapId);
        ASSERT_NE(onto, nullptr);
        Carry(*dragged, *onto, whileLifted);
    }

    // Long press on `lifted`, drag it onto `onto` and release there; `whileLifted` runs over it.
    void Carry(MapObjectView& lifted, MapObjectView& onto, const std::function<void()>& whileLifted = {}) {
        CarryTo(lifted, onto.GridPosition(), whileLifted, onto.GetTransform().Position());
    }

    // The same onto the cell `cell` of the Town; the camera looks between the lifted view and
    // `lookAt`.
    void CarryTo(MapObjectView& lifted, engine::Vector2Int cell,
                 const std::function<void()>& whileLifted = {},
                 std::optional<Vector3> lookAt = std::nullopt) {
        // The camera stays where the test puts it: its follow of a lifted object and its scrolling
        // at the screen's border are off, so the drop lands where the finger lets go.
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        if (const std::shared_ptr<ObjectDragSettings>& drag =
                game->Get<IGameCameraDragSettings>()->ObjectDragCameraSettings().ObjectDragSettings) {
            drag->MoveObjectSmooth = false;
            drag->MoveCropsSmooth = false;
        }
        // By default as far from the lifted view as the cell is from the lifted view's cell.
        const Vector3 onto =
            lookAt.value_or(lifted.GetTransform().Position() + town->ConvertToWorldPos(cell) -
                            town->ConvertToWorldPos(lifted.GridPosition()));
        LookAt((lifted.GetTransform().Position() + onto) * 0.5f);
        const auto between = [&] {
            return Screen(town->ConvertToWorldPos(cell)) -
                   Screen(town->ConvertToWorldPos(lifted.GridPosition()));
        };
        // Far apart, the camera zooms out until both are well inside the screen.
        const float fit = std::max(std::abs(between().x) / (0.6f * static_cast<float>(camera->pixelWidth)),
                                   std::abs(between().y) / (0.6f * static_cast<float>(camera->pixelHeight)));
        if (fit > 1.0f) {
            camera->orthographicSize *= fit;
        }
        const Vector2 offset = between();
        const std::optional<Vector2> from = PointOn(lifted);
        ASSERT_TRUE(from.has_value()) << "the lifted object is under the camera";
        // Debris has a long touch of its own.
        const int debrisFrames = game->Get<IBuildSettings>()->LongTouchDebrisDuration() * 60 / 1000 + 10;
        input::PointerScript lift(game->Platform().Pointer());
        lift.Press(*from).Hold(std::max(LongTouchFrames(), debrisFrames));
        Run(lift, 0);
        liftedInBuildMode = controller->IsBuildModeEnabled();
        DragAndRelease(*from, *from + offset, whileLifted);
    }

    // Long press on `lifted`, then the finger moves until the lifted view shows over `onto` (the
    // targets found by the sphere cast from the camera through the lifted view) and releases there;
    // `whileLifted` runs before the release. The test camera looks along the game camera's line of
    // sight, so that a view pushed in depth shows where its cell is.
    void CarryOver(MapObjectView& lifted, MapObjectView& onto,
                   const std::function<void()>& whileLifted = {}) {
        // Onto the target's cell nearest to its middle.
        const Vector2F size = onto.MapObjectModel()->Dimensions();
        CarryOverCell(lifted,
                      onto.GridPosition() +
                          engine::Vector2Int{static_cast<int>(size.X) / 2, static_cast<int>(size.Y) / 2},
                      whileLifted);
    }

    // The same onto the cell `cell` of the Town.
    void CarryOverCell(MapObjectView& lifted, engine::Vector2Int cell,
                       const std::function<void()>& whileLifted = {}) {
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        if (const std::shared_ptr<ObjectDragSettings>& drag =
                game->Get<IGameCameraDragSettings>()->ObjectDragCameraSettings().ObjectDragSettings) {
            drag->MoveObjectSmooth = false;
            drag->MoveCropsSmooth = false;
        }
        const Vector3 ground =
            (town->ConvertToWorldPos(lifted.GridPosition()) + town->ConvertToWorldPos(cell)) * 0.5f;
        LookAt(ground);
        const engine::Quaternion rotation = engine::Quaternion::Euler(
            MapObjectGeometry::kCameraPitchDegrees, MapObjectGeometry::kCameraYawDegrees, 0.0f);
        camera->GetTransform().SetRotation(rotation);
        camera->GetTransform().SetPosition(ground - rotation * Vector3{0.0f, 0.0f, 1.0f} * 300.0f);
        const std::optional<Vector2> from = PointOn(lifted);
        ASSERT_TRUE(from.has_value()) << "the lifted object is under the camera";
        const int debrisFrames = game->Get<IBuildSettings>()->LongTouchDebrisDuration() * 60 / 1000 + 10;
        input::PointerScript lift(game->Platform().Pointer());
        lift.Press(*from).Hold(std::max(LongTouchFrames(), debrisFrames));
        Run(lift, 0);
        liftedInBuildMode = controller->IsBuildModeEnabled();
        Vector2 finger = *from;
        for (int step = 0; step < 6; ++step) {
            const Vector2 gap = Screen(town->ConvertToWorldPos(cell)) -
                                Screen(town->ConvertToWorldPos(lifted.GridPosition()));
            if (std::abs(gap.x) < 2.0f && std::abs(gap.y) < 2.0f) {
                break;
            }
            input::PointerScript drag(game->Platform().Pointer());
            drag.At(finger).DragAlong({finger + gap}, 20).Hold(5);
            Run(drag, 0);
            finger = finger + gap;
        }
        if (whileLifted) {
            whileLifted();
        }
        input::PointerScript release(game->Platform().Pointer());
        release.At(finger).Release();
        Run(release, 0);
        game->RunFrames(30);
    }

    // A tap of the finger on the view.
    void Tap(const MapObjectView& view) {
        const std::optional<Vector2> at = PointOn(view);
        ASSERT_TRUE(at.has_value()) << "the view is under the camera";
        input::PointerScript tap(game->Platform().Pointer());
        tap.Press(*at).Hold(2).Release();
        Run(tap, 10);
    }

    // The use requests of the map object `used`.
    std::vector<localserver::RecordedRequest> UsesOf(int used) const {
        std::vector<localserver::RecordedRequest> sent;
        for (const auto& request : game->Requests()) {
            if (request.method == "PUT" && request.path == "/v1/user/building/" + std::to_string(used) &&
                Parameter(request, "action") == "use") {
                sent.push_back(request);
            }
        }
        return sent;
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

// The sample Town's terrace (a platform: slot 1 a hut, slot 2 a well behind slot 1) and its hut 159.
constexpr int kTerrace = 158;
constexpr int kHut = 159;

class PlatformDropGameTest : public DragAndDropGameTest {
protected:
    void SetUp() override {
        DragAndDropGameTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        platforms = service->GetBehavior<PlatformRequirementsDragAndDropBehaviour>();
        ASSERT_NE(platforms, nullptr);
    }

    // How each slot group of the platform view shows: hidden, or the name of its material.
    static std::vector<std::string> SlotLooks(MapObjectView& view) {
        std::vector<std::string> looks;
        auto* platform = dynamic_cast<PlatformMapObjectView*>(&view);
        for (int index = 0; platform != nullptr && platform->Group(index) != nullptr; ++index) {
            const BuildingGroup& group = *platform->Group(index);
            looks.push_back(!group.IsShown()                   ? kHidden
                            : group.ShownMaterial() != nullptr ? group.ShownMaterial()->Name()
                                                               : "no material");
        }
        return looks;
    }

    static constexpr const char* kHidden = "hidden";
    static constexpr const char* kRequiredLook = "PlatformSlotRequired";
    static constexpr const char* kPreviewLook = "PlatformSlotPreview";
    PlatformRequirementsDragAndDropBehaviour* platforms = nullptr;
};

// Lifting the hut highlights the terrace, and the hut dropped on it goes into slot 1 with one use
// request of target type 4.
TEST_F(PlatformDropGameTest, TheTerraceTakesTheHutIntoItsSlot) {
    MapObjectView* terrace = View(kTerrace);
    ASSERT_NE(terrace, nullptr) << game->LogText();
    const auto terraceModel = terrace->MapObjectModel();
    MapObjectView* hut = View(kHut);
    ASSERT_NE(hut, nullptr);
    std::vector<MapObjectView*> highlighted;
    bool targeted = false;
    CarryOver(*hut, *terrace, [&] {
        highlighted = platforms->HighlightedViews();
        targeted = platforms->HasTarget();
    });
    EXPECT_TRUE(liftedInBuildMode);
    EXPECT_EQ(highlighted, std::vector<MapObjectView*>{terrace});
    EXPECT_TRUE(targeted);
    ASSERT_TRUE(game->RunUntil([&] { return !UsesOf(kHut).empty() && UsesOf(kHut)[0].status != 0; }))
        << game->LogText();
    const auto sent = UsesOf(kHut);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent[0], "target_type"), "4");
    EXPECT_EQ(Parameter(sent[0], "target_id"), std::to_string(kTerrace));
    EXPECT_EQ(Parameter(sent[0], "requirement_id"), "1");
    EXPECT_EQ(sent[0].status, 200) << sent[0].body;
    EXPECT_EQ(View(kHut), nullptr) << "the hut left the map for its slot";
    const auto* platform = dynamic_cast<const IPlatformMapObject*>(terraceModel.get());
    ASSERT_NE(platform, nullptr);
    const auto slots = platform->PlatformRequirements();
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots[0]->MapId, std::optional<int>(kHut));
    EXPECT_TRUE(platforms->HighlightedViews().empty());
    EXPECT_FALSE(controller->IsBuildModeEnabled());
}

// A terrace whose tap opens no popup (its art is replaced once fulfilled) is selected by a tap and
// deselected by a second one; its open slots show while it is selected.
TEST_F(PlatformDropGameTest, ASecondTapDeselectsATerraceThatOpensNoPopup) {
    MapObjectView* terrace = View(kTerrace);
    ASSERT_NE(terrace, nullptr);
    auto* platformView = dynamic_cast<PlatformMapObjectView*>(terrace);
    ASSERT_NE(platformView, nullptr);
    platformView->_replaceArtWhenFulfilled = true;
    LookAt(terrace->GetTransform().Position());
    Tap(*terrace);
    EXPECT_EQ(platforms->SelectedMapObjectView.Get(), terrace) << game->LogText();
    EXPECT_EQ(SlotLooks(*terrace), (std::vector<std::string>{kRequiredLook, kRequiredLook}));
    game->RunFrames(30);
    EXPECT_EQ(game->Find<PlatformRequirementsPopup>(), nullptr) << "nothing opened";
    Tap(*terrace);
    EXPECT_EQ(platforms->SelectedMapObjectView.Get(), nullptr);
    EXPECT_EQ(SlotLooks(*terrace), (std::vector<std::string>{kHidden, kHidden}));
}

// A tap selects the terrace, closes the decorations and dwelling panels when open (neither is, so
// neither is asked to hide and the UI names no missing panel) and opens the terrace's
// requirements: one row for the hut slot (the well of slot 2 is no dwelling, decoration or debris),
// counted 1 of 1 with the hut at hand, its add button shown. Closing the popup deselects the
// terrace; tapped again, it is selected again and the popup lists the same row from its pool.
TEST_F(PlatformDropGameTest, ATapOpensTheTerracesRequirementsAndClosingThemDeselects) {
    MapObjectView* terrace = View(kTerrace);
    ASSERT_NE(terrace, nullptr);
    std::vector<std::type_index> hidden;
    listeners += game->Get<HideWindowSignal>()->AddListener(
        [&hidden](std::type_index type) { hidden.push_back(type); });
    LookAt(terrace->GetTransform().Position());
    Tap(*terrace);
    EXPECT_EQ(platforms->SelectedMapObjectView.Get(), terrace) << game->LogText();
    EXPECT_EQ(SlotLooks(*terrace), (std::vector<std::string>{kRequiredLook, kRequiredLook}))
        << "the selected terrace marks its open slots";
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), std::type_index(typeid(IDecorationsPanelView))),
              hidden.end());
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), std::type_index(typeid(IDwellingPanelView))),
              hidden.end());
    EXPECT_FALSE(game->Logged("in the dictionary"));
    game->RunFrames(30);
    auto* popup = game->Find<PlatformRequirementsPopup>();
    ASSERT_NE(popup, nullptr) << game->LogText();
    ASSERT_EQ(popup->RequirementViews().size(), 1u);
    RequirementMapObjectView& row = *popup->RequirementViews()[0];
    ASSERT_NE(popup->SlotOf(row), nullptr);
    EXPECT_EQ(popup->SlotOf(row)->BuildingId(), 64) << "the hut's slot";
    EXPECT_TRUE(row.TextGreenCountGo->ActiveInHierarchy());
    EXPECT_EQ(row.TextGreenCount->Text(), "1/1");
    EXPECT_TRUE(row.MainButtonGo->ActiveInHierarchy()) << "the hut stands on the map";
    EXPECT_FALSE(row.Notification->ActiveSelf());

    ASSERT_TRUE(game->Press(popup->GetGameObject(), PlatformRequirementsPopup::kCloseButton));
    game->RunFrames(30);
    EXPECT_EQ(game->Find<PlatformRequirementsPopup>(), nullptr);
    EXPECT_EQ(platforms->SelectedMapObjectView.Get(), nullptr);
    EXPECT_EQ(SlotLooks(*terrace), (std::vector<std::string>{kHidden, kHidden}));

    const std::size_t rows = game->Engine().FindObjectsOfType<RequirementMapObjectView>(true).size();
    Tap(*terrace);
    game->RunFrames(30);
    EXPECT_EQ(platforms->SelectedMapObjectView.Get(), terrace);
    popup = game->Find<PlatformRequirementsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->RequirementViews().size(), 1u);
    EXPECT_EQ(game->Engine().FindObjectsOfType<RequirementMapObjectView>(true).size(), rows)
        << "the second showing takes its row from the pool";
}

// The add button of the hut's row moves the hut into slot 1 with one use request of target type 4;
// the row then reads done (check mark, half opacity, no add button) and the popup stays for the well.
TEST_F(PlatformDropGameTest, TheRequirementsAddButtonPutsTheHutIntoItsSlot) {
    MapObjectView* terrace = View(kTerrace);
    ASSERT_NE(terrace, nullptr);
    LookAt(terrace->GetTransform().Position());
    Tap(*terrace);
    game->RunFrames(30);
    auto* popup = game->Find<PlatformRequirementsPopup>();
    ASSERT_NE(popup, nullptr) << game->LogText();
    ASSERT_EQ(popup->RequirementViews().size(), 1u);
    RequirementMapObjectView& row = *popup->RequirementViews()[0];
    ASSERT_TRUE(game->Press(*row.MainButtonGo)) << "the add button is on screen";
    ASSERT_TRUE(game->RunUntil([&] { return !UsesOf(kHut).empty() && UsesOf(kHut)[0].status != 0; }))
        << game->LogText();
    const auto sent = UsesOf(kHut);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent[0], "target_type"), "4");
    EXPECT_EQ(Parameter(sent[0], "target_id"), std::to_string(kTerrace));
    EXPECT_EQ(Parameter(sent[0], "requirement_id"), "1");
    EXPECT_EQ(sent[0].status, 200) << sent[0].body;
    EXPECT_EQ(View(kHut), nullptr) << "the hut left the map for its slot";
    EXPECT_EQ(game->Find<PlatformRequirementsPopup>(), popup) << "the well's slot is still open";
    EXPECT_TRUE(row.CheckMark->ActiveSelf());
    EXPECT_FALSE(row.MainButtonGo->ActiveSelf());
    EXPECT_FLOAT_EQ(row.ProductCanvasGroup->Alpha(), 0.5f);
    EXPECT_EQ(row.TextGreenCount->Text(), "1/1");
}

// The requirements popup's info button and the platform panel's both open the platforms tip; the
// tip's close button leaves the requirements popup and the selection as they were.
TEST_F(PlatformDropGameTest, TheInfoButtonsOpenThePlatformsTip) {
    MapObjectView* terrace = View(kTerrace);
    ASSERT_NE(terrace, nullptr);
    LookAt(terrace->GetTransform().Position());
    Tap(*terrace);
    game->RunFrames(30);
    auto* popup = game->Find<PlatformRequirementsPopup>();
    ASSERT_NE(popup, nullptr) << game->LogText();
    ASSERT_TRUE(game->Press(popup->GetGameObject(), PlatformRequirementsPopup::kInfoButton));
    game->RunFrames(30);
    auto* tips = game->Find<TutorialTipsPopup>();
    ASSERT_NE(tips, nullptr) << game->LogText();
    EXPECT_EQ(tips->ShownTip(), std::optional<TutorialTipType>(TutorialTipType::PlatformsDeco));
    ASSERT_TRUE(game->Press(tips->GetGameObject(), TutorialTipsPopup::kCloseButton));
    game->RunFrames(30);
    EXPECT_EQ(game->Find<TutorialTipsPopup>(), nullptr);
    EXPECT_EQ(game->Find<PlatformRequirementsPopup>(), popup);
    EXPECT_EQ(platforms->SelectedMapObjectView.Get(), terrace);
    ASSERT_TRUE(game->Press(popup->GetGameObject(), PlatformRequirementsPopup::kCloseButton));
    game->RunFrames(30);

    // The platform panel, made from its template on the HUD's canvas as the attention bubble would.
    auto* hud = game->Find<BalancePanelView>();
    ASSERT_NE(hud, nullptr);
    engine::GameObject& canvas =
        hud->GetGameObject().GetComponentInParent<ui::Canvas>(true)->RootCanvas()->GetGameObject();
    const std::unique_ptr<engine::GameObject> made =
        game->Get<assets::TemplateRegistry>()->Build(std::string(PlatformRequirementsPanel::kTemplateName));
    ASSERT_NE(made, nullptr) << "the HUD registers the platform panel's template";
    auto* panel = game->Engine().Instantiate(*made, &canvas)->GetComponent<PlatformRequirementsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->jPopupManager, nullptr) << "the panel is injected from the game's context";
    ASSERT_NE(panel->InfoButton, nullptr);
    panel->Show();
    game->RunFrames(2);
    ASSERT_TRUE(game->Press(panel->InfoButton->GetGameObject())) << "the info button is on screen";
    game->RunFrames(30);
    tips = game->Find<TutorialTipsPopup>();
    ASSERT_NE(tips, nullptr) << game->LogText();
    EXPECT_EQ(tips->ShownTip(), std::optional<TutorialTipType>(TutorialTipType::PlatformsDeco));
}

// The terrace's second slot asks for a house (a dwelling, so the popup lists it) behind the hut's.
class PlatformPopupGameTest : public PlatformDropGameTest {
protected:
    static constexpr int kHouse = 1;

    void EditData(const std::filesystem::path& data) override {
        Json buildings = ReadJson(data / "building.json");
        for (Json& building : buildings["buildings"]) {
            if (building.value("building_id", 0) == 63) {
                building["platform_requirements"][1]["building_id"] = kHouse;
            }
        }
        WriteJson(data / "building.json", buildings);
    }

    PlatformRequirementsPopup* OpenThePopup() {
        MapObjectView* terrace = View(kTerrace);
        EXPECT_NE(terrace, nullptr);
        if (terrace == nullptr) {
            return nullptr;
        }
        LookAt(terrace->GetTransform().Position());
        Tap(*terrace);
        game->RunFrames(30);
        return game->Find<PlatformRequirementsPopup>();
    }
};

// The house's slot comes after the hut's it waits for, locked and half transparent; its icon shows
// the tooltip that the slot before it comes first and leaves the popup open. The hut's icon closes
// the popup and opens the info panel on a copy of the hut's catalogue entry placed in the Town; the
// entry itself stays where it was.
TEST_F(PlatformPopupGameTest, ALockedSlotExplainsItselfAndAnOpenOneOpensItsBuildingsInfo) {
    PlatformRequirementsPopup* popup = OpenThePopup();
    ASSERT_NE(popup, nullptr) << game->LogText();
    ASSERT_EQ(popup->RequirementViews().size(), 2u);
    RequirementMapObjectView& hut = *popup->RequirementViews()[0];
    RequirementMapObjectView& house = *popup->RequirementViews()[1];
    EXPECT_EQ(popup->SlotOf(hut)->BuildingId(), 64) << "the parent slot first";
    EXPECT_EQ(popup->SlotOf(house)->BuildingId(), kHouse);
    EXPECT_FALSE(hut.LockObjects.front()->ActiveSelf());
    EXPECT_TRUE(house.LockObjects.front()->ActiveSelf());
    EXPECT_FLOAT_EQ(house.ProductCanvasGroup->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(hut.ProductCanvasGroup->Alpha(), 1.0f);

    ASSERT_TRUE(game->Press(house.IconButton->GetGameObject()));
    game->RunFrames(5);
    EXPECT_TRUE(house.Tooltip->ActiveSelf());
    EXPECT_NE(house.TooltipText->Text().find("PLATFORM_NEED_PARENT_REQ_DESCRIPTION"), std::string::npos)
        << house.TooltipText->Text();
    EXPECT_EQ(game->Find<PlatformRequirementsPopup>(), popup) << "the popup stays";

    std::vector<std::pair<std::type_index, std::any>> shown;
    listeners += game->Get<ShowWindowSignal>()->AddListener(
        [&shown](std::type_index type, const std::any& argument) { shown.emplace_back(type, argument); });
    const std::shared_ptr<IMapObject> entry = game->Get<IMapObjectsData>()->GetByBuildingIdAndLevel(64, 1);
    ASSERT_NE(entry, nullptr);
    const auto entrySector = entry->SectorId();
    ASSERT_TRUE(game->Press(hut.IconButton->GetGameObject()));
    game->RunFrames(30);
    EXPECT_EQ(game->Find<PlatformRequirementsPopup>(), nullptr) << "the icon closes the popup";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, std::type_index(typeid(IInfoMergeableItemView)));
    const auto* building = std::any_cast<std::shared_ptr<IMapObject>>(&shown[0].second);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(*building, nullptr);
    EXPECT_NE(*building, entry) << "a copy of the catalogue's entry";
    EXPECT_EQ((*building)->ObjectTypeID().Value(), 64);
    EXPECT_EQ((*building)->SectorId().Value(), static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_EQ(entry->SectorId(), entrySector) << "the catalogue's entry keeps its sector";
}

// The terrace's two slots each wait for the other: they cannot be put in order.
class PlatformCyclePopupGameTest : public PlatformDropGameTest {
protected:
    void EditData(const std::filesystem::path& data) override {
        Json buildings = ReadJson(data / "building.json");
        for (Json& building : buildings["buildings"]) {
            if (building.value("building_id", 0) == 63) {
                building["platform_requirements"][0]["parent_id"] = 2;
            }
        }
        WriteJson(data / "building.json", buildings);
    }
};

// Slots that wait for each other are bad data: the popup logs the cycle, lists nothing and closes in
// the next frame, which deselects the terrace the tap selected.
TEST_F(PlatformCyclePopupGameTest, SlotsWaitingForEachOtherCloseThePopupAndTheSelection) {
    MapObjectView* terrace = View(kTerrace);
    ASSERT_NE(terrace, nullptr);
    LookAt(terrace->GetTransform().Position());
    Tap(*terrace);
    game->RunFrames(30);
    EXPECT_TRUE(game->Logged("Cycle detected in requirements!")) << game->LogText();
    EXPECT_EQ(game->Find<PlatformRequirementsPopup>(), nullptr);
    EXPECT_EQ(platforms->SelectedMapObjectView.Get(), nullptr);
}

// Carried over the terrace, the hut previews the first open slot it fits while the slot it does not
// fit stays hidden; carried away, the preview gives way to the slot's required look; brought back
// and let go, it goes into the slot.
TEST_F(PlatformDropGameTest, TheHutPreviewsItsSlotWhileOverTheTerrace) {
    MapObjectView* terrace = View(kTerrace);
    MapObjectView* hut = View(kHut);
    ASSERT_NE(terrace, nullptr) << game->LogText();
    ASSERT_NE(hut, nullptr);
    EXPECT_EQ(SlotLooks(*terrace), (std::vector<std::string>{kHidden, kHidden})) << "no slot is filled";
    const engine::Vector2Int hutCell = hut->GridPosition();
    std::vector<std::string> over;
    std::vector<std::string> away;
    bool consumerAway = true;
    CarryOver(*hut, *terrace, [&] {
        over = SlotLooks(*terrace);
        // Away from the terrace, over the hut's own cell, and back.
        const std::optional<Vector2> here = PointOn(*hut);
        ASSERT_TRUE(here.has_value());
        const Vector2 home = Screen(town->ConvertToWorldPos(hutCell));
        input::PointerScript leave(game->Platform().Pointer());
        leave.At(*here).DragAlong({home}, 20).Hold(5);
        Run(leave, 0);
        away = SlotLooks(*terrace);
        consumerAway = platforms->Consumer.lock() != nullptr;
        input::PointerScript back(game->Platform().Pointer());
        back.At(home).DragAlong({*here}, 20).Hold(5);
        Run(back, 0);
    });
    EXPECT_EQ(over, (std::vector<std::string>{kPreviewLook, kHidden}));
    EXPECT_EQ(away, (std::vector<std::string>{kRequiredLook, kHidden}));
    EXPECT_FALSE(consumerAway);
    ASSERT_TRUE(game->RunUntil([&] { return !UsesOf(kHut).empty() && UsesOf(kHut)[0].status != 0; }))
        << game->LogText();
}

// A terrace that swaps its art when fulfilled (so no neighbourhood) shows its requirement list while
// the hut is carried over it; after the hut's drop the list goes once build mode ends, although the
// lift never left the terrace (the slot takes the hut without a removal from the map).
TEST_F(PlatformDropGameTest, TheTerracesRequirementListGoesOnceBuildModeEnds) {
    MapObjectView* terrace = View(kTerrace);
    MapObjectView* hut = View(kHut);
    ASSERT_NE(terrace, nullptr) << game->LogText();
    ASSERT_NE(hut, nullptr);
    auto* platformView = dynamic_cast<PlatformMapObjectView*>(terrace);
    ASSERT_NE(platformView, nullptr);
    platformView->_replaceArtWhenFulfilled = true;
    auto* attention = terrace->GetCachedComponent<BuildingAttentionComponent>();
    ASSERT_NE(attention, nullptr);
    const auto listShown = [attention] {
        return attention->StatesAttentionView() != nullptr &&
               HasFlag(attention->CurrentAttentionData().AttentionType, AttentionsTypes::Requirements);
    };
    bool shownWhileLifted = false;
    CarryOver(*hut, *terrace, [&] { shownWhileLifted = listShown(); });
    EXPECT_TRUE(shownWhileLifted) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] { return !UsesOf(kHut).empty() && UsesOf(kHut)[0].status != 0; }))
        << game->LogText();
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_FALSE(listShown()) << "the terrace's attention asked its policy again after build mode";
}

struct PlatformRefusalCase {
    const char* name;
    // The terrace's slots in its catalogue entry.
    const char* slots;
    // Whether huts have a reward timer and the houses' view, none running on the server: the hut's
    // reward waits to be taken.
    bool hutRewardWaits;
    const char* message;
};

void PrintTo(const PlatformRefusalCase& row, std::ostream* out) {
    *out << row.name;
}

// The hut carried over a terrace that cannot take it: the terrace is the target all the same (its
// colliders stay on for the lift although build mode is on and it is not highlighted), shows no
// preview and names no consumer; the drop shows the refusal and the hut stays, nothing sent.
class PlatformRefusalGameTest : public PlatformDropGameTest,
                                public ::testing::WithParamInterface<PlatformRefusalCase> {
protected:
    void EditData(const std::filesystem::path& data) override {
        const PlatformRefusalCase& row = GetParam();
        Json catalogue = ReadJson(data / "building.json");
        for (Json& entry : catalogue["buildings"]) {
            if (entry["building_id"] == 63) {
                entry["platform_requirements"] = Json::parse(row.slots);
            }
            // The huts wear the cottage's art, which the houses' view kind shows: the view sets a
            // house's timed reward up.
            if (row.hutRewardWaits && entry["building_id"] == 64) {
                entry["art_id"] = 62;
                entry["art_level"]["id"] = 62;
            }
        }
        WriteJson(data / "building.json", catalogue);
        if (row.hutRewardWaits) {
            Json townMap = ReadJson(data / "city" / "town.json");
            for (Json& building : townMap["map_buildings"]) {
                if (building["building_id"] == 64) {
                    building["art_id"] = 62;
                }
            }
            WriteJson(data / "city" / "town.json", townMap);
            Json timers = ReadJson(data / "timers.json");
            timers.push_back({{"id", 99},
                              {"action", 4},
                              {"action_data", {{"building_id", 64}, {"building_level", 1}}},
                              {"need_worker", false},
                              {"value", 300}});
            WriteJson(data / "timers.json", timers);
            Json pools = ReadJson(data / "building_rewards.json");
            pools.push_back(Json::parse(R"({"id": 990, "building_id": 64, "level": 1, "player_level_from": 0,
                "player_level_to": 99, "reward_type": 1, "weight": 1, "building_reward": [],
                "reward": [{"type": 20, "id": 0, "amount": 5, "level": 0}]})"));
            WriteJson(data / "building_rewards.json", pools);
        }
    }
};

TEST_P(PlatformRefusalGameTest, TheTerraceRefusesTheHutWithItsReason) {
    const PlatformRefusalCase& row = GetParam();
    MapObjectView* terrace = View(kTerrace);
    MapObjectView* hut = View(kHut);
    ASSERT_NE(terrace, nullptr) << game->LogText();
    ASSERT_NE(hut, nullptr);
    if (row.hutRewardWaits) {
        // No reward timer of the hut runs on the server: its reward waits to be taken since the
        // start. A house's view lets it be lifted once the player unblocks its moving in its panel.
        hut->MapObjectModel()->ManualUnblockMove(true);
        const auto* rewards = dynamic_cast<const IRewardAttention*>(hut->MapObjectModel().get());
        ASSERT_NE(rewards, nullptr);
        ASSERT_TRUE(rewards->IsRewardAttentionAvailable() && !rewards->RewardsToSpawn().empty())
            << game->LogText();
        // Its reward button stands lifted over it, off the middle the finger grabs.
        ASSERT_NE(fd::testing::ShownRewardButton(*game, hut->MapObjectModel()), nullptr) << game->LogText();
    }
    std::vector<std::string> titles;
    listeners += game->Get<ShowInfoPopupSignal>()->AddListener(
        [&titles](const InfoPopupRequest& request) { titles.push_back(request.Title); });
    std::vector<MapObjectView*> highlighted;
    std::vector<MapObjectView*> open;
    std::vector<std::string> looks;
    bool targeted = false;
    bool consumer = true;
    CarryOver(*hut, *terrace, [&] {
        highlighted = platforms->HighlightedViews();
        open = platforms->OpenDropAreas();
        targeted = platforms->HasTarget();
        consumer = platforms->Consumer.lock() != nullptr;
        looks = SlotLooks(*terrace);
    });
    EXPECT_TRUE(liftedInBuildMode) << game->LogText();
    EXPECT_TRUE(highlighted.empty()) << "the terrace does not need the hut now";
    EXPECT_EQ(open, std::vector<MapObjectView*>{terrace});
    EXPECT_TRUE(targeted) << "a platform that refuses is a target too";
    EXPECT_FALSE(consumer);
    EXPECT_EQ(std::count(looks.begin(), looks.end(), std::string(kPreviewLook)), 0) << "no preview";
    EXPECT_EQ(titles, std::vector<std::string>{PlatformRequirementsDragAndDropBehaviour::kCantUseTitleKey});
    EXPECT_EQ(popups, std::vector<std::string>{row.message});
    EXPECT_NE(game->Find<InfoPopup>(), nullptr) << "the refusal shows the info popup";
    game->RunFrames(120);
    EXPECT_TRUE(UsesOf(kHut).empty()) << game->LogText();
    EXPECT_NE(View(kHut), nullptr) << "the hut stays on the map";
    EXPECT_TRUE(ServerKeeps(kHut));
    EXPECT_TRUE(platforms->OpenDropAreas().empty());
    auto* platformView = dynamic_cast<PlatformMapObjectView*>(terrace);
    ASSERT_NE(platformView, nullptr);
    EXPECT_FALSE(platformView->IsDropAreaOpen()) << "after the lift the colliders follow the mode again";
}

INSTANTIATE_TEST_SUITE_P(
    Terrace, PlatformRefusalGameTest,
    ::testing::Values(
        PlatformRefusalCase{
            "NoOpenSlotOfItsKind",
            R"([{"id": 1, "parent_id": null, "index": 0, "building_id": 62, "building_level": 1,
                                 "source_building_id": null, "status": 0, "reward": []},
                                {"id": 2, "parent_id": 1, "index": 1, "building_id": 61, "building_level": 1,
                                 "source_building_id": null, "status": 0, "reward": []}])",
            false, PlatformRequirementsDragAndDropBehaviour::kCantUseKey},
        PlatformRefusalCase{
            "ItsSlotWaitsForItsParent",
            R"([{"id": 1, "parent_id": null, "index": 0, "building_id": 61, "building_level": 1,
                                 "source_building_id": null, "status": 0, "reward": []},
                                {"id": 2, "parent_id": 1, "index": 1, "building_id": 64, "building_level": 1,
                                 "source_building_id": null, "status": 0, "reward": []}])",
            false, PlatformRequirementsDragAndDropBehaviour::kNeedParentKey},
        PlatformRefusalCase{
            "TheLastSlotWaitsForTheHutsReward",
            R"([{"id": 1, "parent_id": null, "index": 0, "building_id": 64, "building_level": 1,
                                 "source_building_id": null, "status": 0, "reward": []}])",
            true, PlatformRequirementsDragAndDropBehaviour::kTakeRewardFirstKey}),
    [](const ::testing::TestParamInfo<PlatformRefusalCase>& each) { return std::string(each.param.name); });

// The Town's locked sector 2 (20, 0, 20 x 20; a deposit of 4 points, 1 paid in), under cloud 1 in the
// sample, and a cell of it near the rubble.
constexpr int kDepositSector = 2;
constexpr engine::Vector2Int kCellOfTheSector{22, 19};

struct SectorDropCase {
    const char* name;
    // Whether cloud 1 is open (the sample's data without it); a cloud kept shows its veil over the
    // sector, or the cloud itself while the cloud waits for a condition the player has not met.
    bool cloudOpen;
    bool cloudWaits;
    // The rubble's deposit points, and those of a level 2 of the rubble (none: there is no level 2).
    int points;
    std::optional<int> higherLevelPoints;
    // The refusal's message; none: the drop pours, or finds no target.
    const char* refusal;
};

// The rubble carried onto a cell of locked sector 2.
class SectorDropGameTest : public DragAndDropGameTest, public ::testing::WithParamInterface<SectorDropCase> {
protected:
    void EditData(const std::filesystem::path& data) override {
        const SectorDropCase& row = GetParam();
        if (row.cloudOpen) {
            Json clouds = ReadJson(data / "city" / "clouds.json");
            clouds.erase(std::remove_if(clouds.begin(), clouds.end(),
                                        [](const Json& cloud) { return cloud.value("id", 0) == 1; }),
                         clouds.end());
            WriteJson(data / "city" / "clouds.json", clouds);
        }
        if (row.cloudWaits) {
            Json clouds = ReadJson(data / "city" / "clouds.json");
            for (Json& cloud : clouds) {
                if (cloud.value("id", 0) == 1) {
                    cloud["condition_groups"] = Json::parse(
                        R"([{"id": 1, "allow_condition_index": false, "unlock_conditions": [{"condition_id": 1,
                            "condition_type": 1, "params": [{"attribute_name": "value_1", "value": "99"}]}]}])");
                }
            }
            WriteJson(data / "city" / "clouds.json", clouds);
        }
        Json catalogue = ReadJson(data / "building.json");
        Json higher;
        for (Json& entry : catalogue["buildings"]) {
            if (entry["building_id"] == 102 && entry["building_level"] == 1) {
                entry["deposit_value"] = row.points;
                higher = entry;
            }
        }
        if (row.higherLevelPoints.has_value()) {
            higher["building_level"] = 2;
            higher["deposit_value"] = *row.higherLevelPoints;
            catalogue["buildings"].push_back(higher);
        }
        WriteJson(data / "building.json", catalogue);
        Json map = ReadJson(data / "city" / "town.json");
        for (Json& building : map["map_buildings"]) {
            if (building["building_map_id"] == kRubble) {
                building["deposit_value"] = row.points;
            }
        }
        WriteJson(data / "city" / "town.json", map);
    }

    LockedSectorState SectorState() const {
        const LockedSectorView* sector = town->LockedSubMapView().GetSectorView(kDepositSector);
        return sector != nullptr ? sector->CurrentState() : LockedSectorState::None;
    }

    // The deposit points the server holds for sector 2.
    int ServerSectorPoints() const {
        const Json sectors = Json::parse(game->Server().StoredLockedSectors());
        for (const Json& entry : sectors["locked_sectors"]) {
            if (entry["map_sub_sector"].value("id", -1) == kDepositSector) {
                return entry.value("deposit_actual_amount", -1);
            }
        }
        return -1;
    }
};

// Carried onto locked sector 2 by the finger, the rubble pours its point in when no cloud covers the
// sector: one use request of target type 1 for sector 2, the rubble off the map and the server's
// sector a point richer. Under the cloud or its veil the sector is no target, and rubble without points is
// refused with the popup of its levels (asking for more points only when a higher level gives
// some); either way nothing is sent and the rubble stays.
TEST_P(SectorDropGameTest, TheRubblePoursIntoTheSectorOnlyWhenItIsOpenAndHasPoints) {
    const SectorDropCase& row = GetParam();
    const LockedSectorState state = row.cloudOpen    ? LockedSectorState::Available
                                    : row.cloudWaits ? LockedSectorState::Cloud
                                                     : LockedSectorState::Veil;
    EXPECT_EQ(SectorState(), state) << game->LogText();
    bool targeted = false;
    CarryTo(*dragged, kCellOfTheSector,
            [&] { targeted = service->GetBehavior<DepositDragAndDropBehaviour>()->HasTarget(); });
    game->RunFrames(30);
    EXPECT_EQ(targeted, row.cloudOpen) << "the sector is a target only when no cloud covers it";
    const bool pours = row.cloudOpen && row.refusal == nullptr;
    if (!pours) {
        EXPECT_EQ(popups, row.refusal != nullptr ? std::vector<std::string>{row.refusal}
                                                 : std::vector<std::string>{});
        EXPECT_EQ(game->Find<InfoPopup>() != nullptr, row.refusal != nullptr) << "the popup shows";
        game->RunFrames(120);
        EXPECT_TRUE(UsesSent().empty()) << game->LogText();
        EXPECT_EQ(depositsAdded, 0);
        EXPECT_NE(View(kRubble), nullptr) << "the rubble stays";
        EXPECT_TRUE(ServerKeeps(kRubble));
        EXPECT_EQ(ServerSectorPoints(), 1);
        return;
    }
    ASSERT_TRUE(game->RunUntil([&] { return !UsesSent().empty() && UsesSent()[0].status != 0; }))
        << game->LogText();
    const auto sent = UsesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent[0], "target_type"), "1");
    EXPECT_EQ(Parameter(sent[0], "target_id"), std::to_string(kDepositSector));
    EXPECT_EQ(sent[0].status, 200) << sent[0].body;
    EXPECT_EQ(depositsAdded, 1);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(View(kRubble), nullptr);
    EXPECT_FALSE(ServerKeeps(kRubble));
    EXPECT_EQ(ServerSectorPoints(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    LockedSector, SectorDropGameTest,
    ::testing::Values(SectorDropCase{"Pours", true, false, 1, std::nullopt, nullptr},
                      SectorDropCase{"UnderTheCloudsVeil", false, false, 1, std::nullopt, nullptr},
                      SectorDropCase{"UnderTheCloud", false, true, 1, std::nullopt, nullptr},
                      SectorDropCase{"NoPointsAHigherLevelHasSome", true, false, 0, 2,
                                     "Localization/NEED_MORE_VALUE_POINTS_POPUP_MSG"},
                      SectorDropCase{"NoPointsAtAnyLevel", true, false, 0, std::nullopt,
                                     "Localization/UNLOCK_W_VALUE_POINTS_POPUP_MSG"}),
    [](const ::testing::TestParamInfo<SectorDropCase>& each) { return std::string(each.param.name); });

// A ruin of the test's own near the rubble (map id 220, needing the rubble) and one on cells the
// cliff data blocks (221).
constexpr int kRuin = 220;
constexpr int kBlockedRuin = 221;

class ConsumerDropGameTest : public DragAndDropGameTest {
protected:
    void EditData(const std::filesystem::path& data) override {
        Json map = ReadJson(data / "city" / "town.json");
        const Json needsRubble = Json::array(
            {{{"requirement_id", 1}, {"building_id", 102}, {"building_level", 1}, {"status", 0}}});
        const auto add = [&](int mapId, int x, int y) {
            map["map_buildings"].push_back({{"building_map_id", mapId},
                                            {"building_id", 72},
                                            {"building_logic_type", 45},
                                            {"building_level", 1},
                                            {"building_position", {{"x", x}, {"y", y}}},
                                            {"requirements", needsRubble}});
        };
        add(kRuin, 14, 26);
        add(kBlockedRuin, 14, 21);
        WriteJson(data / "city" / "town.json", map);
        Json cliffs = ReadJson(data / "cliffs.json");
        for (const auto& [x, y] : {std::pair{14, 21}, {15, 21}, {14, 22}, {15, 22}}) {
            cliffs[0]["cliffs"].push_back({{"x", x}, {"y", y}, {"type", 5}});
        }
        WriteJson(data / "cliffs.json", cliffs);
    }
};

}  // namespace
}  // namespace fd::test::merge_road_scenario

namespace fd::test::merge_road_scenario {
namespace {

// Lifting the rubble highlights the open ruin and not the one on blocked cells, which is no target
// either; dropped on the open ruin the rubble fills its requirement (target type 2) and leaves.
TEST_F(ConsumerDropGameTest, TheRubbleFillsTheOpenRuinAndTheBlockedOneIsNoTarget) {
    const auto* ruins = service->GetBehavior<RuinDragAndDropBehaviour>();
    ASSERT_NE(ruins, nullptr);
    ASSERT_NE(View(kRuin), nullptr) << game->LogText();
    ASSERT_NE(View(kBlockedRuin), nullptr) << game->LogText();
    ASSERT_TRUE(game->RunUntil([&] {
        return game->Get<IBlockService>()->IsCellBlocked(BusinessSectorsTypes::Town, {14, 21});
    }));
    std::vector<MapObjectView*> highlighted;
    bool blockedTargeted = true;
    DropOnto(kBlockedRuin, [&] {
        highlighted = ruins->HighlightedViews();
        blockedTargeted = ruins->HasTarget();
    });
    game->RunFrames(30);
    EXPECT_EQ(highlighted, std::vector<MapObjectView*>{View(kRuin)});
    EXPECT_FALSE(blockedTargeted);
    EXPECT_TRUE(UsesSent().empty());
    dragged = View(kRubble);
    ASSERT_NE(dragged, nullptr) << "the rubble stays";

    DropOnto(kRuin);
    ASSERT_TRUE(game->RunUntil([&] { return !UsesSent().empty() && UsesSent()[0].status != 0; }))
        << game->LogText();
    const auto sent = UsesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent[0], "target_type"), "2");
    EXPECT_EQ(Parameter(sent[0], "target_id"), std::to_string(kRuin));
    EXPECT_EQ(sent[0].status, 200) << sent[0].body;
    EXPECT_EQ(View(kRubble), nullptr);
    EXPECT_EQ(dragged_, std::vector<std::string>{"102:1"});
}

// A tap selects the ruin and a second tap deselects it.
TEST_F(ConsumerDropGameTest, ATapTogglesTheRuinSelection) {
    const auto* ruins = service->GetBehavior<RuinDragAndDropBehaviour>();
    MapObjectView* ruin = View(kRuin);
    ASSERT_NE(ruin, nullptr);
    LookAt(ruin->GetTransform().Position());
    Tap(*ruin);
    EXPECT_EQ(ruins->SelectedRuinMapObjectView.Get(), ruin);
    game->RunFrames(30);
    Tap(*ruin);
    EXPECT_EQ(ruins->SelectedRuinMapObjectView.Get(), nullptr);
}

}  // namespace
}  // namespace fd::test::merge_road_scenario

namespace fd::test::merge_road_scenario {
namespace {

// A castle of the test's own (type 76, broken at level 0) placed in the Town at (18, 27): it needs the
// rubble and opens at player level 1.
constexpr int kCastle = 240;

class CastleDropGameTest : public DragAndDropGameTest {
protected:
    void EditData(const std::filesystem::path& data) override {
        Json catalogue = ReadJson(data / "building.json");
        Json added = Json::array();
        for (const Json& entry : catalogue["buildings"]) {
            if (entry["building_id"] == 70 && entry["building_level"] <= 1) {
                Json castle = entry;
                castle["building_id"] = 76;
                castle["sector_ids"] = Json::array({1});
                if (entry["building_level"] == 0) {
                    castle["requirements"] = Json::parse(
                        R"([{"requirement_id": 1, "building_id": 102, "building_level": 1, "status": 0}])");
                    castle["condition_groups"] = Json::parse(
                        R"([{"id": 1, "allow_condition_index": false, "unlock_conditions": [{"condition_id": 1,
                            "condition_type": 1, "params": [{"attribute_name": "value_1", "value": "1"}]}]}])");
                }
                added.push_back(castle);
            }
        }
        for (const Json& castle : added) {
            catalogue["buildings"].push_back(castle);
        }
        WriteJson(data / "building.json", catalogue);
        Json map = ReadJson(data / "city" / "town.json");
        map["map_buildings"].push_back(Json::parse(
            R"({"building_map_id": 240, "building_id": 76, "building_logic_type": 5, "building_level": 0,
                "art_id": 70, "building_position": {"x": 18, "y": 27}, "lock": true,
                "requirements": [{"requirement_id": 1, "building_id": 102, "building_level": 1, "status": 0}]})"));
        WriteJson(data / "city" / "town.json", map);
    }

    // The level conditions hear the end of the level-up animation.
    void LevelUpTo(int level) {
        const auto experience = game->Get<IPlayerExperience>();
        experience->CurrentLevel(level);
        experience->LevelUpAnimationFinished().Dispatch();
        game->Get<UserLevelUpSignal>()->Dispatch();
    }
};

// Until the player reaches level 1 the castle is no target of the lifted rubble, and nothing is sent;
// then the rubble carried over it is delivered: one use request of target type 2 naming the castle,
// answered by the server, and the rubble leaves the map.
TEST_F(CastleDropGameTest, TheCastleTakesTheRubbleOnlyOnceItsConditionsAreMet) {
    MapObjectView* castle = View(kCastle);
    ASSERT_NE(castle, nullptr) << game->LogText();
    auto* unlockable = dynamic_cast<IUnlockableByCondition*>(castle->MapObjectModel().get());
    ASSERT_NE(unlockable, nullptr) << "a castle model";
    EXPECT_FALSE(unlockable->IsAvailable().Value());
    const auto* repairs = service->GetBehavior<RepairableDragAndDropBehaviour>();
    ASSERT_NE(repairs, nullptr);
    bool targeted = true;
    CarryOver(*dragged, *castle, [&] { targeted = repairs->HasTarget(); });
    EXPECT_TRUE(liftedInBuildMode) << game->LogText();
    EXPECT_FALSE(targeted) << "not available yet";
    game->RunFrames(60);
    EXPECT_TRUE(UsesSent().empty());
    dragged = View(kRubble);
    ASSERT_NE(dragged, nullptr) << "the rubble stays";

    LevelUpTo(1);
    ASSERT_TRUE(game->RunUntil([&] { return unlockable->IsAvailable().Value(); })) << game->LogText();
    targeted = false;
    CarryOver(*dragged, *castle, [&] { targeted = repairs->HasTarget(); });
    EXPECT_TRUE(targeted);
    ASSERT_TRUE(game->RunUntil([&] { return !UsesSent().empty() && UsesSent()[0].status != 0; }))
        << game->LogText();
    const auto sent = UsesSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Parameter(sent[0], "target_type"), "2");
    EXPECT_EQ(Parameter(sent[0], "target_id"), std::to_string(kCastle));
    EXPECT_EQ(sent[0].status, 200) << sent[0].body;
    EXPECT_EQ(View(kRubble), nullptr);
    EXPECT_FALSE(ServerKeeps(kRubble));
}

}  // namespace
}  // namespace fd::test::merge_road_scenario

namespace fd::test::merge_road_scenario {
namespace {

// The castle again, open from the start (no conditions), at (18, 28), and beside it a ruin at (20, 28)
// that needs a stone block, not the rubble: not highlighted, so its colliders are off in build mode
// and the cast through the rubble on the ruin's cell reaches the castle behind it.
constexpr int kRuinBesideTheCastle = 250;

class RuinAndCastleGameTest : public DragAndDropGameTest {
protected:
    void EditData(const std::filesystem::path& data) override {
        Json catalogue = ReadJson(data / "building.json");
        Json added = Json::array();
        for (const Json& entry : catalogue["buildings"]) {
            if (entry["building_id"] == 70 && entry["building_level"] <= 1) {
                Json castle = entry;
                castle["building_id"] = 76;
                castle["sector_ids"] = Json::array({1});
                added.push_back(castle);
            }
        }
        for (const Json& castle : added) {
            catalogue["buildings"].push_back(castle);
        }
        WriteJson(data / "building.json", catalogue);
        Json map = ReadJson(data / "city" / "town.json");
        map["map_buildings"].push_back(Json::parse(
            R"({"building_map_id": 240, "building_id": 76, "building_logic_type": 5, "building_level": 0,
                "art_id": 70, "building_position": {"x": 18, "y": 28}, "lock": true,
                "requirements": [{"requirement_id": 1, "building_id": 102, "building_level": 1, "status": 0}]})"));
        map["map_buildings"].push_back(Json::parse(
            R"({"building_map_id": 250, "building_id": 72, "building_logic_type": 45, "building_level": 1,
                "building_position": {"x": 20, "y": 28},
                "requirements": [{"requirement_id": 1, "building_id": 75, "building_level": 1, "status": 0}]})"));
        WriteJson(data / "city" / "town.json", map);
    }
};

// With the rubble on the ruin's cell and the castle under the cast, both behaviours have a target;
// the ruin, earlier in the service's order, takes the drop and refuses the rubble with its popup,
// and the castle, which needs the rubble, gets nothing: no request, its requirement still open.
TEST_F(RuinAndCastleGameTest, TheRuinWinsOverTheCastleUnderTheSameFinger) {
    const auto* ruins = service->GetBehavior<RuinDragAndDropBehaviour>();
    const auto* repairs = service->GetBehavior<RepairableDragAndDropBehaviour>();
    MapObjectView* castle = View(kCastle);
    ASSERT_NE(castle, nullptr) << game->LogText();
    ASSERT_NE(View(kRuinBesideTheCastle), nullptr);
    bool ruinTargeted = false;
    bool castleTargeted = false;
    CarryOverCell(*dragged, {20, 28}, [&] {
        ruinTargeted = ruins->HasTarget();
        castleTargeted = repairs->HasTarget();
    });
    EXPECT_TRUE(ruinTargeted) << game->LogText();
    EXPECT_TRUE(castleTargeted) << "the castle lies under the cast";
    EXPECT_EQ(popups, std::vector<std::string>{"Localization/UNLOCK_W_VALUE_POINTS_POPUP_MSG"});
    game->RunFrames(120);
    EXPECT_TRUE(UsesSent().empty()) << game->LogText();
    EXPECT_NE(View(kRubble), nullptr) << "the rubble stays";
    const auto* fulfillable = dynamic_cast<const IFulfillable*>(castle->MapObjectModel().get());
    ASSERT_NE(fulfillable, nullptr);
    EXPECT_FALSE(fulfillable->IsFulfilled()) << "the castle's requirement is still open";
}

}  // namespace
}  // namespace fd::test::merge_road_scenario

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "MergeRoadScenarioFixture.h"
#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "city/merge/IDragAndDropService.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "citylife/effects/RecordingVfxManager.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "contracts/ui/popups/SplitConfirmPopupSettings.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/Physics.h"
#include "player/IPlayerResources.h"
#include "support/QueltAnalyticsStub.h"
#include "support/RequestParameter.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/SplitConfirmPopupView.h"
#include "views/mapobjects/components/SplitterComponent.h"
#include "views/mapobjects/kinds/MapCharacterView.h"

namespace fd::test::merge_road_scenario {
namespace split_game_tests {

using fd::testing::Parameter;

// The sample Town's level-2 mill (type 3, 2 x 2, map id 230 at (17, 24)), whose split configuration
// names the splitter, character 9, and a price of 30 coins; the scene's splitter stands at (18, 22).
constexpr int kMill = 230;
constexpr int kMillType = 3;
constexpr int kSplitter = 9;
constexpr engine::Vector2Int kMillCell{17, 24};
constexpr int kSplitPrice = 30;
constexpr int kTownSide = 40;

// Records the currencies spent, as "<currency> <amount> <place> <target>".
class SpendingAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void OnPlayerCurrenciesDecrease(CurencyType currency, int amount, CurrenciesSpendingPlace place,
                                    const std::string& target) override {
        spent.push_back(std::string(CurencyTypeName(currency)) + " " + std::to_string(amount) + " " +
                        CurrenciesSpendingPlaceName(place) + " " + target);
    }
    std::vector<std::string> spent;
};

// The whole game, ready, with a finger that lifts a building and drops it on the splitter.
class SplitGameTest : public MergeRoadScenarioGameTest {
protected:
    void StartSplitGame(const std::function<void(const std::filesystem::path&)>& editData = {}) {
        StartGame(editData);
        ASSERT_FALSE(HasFatalFailure());
        service = game->Get<IDragAndDropService>().get();
        split = service->GetBehavior<SplitDragAndDropBehaviour>();
        ASSERT_NE(split, nullptr);
        popups = game->Get<IPopupManager>().get();
        placement = game->Get<IMapObjectPlacementService>().get();
        splitter =
            dynamic_cast<MapCharacterView*>(game->Get<IGameManager>()->FindMapObjectOnMapByObjectTypeAndId(
                IGameManager::ObjectType::Character, kSplitter));
        ASSERT_NE(splitter, nullptr) << "the scene's splitter character";
        listeners += game->Get<ShowInfoPopupSignal>()->AddListener(
            [this](const InfoPopupRequest& request) { refusals.push_back(request.Title); });
        listeners += game->Get<SignalOnSplitObject>()->AddListener(
            [this](const std::shared_ptr<IMapObject>& model) { splitObjects.push_back(model); });
        game->Get<RecordingVfxManager>()->Clear();
        lockedAtStart = AllLockedCells();
    }

    MapObjectView* View(int mapId) const { return town->GetMapObjectById(Id_IMapObject(mapId)); }

    // Long press on the building, drag until its view shows over the splitter and release there;
    // `whileLifted` runs over the splitter with the finger down.
    void DropOnSplitter(int mapId, const std::function<void()>& whileLifted = {}) {
        MapObjectView* lifted = View(mapId);
        ASSERT_NE(lifted, nullptr);
        // The camera stays where the test puts it.
        game->Get<GameCameraSettings>()->SwipeObjectCoefficient(0.0f);
        if (const std::shared_ptr<ObjectDragSettings>& drag =
                game->Get<IGameCameraDragSettings>()->ObjectDragCameraSettings().ObjectDragSettings) {
            drag->MoveObjectSmooth = false;
            drag->MoveCropsSmooth = false;
        }
        LookAtAsTheGame(lookAt.value_or((town->ConvertToWorldPos(lifted->GridPosition()) +
                                         town->ConvertToWorldPos(splitter->GridPosition())) *
                                        0.5f));
        const std::optional<Vector2> from = PointOn(*lifted);
        ASSERT_TRUE(from.has_value()) << "the building is under the camera";
        input::PointerScript lift(game->Platform().Pointer());
        lift.Press(*from).Hold(LongTouchFrames());
        Run(lift, 0);
        liftedInBuildMode = controller->IsBuildModeEnabled();
        // The finger moves until the lifted view shows over the splitter.
        Vector2 finger = *from;
        for (int step = 0; step < 6; ++step) {
            const Vector2 gap =
                Screen(splitter->GetTransform().Position()) - Screen(lifted->GetTransform().Position());
            if (std::abs(gap.x) < 2.0f && std::abs(gap.y) < 2.0f) {
                break;
            }
            input::PointerScript drag(game->Platform().Pointer());
            drag.At(finger).DragAlong({finger + gap}, 20).Hold(5);
            Run(drag, 0);
            finger = finger + gap;
        }
        targetedSplitter = split->HasTarget() && service->IsActive();
        if (whileLifted) {
            whileLifted();
        }
        input::PointerScript release(game->Platform().Pointer());
        release.At(finger).Release();
        Run(release, 0);
        game->RunFrames(30);
    }

    // The test camera looks at the ground point along the game camera's line of sight, so that a
    // view pushed in depth shows where its cell is.
    void LookAtAsTheGame(const Vector3& ground) {
        LookAt(ground);
        const engine::Quaternion rotation = engine::Quaternion::Euler(
            MapObjectGeometry::kCameraPitchDegrees, MapObjectGeometry::kCameraYawDegrees, 0.0f);
        camera->GetTransform().SetRotation(rotation);
        camera->GetTransform().SetPosition(ground - rotation * Vector3{0.0f, 0.0f, 1.0f} * 300.0f);
    }

    SplitConfirmPopupView* PricePopup() const { return game->Find<SplitConfirmPopupView>(); }

    void Answer(std::string_view button) {
        SplitConfirmPopupView* popup = PricePopup();
        ASSERT_NE(popup, nullptr) << game->LogText();
        ASSERT_TRUE(game->Press(popup->GetGameObject(), button));
        game->RunFrames(2);
    }

    std::vector<localserver::RecordedRequest> Puts(const std::string& action) const {
        std::vector<localserver::RecordedRequest> sent;
        for (const auto& request : game->Requests()) {
            if (request.method == "PUT" && request.path.rfind("/v1/user/building/", 0) == 0 &&
                Parameter(request, "action") == action) {
                sent.push_back(request);
            }
        }
        return sent;
    }

    std::vector<localserver::RecordedRequest> MovesSent() const {
        std::vector<localserver::RecordedRequest> sent;
        for (const auto& request : game->Requests()) {
            if (request.method == "PUT" && request.path.rfind("/v1/user/building/", 0) == 0 &&
                Parameter(request, "action") == "moving") {
                sent.push_back(request);
            }
        }
        return sent;
    }

    // The Town's cells that the placement service holds locked, as "x,y".
    std::vector<std::string> AllLockedCells() const {
        std::vector<std::string> locked;
        for (int x = 0; x < kTownSide; ++x) {
            for (int y = 0; y < kTownSide; ++y) {
                if (!placement->IsNotLocked({x, y}, {1, 1}, BusinessSectorsTypes::Town)) {
                    locked.push_back(std::to_string(x) + "," + std::to_string(y));
                }
            }
        }
        return locked;
    }
    // Those locked since the game was ready (the city's own reservations stay as they were).
    std::vector<std::string> LockedCells() const {
        std::vector<std::string> locked;
        for (const std::string& cell : AllLockedCells()) {
            if (std::find(lockedAtStart.begin(), lockedAtStart.end(), cell) == lockedAtStart.end()) {
                locked.push_back(cell);
            }
        }
        return locked;
    }

    // The map ids of the mills the server keeps in the Town, ascending.
    std::vector<int> ServerMills() const {
        std::vector<int> mills;
        const Json map = Json::parse(game->Server().StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building.value("building_id", 0) == kMillType) {
                mills.push_back(building.value("building_map_id", 0));
            }
        }
        // The buildings the server made itself are listed beside the sample maps.
        for (const Json& building : Json::parse(game->Server().StoredConstructions())) {
            if (building.value("building_id", 0) == kMillType &&
                building.value("business_sector_id", 0) == 1) {
                mills.push_back(building.value("building_map_id", 0));
            }
        }
        std::sort(mills.begin(), mills.end());
        return mills;
    }

    int Coins() const { return game->Get<IPlayerProfile>()->PlayerResources().SoftCurrency(); }

    IDragAndDropService* service = nullptr;
    SplitDragAndDropBehaviour* split = nullptr;
    IPopupManager* popups = nullptr;
    IMapObjectPlacementService* placement = nullptr;
    MapCharacterView* splitter = nullptr;
    std::optional<Vector3> lookAt;
    std::vector<std::string> lockedAtStart;
    std::shared_ptr<SpendingAnalytics> spending = std::make_shared<SpendingAnalytics>();
    bool targetedSplitter = false;
    std::vector<std::string> refusals;
    std::vector<std::shared_ptr<IMapObject>> splitObjects;
    signals::ConnectionGroup listeners;
};

std::vector<engine::Vector2Int> PointsOf(const std::string& text) {
    std::vector<engine::Vector2Int> cells;
    const Json points = Json::parse(text);
    for (const Json& point : points) {
        cells.push_back({point["x"].get<int>(), point["y"].get<int>()});
    }
    return cells;
}

// The mill dropped on the splitter shows the price; Ok splits it: the signal, the spending reported at
// its place, one split request with the building's cell, the two cells and the sector, and the two
// level-1 mills the server answers placed with its ids, flown in from the drop point and landed;
// nothing stays locked, and the wallet and the city are the server's.
TEST_F(SplitGameTest, TheMillDroppedOnTheSplitterSplitsIntoTwoMillsOfTheLevelBelow) {
    rebind = [this](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IQueltAnalytics>().ToValue(
            std::static_pointer_cast<IQueltAnalytics>(spending));
    };
    StartSplitGame();
    const int coinsBefore = Coins();
    bool previewRan = false;
    DropOnSplitter(kMill, [&] { EXPECT_TRUE(split->IsStarted()); });
    EXPECT_TRUE(liftedInBuildMode) << game->LogText();
    EXPECT_TRUE(targetedSplitter) << "the splitter is the target while the mill is over it";
    ASSERT_TRUE(popups->IsPopupActive(SplitConfirmPopupSettings::kPopupKind)) << game->LogText();
    previewRan = splitter->Splitter() != nullptr && splitter->Splitter()->IsAnimating();
    EXPECT_TRUE(previewRan);
    EXPECT_FALSE(View(kMill)->IsVisible()) << "the mill hides while the price is asked";
    EXPECT_TRUE(refusals.empty());

    Answer(SplitConfirmPopupView::kBuyButton);
    ASSERT_EQ(splitObjects.size(), 1u);
    EXPECT_EQ(splitObjects[0]->MapID().Value(), kMill);
    EXPECT_EQ(Coins(), coinsBefore - kSplitPrice);
    EXPECT_EQ(spending->spent, std::vector<std::string>{"Coins 30 SplitBuilding 3"})
        << "the spending is reported at the split's place with the building type";

    ASSERT_TRUE(game->RunUntil([&] { return !Puts("split").empty() && Puts("split")[0].status != 0; }))
        << game->LogText();
    const auto sent = Puts("split");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/v1/user/building/" + std::to_string(kMill));
    EXPECT_EQ(Parameter(sent[0], "source_x"), std::to_string(kMillCell.x));
    EXPECT_EQ(Parameter(sent[0], "source_y"), std::to_string(kMillCell.y));
    EXPECT_EQ(Parameter(sent[0], "bss_id"), "1");
    const std::string points = Parameter(sent[0], "points");
    EXPECT_TRUE(std::regex_match(
        points, std::regex(R"(\[\{ "x": -?\d+, "y": -?\d+\},\{ "x": -?\d+, "y": -?\d+\}\])")))
        << points;
    EXPECT_EQ(sent[0].status, 200) << sent[0].body;
    const std::vector<engine::Vector2Int> cells = PointsOf(points);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NE(cells[0], cells[1]);

    // The buildings the server made, with its ids.
    std::vector<int> made = ServerMills();
    ASSERT_EQ(made.size(), 2u);
    ASSERT_TRUE(game->RunUntil([&] { return View(made[0]) != nullptr && View(made[1]) != nullptr; }, 600))
        << game->LogText();
    std::vector<int> shown;
    for (const engine::Vector2Int cell : cells) {
        const std::shared_ptr<IMapObject> standing = town->CityMapModel()->CityGrid().GetMapObject(
            Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
        ASSERT_NE(standing, nullptr);
        shown.push_back(standing->MapID().Value());
    }
    EXPECT_EQ(View(kMill), nullptr) << "the level-2 mill left the map";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        MapObjectView* view = View(shown[i]);
        ASSERT_NE(view, nullptr);
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ObjectTypeID().Value(), kMillType);
        EXPECT_EQ(model->Level(), 1);
        EXPECT_EQ(view->GridPosition(), cells[i]);
    }
    // They fly in and land: one merge effect at the drop, a landing effect for each.
    game->RunFrames(120);
    auto vfx = game->Get<RecordingVfxManager>();
    EXPECT_EQ(vfx->CountOf("buildings/merge2"), 1);
    EXPECT_GE(vfx->CountOf("buildings/land2"), 2);
    for (int id : made) {
        EXPECT_TRUE(View(id)->IsVisible());
    }
    EXPECT_EQ(LockedCells(), std::vector<std::string>{});
    EXPECT_FALSE(split->IsStarted());
    EXPECT_FALSE(splitter->Splitter()->IsAnimating()) << "the preview ends with the split";

    const Json serverProfile = Json::parse(game->Server().StoredProfile());
    EXPECT_EQ(Coins(), serverProfile["quelt_coins"].get<int>());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, made) << "the client's mills are the server's";
    EXPECT_TRUE(MovesSent().empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The flight lasts 0.005 s per world unit from the drop point, eased out: each new mill shows
// first at the drop point and comes to rest on its cell when its time is over.
TEST_F(SplitGameTest, TheNewBuildingsFlyFromTheDropPointToTheirCells) {
    StartSplitGame();
    Vector3 dropPoint;
    DropOnSplitter(kMill, [&] { dropPoint = View(kMill)->GetTransform().Position(); });
    // Pressed without the frames Answer runs after it: the new mills are looked for from the next
    // frame on, so each is seen first in the frame it appears, however soon the answer comes.
    SplitConfirmPopupView* popup = PricePopup();
    ASSERT_NE(popup, nullptr) << game->LogText();
    ASSERT_TRUE(game->Press(popup->GetGameObject(), SplitConfirmPopupView::kBuyButton));
    const auto newMills = [&] {
        std::vector<MapObjectView*> found;
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            if (model != nullptr && model->ObjectTypeID().Value() == kMillType && model->Level() == 1) {
                found.push_back(view);
            }
        }
        return found;
    };
    // Frame by frame from the answer on: where each shows first, and the last frame it moved.
    std::vector<MapObjectView*> made;
    for (int frame = 0; frame < 1200 && made.size() < 2; ++frame) {
        game->Tick(kFrame);
        made = newMills();
    }
    ASSERT_EQ(made.size(), 2u) << game->LogText();
    // Frame by frame: how far each stands from where it comes to rest.
    std::vector<std::vector<Vector3>> path(made.size());
    for (int frame = 0; frame <= 180; ++frame) {
        for (std::size_t i = 0; i < made.size(); ++i) {
            path[i].push_back(made[i]->GetTransform().Position());
        }
        game->Tick(kFrame);
    }
    std::vector<Vector3> starts;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Vector3 rest = path[i].back();
        // At rest where the map puts the view.
        made[i]->SortObject();
        EXPECT_LT((made[i]->GetTransform().Position() - rest).Magnitude(), 1e-3f) << "it comes to rest";
        EXPECT_TRUE(made[i]->IsVisible());
        int flying = 0;
        float farthest = 0.0f;
        std::optional<Vector3> start;
        for (const Vector3& at : path[i]) {
            const float away = (at - rest).Magnitude();
            if (away > 1e-3f) {
                ++flying;
                if (!start.has_value()) {
                    start = at;
                }
            }
            farthest = std::max(farthest, away);
        }
        ASSERT_TRUE(start.has_value()) << "it flies in";
        starts.push_back(*start);
        // The farthest point seen is one step into the flight already.
        const float seconds = farthest * SplitDragAndDropBehaviour::kFlySecondsPerUnit;
        const float flown = static_cast<float>(flying) * kFrame;
        EXPECT_LE(std::abs(flown - seconds), 0.2f * seconds + 2.0f * kFrame)
            << "a flight of about " << seconds << " s lasted " << flown << " s";
        EXPECT_LT((*start - dropPoint).Magnitude(), 0.2f * farthest + 1.5f) << "it comes from the drop point";
    }
}

// Refusals: the kind is checked before the level, and a map without room for two refuses too;
// each shows its popup, sends nothing and leaves no cell locked.
struct RefusalCase {
    const char* name;
    // Changes the sample data: which building is lifted and what it is.
    std::function<void(const std::filesystem::path&)> edit;
    int lifted;
    bool fillTheTown;
    const char* key;
};

class SplitRefusalTest : public SplitGameTest, public ::testing::WithParamInterface<RefusalCase> {};

Json ReadData(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

void WriteData(const std::filesystem::path& path, const Json& json) {
    std::ofstream(path) << json.dump(2);
}

// The catalogue entry of (type, level) gets the mill's split configuration.
void GiveSplitConfig(const std::filesystem::path& data, int type, int level) {
    Json catalogue = ReadData(data / "building.json");
    for (Json& entry : catalogue["buildings"]) {
        if (entry["building_id"] == type && entry["building_level"] == level) {
            entry["split_config"] =
                Json{{"object_type", 2},
                     {"object_id", kSplitter},
                     {"price", Json::array({Json{{"type", 20}, {"id", 0}, {"amount", 30}}})}};
        }
    }
    WriteData(data / "building.json", catalogue);
}

// The catalogue shows the building of `type` at `level` with the art `art`.
void GiveArt(const std::filesystem::path& data, int type, int level, int art) {
    Json catalogue = ReadData(data / "building.json");
    for (Json& entry : catalogue["buildings"]) {
        if (entry["building_id"] == type && entry["building_level"] == level) {
            entry["art_id"] = art;
            entry["art_level"] = Json{{"id", art}, {"level", level}};
        }
    }
    WriteData(data / "building.json", catalogue);
}

// The Town's record of `mapId` changes as `change` says.
void EditTownRecord(const std::filesystem::path& data, int mapId, const std::function<void(Json&)>& change) {
    Json town = ReadData(data / "city" / "town.json");
    Json& buildings = town.is_array() ? town : town["map_buildings"];
    for (Json& building : buildings) {
        if (building["building_map_id"] == mapId) {
            change(building);
        }
    }
    WriteData(data / "city" / "town.json", town);
}

TEST_P(SplitRefusalTest, TheDropIsRefusedWithItsPopup) {
    StartSplitGame(GetParam().edit);
    if (GetParam().fillTheTown) {
        // Every cell is taken by a reservation of the test's own.
        placement->LockLocation({0, 0}, {kTownSide, kTownSide}, BusinessSectorsTypes::Town);
    }
    DropOnSplitter(GetParam().lifted);
    EXPECT_TRUE(targetedSplitter) << game->LogText();
    EXPECT_EQ(refusals, std::vector<std::string>{GetParam().key}) << game->LogText();
    EXPECT_FALSE(popups->IsPopupActive(SplitConfirmPopupSettings::kPopupKind));
    EXPECT_TRUE(splitObjects.empty());
    game->RunFrames(120);
    if (GetParam().fillTheTown) {
        placement->UnlockLocation({0, 0}, {kTownSide, kTownSide}, BusinessSectorsTypes::Town);
    }
    EXPECT_EQ(LockedCells(), std::vector<std::string>{});
    EXPECT_TRUE(Puts("split").empty());
    ASSERT_NE(View(GetParam().lifted), nullptr) << "the building stays";
    EXPECT_TRUE(View(GetParam().lifted)->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Refusals, SplitRefusalTest,
                         ::testing::Values(
                             // A dwelling of level 1 with a split configuration: the kind refuses first.
                             RefusalCase{"Dwelling",
                                         [](const std::filesystem::path& data) {
                                             GiveSplitConfig(data, 1, 1);
                                             EditTownRecord(data, 105, [](Json& house) {
                                                 house["building_position"] = Json{{"x", 19}, {"y", 19}};
                                             });
                                         },
                                         105, false, SplitDragAndDropBehaviour::kInvalidObjectKey},
                             // The mill of level 1.
                             RefusalCase{"BaseLevel",
                                         [](const std::filesystem::path& data) {
                                             GiveSplitConfig(data, kMillType, 1);
                                             EditTownRecord(data, kMill,
                                                            [](Json& mill) { mill["building_level"] = 1; });
                                         },
                                         kMill, false, SplitDragAndDropBehaviour::kBaseLevelKey},
                             RefusalCase{"NoSpace", {}, kMill, true, SplitDragAndDropBehaviour::kNoSpaceKey}),
                         [](const ::testing::TestParamInfo<RefusalCase>& each) {
                             return std::string(each.param.name);
                         });

// Cancelling the price keeps the building: the two cells kept are those nearest to the drop cell
// (its own among them when the free cells lie far away). A building whose view has no landing
// animation shows again on its own cell without any move request; one whose view lands (a crop
// field's) lands on the kept cell nearest to the drop: back on its own cell with no move request,
// or on another with exactly one move, on the map and on the server. (Letting go over the splitter
// first lands it at home, where the split's reservation of its own cell must not keep it out.)
// Nothing stays locked. The wheat field stands below the Town's area 4, which refuses crop fields:
// on a cell the areas refuse, that first landing would rightly move it away.
struct CancelCase {
    const char* name;
    int lifted;
    // Where the lifted building stands, and the splitter (none: where the scene puts it).
    std::optional<engine::Vector2Int> buildingCell;
    std::optional<engine::Vector2Int> splitterCell;
    // The ground around the drop is taken, so that the cells found lie far away.
    bool crowdTheDrop;
    // Whether the building's own cell is among the two kept.
    bool ownKept;
    // The art the building is shown with (none: the sample's own).
    std::optional<int> artId = std::nullopt;
};

class SplitCancelTest : public SplitGameTest, public ::testing::WithParamInterface<CancelCase> {};

constexpr int kWheat = 120;
constexpr int kWheatType = 45;
// The sample's art of a crop field shown by its kind's view, which lands, and an art of the plain
// view, which does not.
constexpr int kCropFieldArt = 46;
constexpr int kPlainArt = 0;

TEST_P(SplitCancelTest, CancellingLandsTheBuildingOnTheKeptCellNearestToTheDrop) {
    const CancelCase& row = GetParam();
    StartSplitGame([&row](const std::filesystem::path& data) {
        // The level-3 wheat field splits too, and stands where the row says.
        GiveSplitConfig(data, kWheatType, 3);
        if (row.buildingCell.has_value()) {
            EditTownRecord(data, row.lifted, [&row](Json& building) {
                building["building_position"] = Json{{"x", row.buildingCell->x}, {"y", row.buildingCell->y}};
            });
        }
        if (row.artId.has_value()) {
            GiveArt(data, kWheatType, 3, *row.artId);
            EditTownRecord(data, row.lifted, [&row](Json& building) { building["art_id"] = *row.artId; });
        }
    });
    if (row.splitterCell.has_value()) {
        // The test stands the splitter on ground of its choice.
        splitter->MoveTo(*row.splitterCell);
    }
    const engine::Vector2Int ownCell = View(row.lifted)->GridPosition();
    // Reservations of the test's own over the ground around the drop (the building's own cell
    // among them, which the lift holds anyway), made while it is held over the splitter.
    constexpr engine::Vector2Int kCrowdFrom{8, 12};
    constexpr engine::Vector2Int kCrowdSize{20, 18};
    const int coinsBefore = Coins();
    DropOnSplitter(row.lifted, [&] {
        if (row.crowdTheDrop) {
            placement->LockLocation(kCrowdFrom, kCrowdSize, BusinessSectorsTypes::Town);
        }
    });
    ASSERT_TRUE(popups->IsPopupActive(SplitConfirmPopupSettings::kPopupKind)) << game->LogText();
    const std::vector<engine::Vector2Int> kept = split->LockedCoordinates();
    ASSERT_EQ(kept.size(), 2u);
    Answer(SplitConfirmPopupView::kCloseButton);
    game->RunFrames(240);
    if (row.crowdTheDrop) {
        placement->UnlockLocation(kCrowdFrom, kCrowdSize, BusinessSectorsTypes::Town);
    }
    EXPECT_TRUE(splitObjects.empty());
    EXPECT_EQ(Coins(), coinsBefore);
    MapObjectView* view = View(row.lifted);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(Puts("split").empty());
    EXPECT_EQ(std::find(kept.begin(), kept.end(), ownCell) != kept.end(), row.ownKept);
    const bool lands = view->BuildingAnimationsComponent() != nullptr;
    EXPECT_EQ(lands, row.lifted == kWheat && row.artId != kPlainArt) << game->LogText();
    const auto modelPosition = view->MapObjectModel()->MapPosition();
    const engine::Vector2Int modelCell{static_cast<int>(modelPosition.X), static_cast<int>(modelPosition.Y)};
    EXPECT_EQ(view->GridPosition(), modelCell);
    const auto movesSent = MovesSent();
    if (!lands || row.ownKept) {
        EXPECT_EQ(view->GridPosition(), ownCell);
        EXPECT_EQ(movesSent.size(), 0u) << game->LogText();
    } else {
        // It lands on a kept cell other than its own, and the server is told so.
        EXPECT_NE(view->GridPosition(), ownCell);
        EXPECT_NE(std::find(kept.begin(), kept.end(), view->GridPosition()), kept.end());
        ASSERT_EQ(movesSent.size(), 1u) << game->LogText();
        const auto& last = movesSent.back();
        EXPECT_EQ(last.path, "/v1/user/building/" + std::to_string(row.lifted));
        EXPECT_EQ(last.status, 200) << last.body;
        EXPECT_EQ(Parameter(last, "target_x"), std::to_string(modelCell.x));
        EXPECT_EQ(Parameter(last, "target_y"), std::to_string(modelCell.y));
    }
    EXPECT_EQ(LockedCells(), std::vector<std::string>{});
    EXPECT_FALSE(split->IsStarted());
    EXPECT_FALSE(splitter->Splitter()->IsAnimating());
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, SplitCancelTest,
    ::testing::Values(CancelCase{"OwnCellKept", kMill, std::nullopt, std::nullopt, true, true},
                      CancelCase{"FoundCellsKept", kWheat, engine::Vector2Int{12, 17},
                                 engine::Vector2Int{20, 17}, false, false, kPlainArt},
                      CancelCase{"LandsOnTheNearestFoundCell", kWheat, engine::Vector2Int{12, 17},
                                 engine::Vector2Int{20, 17}, false, false, kCropFieldArt},
                      CancelCase{"LandsBackOnItsOwnKeptCell", kWheat, engine::Vector2Int{12, 17},
                                 engine::Vector2Int{15, 16}, false, true, kCropFieldArt}),
    [](const ::testing::TestParamInfo<CancelCase>& each) { return std::string(each.param.name); });

// A pending split survives the end of build mode at any frame while the price is asked; the
// answer still splits.
class SplitPendingTest : public SplitGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(SplitPendingTest, APendingSplitSurvivesBuildModesEnd) {
    StartSplitGame();
    DropOnSplitter(kMill);
    ASSERT_TRUE(popups->IsPopupActive(SplitConfirmPopupSettings::kPopupKind)) << game->LogText();
    game->RunFrames(GetParam());
    game->Get<SignalOnConstructControllerChangeState>()->Dispatch(false);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_TRUE(split->IsStarted());
    EXPECT_TRUE(split->PreventsDeactivation());
    Answer(SplitConfirmPopupView::kBuyButton);
    EXPECT_EQ(splitObjects.size(), 1u);
    EXPECT_FALSE(split->IsStarted());
    ASSERT_TRUE(game->RunUntil([&] { return !Puts("split").empty() && Puts("split")[0].status == 200; }))
        << game->LogText();
}

INSTANTIATE_TEST_SUITE_P(FramesAfterTheDrop, SplitPendingTest, ::testing::Values(0, 1, 60));

// A split the server fails shows the network error popup; its resend sends the same split again,
// whose answer places the buildings.
TEST_F(SplitGameTest, TheResendOfAFailedSplitPlacesTheBuildings) {
    beforeStart = [this] { game->Server().RefuseNextSplit("the split failed"); };
    StartSplitGame();
    DropOnSplitter(kMill);
    Answer(SplitConfirmPopupView::kBuyButton);
    NetworkErrorPopup* error = nullptr;
    ASSERT_TRUE(game->RunUntil([&] { return (error = game->Find<NetworkErrorPopup>()) != nullptr; }))
        << game->LogText();
    ASSERT_EQ(Puts("split").size(), 1u);
    EXPECT_EQ(Puts("split")[0].status, 500);
    // The popup keeps its try-continue button hidden; its resend is what that button does.
    error->OnTryContinueClicked();
    ASSERT_TRUE(game->RunUntil([&] { return Puts("split").size() == 2 && Puts("split")[1].status != 0; }))
        << game->LogText();
    const auto sent = Puts("split");
    EXPECT_EQ(sent[1].status, 200) << sent[1].body;
    EXPECT_EQ(Parameter(sent[1], "points"), Parameter(sent[0], "points"));
    const std::vector<int> made = ServerMills();
    ASSERT_EQ(made.size(), 2u);
    for (const int id : made) {
        EXPECT_NE(id, kMill);
        EXPECT_TRUE(game->RunUntil([&] { return View(id) != nullptr; }, 600)) << id;
    }
    game->RunFrames(120);
    EXPECT_EQ(LockedCells(), std::vector<std::string>{});
}

}  // namespace split_game_tests
}  // namespace fd::test::merge_road_scenario
